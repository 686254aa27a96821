#pragma once
// The station records of the loaded callbook, one per line of its file. Only the first field
// of a line is ever read, so only that is kept, and all records lie end to end in one text: a
// list of fields per line would cost some 150 bytes a row, many times the line itself.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace contest {

class CallbookRecords {
  public:
    // A record is cut to this many characters when it is added. The longest record a contest
    // reads is a CWT one, callsign;name;number, 30 characters at most (12 + 1 + 8 + 1 + 8);
    // the rest is margin. So nothing a station sends or shows is longer.
    static constexpr qsizetype maxRecord = 64;

    std::size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    // The record of a row (row < size()).
    QString at(std::size_t row) const;

    // Adds a row; a record longer than maxRecord keeps its first maxRecord characters (one
    // fewer when the cut would split a character made of two 16-bit halves).
    void append(QStringView record);
    void clear();
    // Gives back what growing left unused, once every row is in.
    void squeeze();

    bool operator==(const CallbookRecords&) const = default;

  private:
    QString text;                // every record, end to end
    std::vector<qsizetype> ends; // where each record ends in text
};

} // namespace contest
