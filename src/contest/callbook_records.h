#pragma once
// The station records of the loaded callbook, one per line of its file. Only the first field
// of a line is ever read, so only that is kept, and the records lie end to end in blocks of
// text: a list of fields per line would cost some 150 bytes a row, many times the line itself.
// The blocks have a fixed size, so that a growing callbook never copies what it holds and
// leaves no large freed copies behind. Empty records (empty lines, lines that begin with a
// blank) are rows like any other, drawn as often, but take no room of their own: a run of them
// in a row is one entry, however long.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace contest {

class CallbookRecords {
  public:
    // A record is cut to this many characters when it is added. The longest record a contest
    // reads is a CWT one, callsign;name;number, 30 characters at most (12 + 1 + 8 + 1 + 8);
    // the rest is margin. So nothing a station sends or shows is longer.
    static constexpr qsizetype maxRecord = 64;

    std::size_t size() const { return rows; }
    bool empty() const { return rows == 0; }
    // The record of a row (row < size()); an empty record is "", never a null text.
    QString at(std::size_t row) const;

    // Adds a row; a record longer than maxRecord keeps its first maxRecord characters (one
    // fewer when the cut would split a character made of two 16-bit halves).
    void append(QStringView record);
    // Adds `count` rows with an empty record.
    void appendEmpty(std::size_t count);
    void clear();
    // The memory the records hold, in bytes.
    std::size_t bytesHeld() const;

  private:
    static constexpr std::size_t textBlock = 1 << 16;  // characters in a block of text
    static constexpr std::size_t indexBlock = 1 << 14; // rows in a block of the index

    std::vector<std::vector<char16_t>> text;
    // Per row: where its record starts (block * textBlock + position) shifted left by 8, and
    // its length in the low 8 bits.
    std::vector<std::vector<std::uint64_t>> index;
    // The runs of empty rows, in order: the row each starts at, and the number of empty rows
    // up to its end (so a row after it is record number row - emptyThrough in the index).
    struct EmptyRun {
        std::size_t firstRow;
        std::size_t emptyThrough;
    };
    std::vector<EmptyRun> empties;
    std::size_t rows = 0;
};

} // namespace contest
