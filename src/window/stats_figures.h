#pragma once
// The texts of the statistics window, made from the log's record: the score, the rate, the
// accuracy, the per-character table and the repeats, and the countdown of a timed run.

#include "score/accuracy.h"
#include "score/char_table.h"
#include "score/contact.h"
#include "score/country_file.h"
#include "score/rate.h"
#include "score/rules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace dashwin {

struct StatsInput {
    int mode = 1;
    score::Log log;
    score::Settings settings;
    const score::CountryFile* countries = nullptr; // nullptr or empty: not found
    QDateTime now;                                 // UTC
    QDateTime graphStart;                          // where the rate graph begins (null: at the first contact)
    std::optional<int> callersGaveUp;              // with pile-ups on at some time: who gave up waiting
};

struct StatsFigures {
    QString qsos, points, mults, claimed, verified; // "QSO: 12", ...
    QString scoreNote;                              // why there is no score; "" when there is
    QString rate10, rate60, best10, enterDelay;
    QStringList accuracyByItem, accuracyBySpeed;
    QString repeats;
    QString gaveUp; // the pile-up's callers who gave up waiting; "" when pile-ups were never on
    // One row per character sent: the character, sent, right, the share right, the mistakes.
    struct CharLine {
        QString ch, sent, right, share, mistakes;
    };
    std::vector<CharLine> chars;
    // The rate graph: contacts per bin of binMinutes from its start, and their running total.
    std::vector<int> perBin, cumulative;
    int binMinutes = 5;
};

StatsFigures statsFigures(const StatsInput& in);

// The bins of the rate graph for a span of so many minutes: 5 minutes up to three hours, then
// wider round steps (10, 15, 30 minutes, 1, 2, 3, 6, 12 hours, a day, …), so that the graph has
// at most 36 bars however long the session has run.
int graphBinMinutes(qint64 spanMinutes);
// "5 минут", "1 час", "2 часа", "сутки": the length of a bin as the graph's title names it.
QString binName(int minutes);

// The figures of a log that grows one contact at a time, as the window follows it: each
// contact added is counted once, so that a contact costs its own work and not the whole
// log's. figures() equals statsFigures of the contacts added so far.
class StatsTally {
  public:
    // countries: nullptr or empty when not found; it must outlive the tally.
    StatsTally(int mode, const score::Settings& settings, const score::CountryFile* countries,
               const QDateTime& graphStart);
    void add(const score::Contact& c);
    std::size_t size() const { return contacts_; }
    // Whether the tally counts for a log of that mode, settings and graph start.
    bool countsFor(int mode, const score::Settings& settings, const QDateTime& graphStart) const;
    StatsFigures figures(const QDateTime& now, std::optional<int> callersGaveUp) const;

  private:
    int mode_;
    score::Settings settings_;
    QDateTime graphStart_, first_;
    score::RunningScore score_;
    score::RunningRate rate_;
    score::CharTally chars_;
    std::map<score::Item, score::Tally> byItem_;
    std::map<int, score::Tally> bySpeed_;
    std::size_t contacts_ = 0;
    int repeats_ = 0;
    double delaySum_ = 0;
    int delays_ = 0;
};

// "Осталось 09:58" while a run goes on, "Тур окончен" once it is over.
QString countdownText(qint64 leftMs);

// The report at the end of a timed run, one line each.
QStringList runReport(const StatsFigures& f, double minutes);

} // namespace dashwin
