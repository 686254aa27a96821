#pragma once
// What the history window draws and lists: the progress of each mode over the sessions'
// dates, and the characters the operator misses most over the last sessions, beside how often
// they were missed in the sessions before those.

#include "history/records.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

namespace history {

enum class Measure { VerifiedPerHour, Accuracy, RightWpm };
QString measureName(Measure m);

// The verified score an hour of a session; a session shorter than 10 minutes counts as 10
// minutes, so that one quick contact does not make a peak of the plot.
double verifiedPerHour(const Session& s);

struct ProgressPoint {
    QDateTime when; // the session's start
    double value = 0;
};

// Per mode (by the mode's number), one point a session, oldest first. The speed copied right
// leaves out the sessions where nothing was copied wholly right.
std::map<int, std::vector<ProgressPoint>> progress(const std::vector<Session>& sessions, Measure m);

// A line of at most `most` points: where there are more, the span from the first to the last
// is cut into `most` equal parts and each part's points become one, at their mean time and
// value. Fewer points come back as they are.
std::vector<ProgressPoint> thinned(const std::vector<ProgressPoint>& points, std::size_t most);

// The value axis of a plot that reaches `top`: from 0 to `max` in steps of 1, 2 or 5 times a
// power of ten (at least 1), at most `mostSteps` of them; `ticks` counts the marks, 0 included.
struct ValueAxis {
    double max = 1;
    double step = 1;
    int ticks = 2;
};
ValueAxis valueAxis(double top, int mostSteps = 6);

// The date axis of a plot over the days from `first` to `last` (local dates), with a day
// either side: marks a whole number of days apart, each at noon, so every mark is a date of
// its own (a change of summer time moves noon by an hour, never to another day).
struct DateAxis {
    QDate from; // the first mark
    int stepDays = 1;
    int ticks = 2;  // marks, the first and the last included
    QString format; // "dd.MM", or "dd.MM.yy" where the marks span a new year
    QDate to() const { return from.addDays(qint64(stepDays) * (ticks - 1)); }
};
DateAxis dateAxis(QDate first, QDate last, int mostSteps = 7);

// A session's length as the table lists it: "m:ss" under an hour ("1:05"), "h:mm:ss" from an
// hour on ("1:02:03").
QString lengthText(qint64 seconds);

struct MissedChar {
    QChar ch;
    int sent = 0;
    int right = 0;
    double errorRate = 0;
    int earlierSent = 0; // in the sessions before the last ones (0: not sent there)
    double earlierErrorRate = 0;
    QString mistakes; // "3 → 5 ×4, 3 → 8 ×1" (left out: "3 → — ×2")
};

// Over the last `last` sessions (sessions oldest first, their contacts by session id), most
// often wrong first; the earlier figures come from the `last` sessions before them.
std::vector<MissedChar> missedCharacters(const std::vector<Session>& sessions,
                                         const std::map<long long, std::vector<Contact>>& contacts, int last);

// The ids of the sessions missedCharacters reads for `last`: the last 2 × last sessions.
std::vector<long long> sessionsForCharacters(const std::vector<Session>& sessions, int last);

} // namespace history
