#include "contest/callbook_records.h"

namespace contest {

QString CallbookRecords::at(std::size_t row) const {
    const qsizetype start = row == 0 ? 0 : ends[row - 1];
    if (ends[row] == start) return QString(""); // an empty record, never a null one
    return text.sliced(start, ends[row] - start);
}

void CallbookRecords::append(QStringView record) {
    if (record.size() > maxRecord) {
        record = record.first(maxRecord);
        if (record.back().isHighSurrogate()) record.chop(1);
    }
    text.append(record);
    ends.push_back(text.size());
}

void CallbookRecords::clear() {
    text = QString();
    ends = {};
}

void CallbookRecords::squeeze() {
    text.squeeze();
    ends.shrink_to_fit();
}

} // namespace contest
