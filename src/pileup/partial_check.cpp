/*
 * Filters a list of calls by a typed fragment: setCalls() stores them upper-cased and without
 * repeats, and matches() brings the fragment to the same form before place() compares character by
 * character.
 */
#include "pileup/partial_check.h"

#include <QSet>

namespace pileup {

namespace {

// Where `typed` stands in `call` ("?" any one character), or -1.
qsizetype place(const QString& call, const QString& typed) {
    // A fragment longer than the call makes last negative, so the loop does not run and the result
    // is -1.
    const qsizetype last = call.size() - typed.size();
    for (qsizetype at = 0; at <= last; ++at) {
        bool found = true;
        for (qsizetype i = 0; i < typed.size() && found; ++i)
            found = typed[i] == QChar('?') || typed[i] == call[at + i];
        if (found) return at;
    }
    return -1;
}

} // namespace

void PartialCheck::setCalls(const QStringList& calls) {
    calls_.clear();
    QSet<QString> seen;
    for (const QString& c : calls) {
        const QString call = c.trimmed().toUpper();
        if (call.isEmpty() || seen.contains(call)) continue;
        seen.insert(call);
        calls_.append(call);
    }
}

QStringList PartialCheck::matches(const QString& typed, qsizetype most) const {
    const QString t = typed.trimmed().toUpper();
    if (t.size() < 2 || most <= 0) return {};
    QStringList first, inside;
    for (const QString& call : calls_) {
        const qsizetype at = place(call, t);
        if (at == 0)
            first.append(call);
        else if (at > 0 && inside.size() < most)
            inside.append(call);
        // Only a full list of beginnings ends the search; with inside full, a later call may still
        // begin with the text.
        if (first.size() >= most) break;
    }
    first.append(inside);
    return first.mid(0, most);
}

} // namespace pileup
