#pragma once
// The per-character table: for each character the stations sent in calls and exchanges, how
// often the operator copied it right and what it was taken for. Each copy is laid against what
// was sent by the alignment of least edits (Levenshtein), so a dropped or an extra character
// does not shift the rest of the item: a dropped character is missed at its own place, an
// extra one is blamed on the sent character it stands before (the last, when it ends the copy).

#include "score/contact.h"

#include <QChar>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace score {

// How one character of the sent text came out in the copy.
struct Aligned {
    QChar sent;
    QChar copied;  // QChar() when the character was left out
    int extra = 0; // characters of the copy before it (after it, for the last) that were not sent
};

// The characters of sent, each with what the copy has in its place and the extra characters of
// the copy next to it. Of alignments with the fewest edits, a character taken for another is
// preferred over one left out.
std::vector<Aligned> align(const QString& sent, const QString& copied);

struct CharRow {
    QChar ch;
    int sent = 0;
    int right = 0;
    int missed = 0;                   // left out of the copy
    int extra = 0;                    // copied with a character that was not sent next to it
    std::map<QChar, int> mistakenFor; // copied as another character, how often
    double errorRate() const { return sent ? double(sent - right) / sent : 0.0; }
    // The mistakes, most frequent first: {"5", 4}, {"7", 1}.
    std::vector<std::pair<QChar, int>> mistakes() const;
};

// "3 → 5 ×4"
QString mistakeText(QChar sent, QChar copied, int times);

// Every character sent in the calls and exchange items of the log, most often wrong first
// (then the most sent, then in character order).
std::vector<CharRow> characterTable(int mode, const Log& log);

// The same table for a log that grows one contact at a time: each contact added costs its own
// alignments, not the whole log's.
class CharTally {
  public:
    void add(int mode, const Contact& c);
    std::vector<CharRow> table() const; // as characterTable orders it
    bool empty() const { return rows_.empty(); }

  private:
    std::map<QChar, CharRow> rows_;
};

} // namespace score
