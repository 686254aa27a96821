#pragma once
// The texts of the statistics window, made from the log's record: the score, the rate, the
// accuracy, the per-character table and the repeats, and the countdown of a timed run.

#include "score/contact.h"
#include "score/country_file.h"
#include "score/rules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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
    std::vector<int> perFive, cumulative; // the rate graph
};

StatsFigures statsFigures(const StatsInput& in);

// "Осталось 09:58" while a run goes on, "Тур окончен" once it is over.
QString countdownText(qint64 leftMs);

// The report at the end of a timed run, one line each.
QStringList runReport(const StatsFigures& f, double minutes);

} // namespace dashwin
