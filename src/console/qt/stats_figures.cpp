/*
 * Turns a log and its settings into the finished texts and graph series that the statistics window
 * shows. statsFigures takes scores, rates, accuracy and character mistakes from the score
 * functions and words them; countdownText and runReport word the timed run, the report reusing
 * lines already made. Nothing here keeps state between calls except an empty country file used as
 * a fallback.
 */
#include "console/qt/stats_figures.h"

#include "score/accuracy.h"
#include "score/char_table.h"
#include "score/rate.h"

#include <cmath>

namespace dashwin {

namespace {

QString itemName(score::Item i) {
    switch (i) {
    case score::Item::Call:
        return QStringLiteral("Позывной");
    case score::Item::Number:
        return QStringLiteral("Номер");
    case score::Item::Region:
        return QStringLiteral("Область");
    case score::Item::District:
        return QStringLiteral("Район RDA");
    case score::Item::Coordinates:
        return QStringLiteral("Координаты");
    case score::Item::Locator:
        return QStringLiteral("Локатор");
    case score::Item::Name:
        return QStringLiteral("Имя");
    case score::Item::NumberOrPrefix:
        return QStringLiteral("Номер или префикс");
    }
    return QString();
}

QString percent(double share) {
    // Rounded to a whole percent: a share of 0.666 reads "67 %".
    return QString::number(std::lround(share * 100)) + QStringLiteral(" %");
}

QString tally(const score::Tally& t) {
    return QStringLiteral("%1 из %2 (%3)").arg(t.right).arg(t.total).arg(percent(t.share()));
}

} // namespace

StatsFigures statsFigures(const StatsInput& in) {
    StatsFigures f;
    // Stands in when the caller gives no country file; static, so it is built once.
    static const score::CountryFile none;
    const score::Score s = score::scoreLog(in.mode, in.log, in.settings, in.countries ? *in.countries : none);
    f.qsos = QStringLiteral("QSO: %1").arg(in.log.size());
    if (s.ready() && s.claimed.dupes > 0) f.qsos += QStringLiteral(" (повторных: %1)").arg(s.claimed.dupes);
    // One note at most is shown, and a missing setting comes before a missing country file.
    if (s.missing) {
        f.scoreNote =
            QStringLiteral("Для счёта введите «%1» в меню «Установки»").arg(score::settingName(*s.missing));
    } else if (s.countryFileMissing) {
        f.scoreNote =
            QStringLiteral("Для счёта нужен файл стран cty.dat (пакет hamradio-files): он не найден");
    }
    const auto figure = [&](const QString& name, long long claimed) {
        // Until the score is ready a dash is shown, so that an unknown figure is not taken for a
        // real 0.
        return s.ready() ? name + QString::number(claimed) : name + QStringLiteral("—");
    };
    f.points = figure(QStringLiteral("Очки: "), s.claimed.points);
    f.mults = figure(QStringLiteral("Множители: "), s.claimed.mults);
    f.claimed = figure(QStringLiteral("Заявленный счёт: "), s.claimed.score);
    f.verified = figure(QStringLiteral("Проверенный счёт: "), s.verified.score);

    const score::Rate r = score::rate(in.log, in.now);
    f.rate10 = QStringLiteral("Темп за 10 минут: %1 QSO/час").arg(r.last10);
    f.rate60 = QStringLiteral("Темп за 60 минут: %1 QSO/час").arg(r.last60);
    f.best10 = QStringLiteral("Лучшие 10 минут: %1 QSO/час").arg(r.best10);
    const double delay = score::meanEnterDelayMs(in.log);
    // A negative mean marks that there is nothing measured. Otherwise milliseconds become seconds
    // with one decimal: 1500 reads "1.5".
    f.enterDelay = delay < 0 ? QStringLiteral("Среднее время до Enter: не измеряется")
                             : QStringLiteral("Среднее время до Enter: %1 с").arg(delay / 1000.0, 0, 'f', 1);

    for (const auto& [item, t] : score::accuracyByItem(in.mode, in.log))
        f.accuracyByItem << itemName(item) + QStringLiteral(": ") + tally(t);
    // Each speed group is labelled by its lowest speed and the four above it: 25 gives "25–29
    // WPM".
    for (const auto& [wpm, t] : score::accuracyBySpeed(in.mode, in.log))
        f.accuracyBySpeed << QStringLiteral("%1–%2 WPM: ").arg(wpm).arg(wpm + 4) + tally(t);
    f.repeats = QStringLiteral("Повторы (F5, F10): %1").arg(score::repeatsUsed(in.log));
    if (in.callersGaveUp)
        f.gaveUp = QStringLiteral("Не дождались ответа в пайлапе: %1").arg(*in.callersGaveUp);

    for (const score::CharRow& row : score::characterTable(in.mode, in.log)) {
        QStringList mistakes;
        for (const auto& [copied, times] : row.mistakes())
            mistakes << score::mistakeText(row.ch, copied, times);
        if (row.missed) mistakes << QStringLiteral("%1 пропущен ×%2").arg(row.ch).arg(row.missed);
        if (row.extra) mistakes << QStringLiteral("%1 с лишним знаком ×%2").arg(row.ch).arg(row.extra);
        // A character that was never sent has no share to compute; the test avoids dividing by
        // zero and shows 0 %.
        f.chars.push_back({QString(row.ch), QString::number(row.sent), QString::number(row.right),
                           percent(row.sent ? double(row.right) / row.sent : 0.0),
                           mistakes.join(QStringLiteral(", "))});
    }

    // An empty log has no first contact to start the graph from, so both series stay empty.
    if (!in.log.empty()) {
        // A given start, such as a run's, wins over the first contact, so the quiet minutes before
        // that contact belong to the graph too.
        const QDateTime start = in.graphStart.isValid() ? in.graphStart : in.log.front().loggedUtc;
        f.perFive = score::perFiveMinutes(in.log, start, in.now);
        f.cumulative = score::cumulative(f.perFive);
    }
    return f;
}

QString countdownText(qint64 leftMs) {
    if (leftMs <= 0) return QStringLiteral("Тур окончен");
    // Rounds up to whole seconds, so the end text appears only when no time is left: 1 ms still
    // reads 00:01, and 61001 ms make 62 s, shown as 01:02.
    const qint64 s = (leftMs + 999) / 1000;
    return QStringLiteral("Осталось %1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

QStringList runReport(const StatsFigures& f, double minutes) {
    QStringList lines{QStringLiteral("Тур %1 мин окончен").arg(minutes), f.qsos};
    // The note explains the dashes in the lines that follow; when there is none, no blank line is
    // left in its place.
    if (!f.scoreNote.isEmpty()) lines << f.scoreNote;
    lines << f.points << f.mults << f.claimed << f.verified << f.best10 << f.repeats;
    return lines;
}

} // namespace dashwin
