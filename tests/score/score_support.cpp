/*
 * Turns the one-line descriptions of the tests into full contacts and logs on a fixed date, and
 * loads the shared country fixture.
 */
#include "score_support.h"

#include <QFile>
#include <QTimeZone>

namespace score_test {

QDateTime at(int minute, int second) {
    return QDateTime(QDate(2026, 12, 20), QTime(12, 0), QTimeZone::utc()).addSecs(minute * 60 + second);
}

score::Contact contact(const C& c) {
    score::Contact k;
    k.callSent = c.call;
    // The test is for null, not empty: an omitted copy repeats what was sent, while an explicit ""
    // stays a blank copy.
    k.callCopied = c.callCopy.isNull() ? c.call : c.callCopy;
    k.item1Sent = c.item1;
    k.item1Copied = c.item1Copy.isNull() ? c.item1 : c.item1Copy;
    k.item1IsNumber = c.number;
    k.item2Sent = c.item2;
    k.item2Copied = c.item2Copy.isNull() ? c.item2 : c.item2Copy;
    k.wpm = c.wpm;
    k.loggedUtc = at(c.minute);
    return k;
}

score::Log log(std::initializer_list<C> cs) {
    score::Log l;
    int n = 1;
    for (const C& c : cs) {
        l.push_back(contact(c));
        // Numbers run from 1 in list order.
        l.back().number = n++;
    }
    return l;
}

const score::CountryFile& fixtureCountries() {
    // Read once, on first use. The path is relative, so the tests have to run from the directory
    // that holds tests/.
    static const score::CountryFile f = [] {
        QFile file(QStringLiteral("tests/score/cty_fixture.dat"));
        if (!file.open(QIODevice::ReadOnly)) return score::CountryFile();
        return score::CountryFile::parse(file.readAll());
    }();
    return f;
}

} // namespace score_test
