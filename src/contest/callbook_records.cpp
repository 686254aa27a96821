/*
 * Packs records end to end into text blocks and keeps one 64-bit index entry per row. Reading a
 * row unpacks its entry and copies that slice out. No record straddles two blocks, so one pointer
 * and a length reach it.
 */
#include "contest/callbook_records.h"

namespace contest {

static_assert(CallbookRecords::maxRecord < 256, "a record's length fits in 8 bits");

QString CallbookRecords::at(std::size_t row) const {
    const std::uint64_t entry = index[row / indexBlock][row % indexBlock];
    const std::size_t start = entry >> 8;
    const auto length = static_cast<qsizetype>(entry & 0xFF);
    // Must come before the block lookup: an empty record added when the last block is full has a
    // start pointing past that block.
    if (length == 0) return QString("");
    const std::vector<char16_t>& block = text[start / textBlock];
    return QString(reinterpret_cast<const QChar*>(block.data() + start % textBlock), length);
}

void CallbookRecords::append(QStringView record) {
    if (record.size() > maxRecord) {
        record = record.first(maxRecord);
        if (record.back().isHighSurrogate()) record.chop(1);
    }
    const auto length = static_cast<std::size_t>(record.size());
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
    // Start 65546 (block 1, position 10) with length 6 is stored as 65546 * 256 + 6 = 16779782.
    index.back().push_back(static_cast<std::uint64_t>(start) << 8 | length);
    ++rows;
}

void CallbookRecords::clear() {
    text = {};
    index = {};
    rows = 0;
}

} // namespace contest
