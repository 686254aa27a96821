/*
 * Packs text records into fixed-size blocks and finds them again by row number. Adding a non-empty
 * record fills the last text block and adds one index entry, while empty rows only lengthen or
 * open a run; both advance the shared row count. Lookup first takes off the empty rows that came
 * earlier, then reads the index.
 */
#include "contest/callbook_records.h"

#include <algorithm>

namespace contest {

static_assert(CallbookRecords::maxRecord < 256, "a record's length fits in 8 bits");

QString CallbookRecords::at(std::size_t row) const {
    if (!empties.empty()) {
        // The last run that starts at or before the row.
        const auto after = std::upper_bound(empties.begin(), empties.end(), row,
                                            [](std::size_t r, const EmptyRun& e) { return r < e.firstRow; });
        if (after != empties.begin()) {
            const EmptyRun& run = *(after - 1);
            // With rows 2 to 4 and 7 empty, the runs are (2, 3) and (7, 4): row 7 falls in a run
            // of 4 - 3 = 1, and row 8 becomes index entry 8 - 4 = 4.
            const std::size_t before = after - 1 == empties.begin() ? 0 : (after - 2)->emptyThrough;
            if (row < run.firstRow + (run.emptyThrough - before)) return QString("");
            row -= run.emptyThrough;
        }
    }
    const std::uint64_t entry = index[row / indexBlock][row % indexBlock];
    const std::size_t start = entry >> 8;
    const auto length = static_cast<qsizetype>(entry & 0xFF);
    if (length == 0) return QString("");
    const std::vector<char16_t>& block = text[start / textBlock];
    return QString(reinterpret_cast<const QChar*>(block.data() + start % textBlock), length);
}

void CallbookRecords::append(QStringView record) {
    if (record.isEmpty()) {
        appendEmpty(1);
        return;
    }
    if (record.size() > maxRecord) {
        record = record.first(maxRecord);
        if (record.back().isHighSurrogate()) record.chop(1);
    }
    const auto length = static_cast<std::size_t>(record.size());
    // A record never spans two blocks, because at() reads it as one contiguous piece.
    if (text.empty() || text.back().size() + length > textBlock) {
        text.emplace_back();
        text.back().reserve(textBlock);
    }
    std::vector<char16_t>& block = text.back();
    const std::size_t start = (text.size() - 1) * textBlock + block.size();
    block.insert(block.end(), record.utf16(), record.utf16() + length);
    if (index.empty() || index.back().size() == indexBlock) {
        index.emplace_back();
        index.back().reserve(indexBlock);
    }
    // Block 1, position 10, length 5 gives start 65546, stored as 65546 * 256 + 5.
    index.back().push_back(static_cast<std::uint64_t>(start) << 8 | length);
    ++rows;
}

void CallbookRecords::appendEmpty(std::size_t count) {
    if (count == 0) return;
    if (!empties.empty()) {
        EmptyRun& last = empties.back();
        const std::size_t before = empties.size() == 1 ? 0 : empties[empties.size() - 2].emptyThrough;
        // Holds only if no non-empty row was added since the run ended.
        if (last.firstRow + (last.emptyThrough - before) == rows) { // the run goes on
            last.emptyThrough += count;
            rows += count;
            return;
        }
    }
    const std::size_t through = (empties.empty() ? 0 : empties.back().emptyThrough) + count;
    empties.push_back({rows, through});
    rows += count;
}

void CallbookRecords::clear() {
    text = {};
    index = {};
    empties = {};
    rows = 0;
}

std::size_t CallbookRecords::bytesHeld() const {
    // Capacities are summed, not sizes, so reserved but unfilled room counts too.
    std::size_t bytes = text.capacity() * sizeof(text[0]) + index.capacity() * sizeof(index[0]) +
                        empties.capacity() * sizeof(EmptyRun);
    for (const auto& b : text)
        bytes += b.capacity() * sizeof(char16_t);
    for (const auto& b : index)
        bytes += b.capacity() * sizeof(std::uint64_t);
    return bytes;
}

} // namespace contest
