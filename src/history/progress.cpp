/*
 * Prepares what the history window shows: plot points per mode, axes for the plots, length texts
 * and the list of missed characters. progress() turns sessions into points and thinned() can merge
 * them; valueAxis() and dateAxis() choose the marks. missedCharacters() compares two neighbouring
 * stretches of sessions, each summed by tally(). Nothing is kept between calls, and the sessions
 * are expected oldest first.
 */
#include "history/progress.h"

#include "score/char_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace history {

namespace {

// Sums for one character. `missed` counts the times it was left out, apart from the characters
// copied in its place.
struct Tally {
    int sent = 0, right = 0, missed = 0;
    std::map<QChar, int> mistakenFor;
};

// Sums the sessions with index from `from` up to but not including `to`. The character table is
// made session by session because it depends on the mode; the rows are then added up across modes.
std::map<QChar, Tally> tally(const std::vector<Session>& sessions, std::size_t from, std::size_t to,
                             const std::map<long long, std::vector<Contact>>& contacts) {
    std::map<QChar, Tally> out;
    for (std::size_t i = from; i < to; ++i) {
        const auto it = contacts.find(sessions[i].id);
        if (it == contacts.end()) continue;
        score::Log log;
        for (const Contact& c : it->second)
            log.push_back(c.contact);
        for (const score::CharRow& row : score::characterTable(sessions[i].mode, log)) {
            Tally& t = out[row.ch];
            t.sent += row.sent;
            t.right += row.right;
            t.missed += row.missed;
            for (const auto& [ch, n] : row.mistakenFor)
                t.mistakenFor[ch] += n;
        }
    }
    return out;
}

} // namespace

QString measureName(Measure m) {
    switch (m) {
    case Measure::VerifiedPerHour:
        return QCoreApplication::translate("history", "Проверенный счёт в час");
    case Measure::Accuracy:
        return QCoreApplication::translate("history", "Точность, %");
    case Measure::RightWpm:
        return QCoreApplication::translate("history", "Скорость принятых верно, WPM");
    }
    return QString();
}

double verifiedPerHour(const Session& s) {
    // Five verified contacts in 2 minutes are thus 5 × 3600 / 600 = 30 an hour, not 150. The floor
    // also keeps a length of zero out of the division.
    const double seconds = std::max<double>(double(s.lengthSeconds()), 600.0);
    return double(s.summary.verified) * 3600.0 / seconds;
}

std::map<int, std::vector<ProgressPoint>> progress(const std::vector<Session>& sessions, Measure m) {
    std::map<int, std::vector<ProgressPoint>> out;
    for (const Session& s : sessions) {
        double v = 0;
        switch (m) {
        case Measure::VerifiedPerHour:
            v = verifiedPerHour(s);
            break;
        case Measure::Accuracy:
            v = s.summary.accuracy * 100.0;
            break;
        case Measure::RightWpm:
            // The `continue` belongs to the loop over the sessions, so no point is added at all; a
            // 0 would pull the line down.
            if (s.summary.rightWpm <= 0) continue;
            v = s.summary.rightWpm;
            break;
        }
        out[s.mode].push_back({s.startedUtc, v});
    }
    return out;
}

std::vector<ProgressPoint> thinned(const std::vector<ProgressPoint>& points, std::size_t most) {
    if (points.size() <= most || most == 0) return points;
    const qint64 first = points.front().when.toMSecsSinceEpoch();
    // At least 1 ms, so that points which all share one time do not divide by zero.
    const qint64 span = std::max<qint64>(points.back().when.toMSecsSinceEpoch() - first, 1);
    struct Part {
        double when = 0, value = 0;
        int n = 0;
    };
    std::vector<Part> parts(most);
    for (const ProgressPoint& p : points) {
        const qint64 t = p.when.toMSecsSinceEpoch();
        // Times 0, 2, 4 and 10 cut into two parts go to parts 0, 0, 0 and 1. The last point works
        // out at exactly `most`, one past the end, and the min brings it back. Points must be in
        // time order, or the offset could be negative.
        const auto i =
            std::min<std::size_t>(std::size_t(double(t - first) / double(span) * double(most)), most - 1);
        parts[i].when += double(t - first);
        parts[i].value += p.value;
        ++parts[i].n;
    }
    std::vector<ProgressPoint> out;
    // Parts that no point fell into are left out, so the line may have fewer than `most` points.
    // In the example above the first part's time is 2, the mean of 0, 2 and 4.
    for (const Part& part : parts)
        if (part.n > 0)
            out.push_back({QDateTime::fromMSecsSinceEpoch(first + qint64(part.when / part.n), Qt::UTC),
                           part.value / part.n});
    return out;
}

// Tries steps of 1, 2, 5, 10, 20 and so on until mostSteps of them reach the top. For a top of 37
// and 6 steps, 5 reaches only 30, so the step is 10, with 4 steps, a maximum of 40 and 5 marks.
ValueAxis valueAxis(double top, int mostSteps) {
    mostSteps = std::max(mostSteps, 1);
    top = std::max(top, 1.0);
    double step = 1;
    for (double power = 1;; power *= 10) {
        bool found = false;
        for (double m : {1.0, 2.0, 5.0})
            if (m * power * mostSteps >= top) {
                step = m * power;
                found = true;
                break;
            }
        if (found) break;
    }
    // The small subtraction keeps a rounding error in the division from adding a whole empty step
    // when the top lies on a mark.
    const int steps = std::max(1, int(std::ceil(top / step - 1e-9)));
    return {step * steps, step, steps + 1};
}

DateAxis dateAxis(QDate first, QDate last, int mostSteps) {
    mostSteps = std::max(mostSteps, 1);
    // One missing date takes the other's place, and a last day before the first is moved up to it,
    // so the span below is not negative.
    if (!first.isValid()) first = last;
    if (!last.isValid() || last < first) last = first;
    DateAxis a;
    const QDate from = first.addDays(-1), to = last.addDays(1);
    const qint64 days = from.daysTo(to);
    // Both divisions round up. From 1 to 10 May the widened span is 11 days, and 7 steps at most
    // give marks 2 days apart; 6 steps make 7 marks, the last on 12 May, a day past the span.
    a.stepDays = int(std::max<qint64>(1, (days + mostSteps - 1) / mostSteps));
    a.from = from;
    a.ticks = int((days + a.stepDays - 1) / a.stepDays) + 1;
    // to() is worked out from stepDays and ticks, so the format can be chosen only after both are
    // set.
    a.format = a.from.year() == a.to().year() ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yy");
    return a;
}

QString lengthText(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    const QString mmss = QStringLiteral("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QChar('0'));
    if (seconds < 3600) return mmss;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

std::vector<long long> sessionsForCharacters(const std::vector<Session>& sessions, int last) {
    std::vector<long long> ids;
    const std::size_t n = sessions.size();
    // The sizes are unsigned, so the comparison must come before the subtraction. With 25 sessions
    // and `last` 10 the ids start at index 5; with 12 they start at 0.
    const std::size_t from = n > std::size_t(2 * last) ? n - std::size_t(2 * last) : 0;
    for (std::size_t i = from; i < n; ++i)
        ids.push_back(sessions[i].id);
    return ids;
}

std::vector<MissedChar> missedCharacters(const std::vector<Session>& sessions,
                                         const std::map<long long, std::vector<Contact>>& contacts,
                                         int last) {
    const std::size_t n = sessions.size();
    const std::size_t k = std::size_t(std::max(last, 1));
    const std::size_t recentFrom = n > k ? n - k : 0;
    // The earlier stretch ends where the recent one begins and is shorter when history runs out:
    // 12 sessions and `last` 10 give recent 2 to 11 and earlier 0 and 1.
    const std::size_t earlierFrom = recentFrom > k ? recentFrom - k : 0;
    const std::map<QChar, Tally> recent = tally(sessions, recentFrom, n, contacts);
    const std::map<QChar, Tally> earlier = tally(sessions, earlierFrom, recentFrom, contacts);
    std::vector<MissedChar> out;
    // Only characters met in the recent sessions are listed; one found solely in the earlier
    // stretch is dropped.
    for (const auto& [ch, t] : recent) {
        MissedChar m;
        m.ch = ch;
        m.sent = t.sent;
        m.right = t.right;
        // Everything not right counts as an error, left-out characters included: 8 sent and 6
        // right give 0.25.
        m.errorRate = t.sent ? double(t.sent - t.right) / t.sent : 0.0;
        if (const auto e = earlier.find(ch); e != earlier.end() && e->second.sent > 0) {
            m.earlierSent = e->second.sent;
            m.earlierErrorRate = double(e->second.sent - e->second.right) / e->second.sent;
        }
        std::vector<std::pair<QChar, int>> mistakes(t.mistakenFor.begin(), t.mistakenFor.end());
        // A null QChar stands for "left out" so that it can be sorted with the real mistakes.
        // Added last, it follows them when the counts are equal, because the sort is stable.
        if (t.missed) mistakes.emplace_back(QChar(), t.missed);
        std::stable_sort(mistakes.begin(), mistakes.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList parts;
        for (const auto& [copied, times] : mistakes)
            parts << (copied.isNull() ? QString(ch) + QStringLiteral(" → — ×%1").arg(times)
                                      : score::mistakeText(ch, copied, times));
        m.mistakes = parts.join(QStringLiteral(", "));
        out.push_back(m);
    }
    // Of two equal rates the one sent more often comes first, as it rests on more evidence. Full
    // ties keep the map's character order.
    std::stable_sort(out.begin(), out.end(), [](const MissedChar& a, const MissedChar& b) {
        if (a.errorRate != b.errorRate) return a.errorRate > b.errorRate;
        return a.sent > b.sent;
    });
    return out;
}

} // namespace history
