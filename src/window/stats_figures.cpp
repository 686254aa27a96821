/*
 * Turns contacts into the ready-made lines of the statistics window. StatsTally::add folds each
 * contact once into running counters for score, rate, accuracy, characters, repeats and delays;
 * figures() then formats those counters without changing them, taking the clock and the pile-up
 * count from its caller. statsFigures sends a whole log down the same path, so both ways give the
 * same texts. The run's report reuses lines already formatted there, while the bin helpers and the
 * countdown depend only on their arguments.
 */
#include "window/stats_figures.h"

#include "contests/contests.h"

#include <QCoreApplication>

#include <algorithm>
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
    case score::Item::Zone:
        return QCoreApplication::translate("StatsFigures", "Зона");
    case score::Item::Dok:
        return QCoreApplication::translate("StatsFigures", "DOK");
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new item lacks a name.
    return QString();
}

// The world's contests' multipliers by kind: " (зоны CQ: 12, страны: 30)".
QString multsByKind(const std::map<QString, int>& kinds) {
    // This order is the order on screen, whatever the map's own. A kind absent from the table is
    // left out of the text, so a new kind needs a row here. The names are only marked for
    // translation and are looked up at each call, which lets them follow a language change.
    static const std::pair<const char*, const char*> names[] = {
        {"cqzone", QT_TRANSLATE_NOOP("StatsFigures", "зоны CQ")},
        {"ituzone", QT_TRANSLATE_NOOP("StatsFigures", "зоны ITU")},
        {"country", QT_TRANSLATE_NOOP("StatsFigures", "страны")},
        {"prefix", QT_TRANSLATE_NOOP("StatsFigures", "префиксы")},
        {"district", QT_TRANSLATE_NOOP("StatsFigures", "округа DOK")},
    };
    QStringList parts;
    for (const auto& [kind, name] : names) {
        const auto it = kinds.find(QString::fromLatin1(kind));
        if (it != kinds.end())
            parts << QCoreApplication::translate("StatsFigures", name) + QStringLiteral(": ") +
                         QString::number(it->second);
    }
    // The leading space belongs to the suffix, so the caller can append the result even when it is
    // empty.
    return parts.isEmpty() ? QString() : QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QChar(')');
}

// Takes a fraction, not a percentage, and rounds halves away from zero: 0.125 gives "13 %".
QString percent(double share) {
    return QString::number(std::lround(share * 100)) + QStringLiteral(" %");
}

QString tally(const score::Tally& t) {
    return QStringLiteral("%1 из %2 (%3)").arg(t.right).arg(t.total).arg(percent(t.share()));
}

} // namespace

int graphBinMinutes(qint64 spanMinutes) {
    static const int widths[] = {5, 10, 15, 30, 60, 120, 180, 360, 720, 1440, 2880, 4320, 10080};
    // The strict comparison keeps the graph to 36 bars: 179 minutes fit 5-minute bins, the last
    // being number 36, but 180 would start a 37th and so get 10-minute bins.
    for (int w : widths)
        if (spanMinutes < 36LL * w) return w;
    // Longer than 36 weeks: whole weeks.
    return static_cast<int>((spanMinutes / 36 / 10080 + 1) * 10080);
}

QString binName(int minutes) {
    if (minutes < 60) return QStringLiteral("%1 минут").arg(minutes);
    // Days are tested before hours, otherwise 1440 would read as 24 hours. Within days, whole
    // weeks go first: 10080 is a week, 4320 is three days.
    if (minutes % 1440 == 0) {
        const int days = minutes / 1440;
        if (days == 1) return QStringLiteral("сутки");
        if (days % 7 == 0)
            return days == 7 ? QStringLiteral("неделю") : QStringLiteral("%1 недель").arg(days / 7);
        return QStringLiteral("%1 суток").arg(days);
    }
    const int hours = minutes / 60;
    if (hours == 1) return QStringLiteral("час");
    // Russian plural: 2 to 4 take "часа", but the teens do not, so 3 gives "часа" and 12 gives
    // "часов".
    return QStringLiteral("%1 %2").arg(hours).arg(hours % 10 >= 2 && hours % 10 <= 4 && hours / 10 != 1
                                                      ? QStringLiteral("часа")
                                                      : QStringLiteral("часов"));
}

StatsTally::StatsTally(int mode, const score::Settings& settings, const score::CountryFile* countries,
                       const QDateTime& graphStart)
    : mode_(mode), settings_(settings), graphStart_(graphStart),
      score_(mode, settings, [countries]() -> const score::CountryFile& {
          // Static, because the lambda hands out a reference that must stay valid after it
          // returns.
          static const score::CountryFile none;
          return countries ? *countries : none;
      }()) {}

// Every input fixed at construction is compared, except the country file. Counts already made
// cannot be converted to other rules, so on false the caller must build a new tally and add the
// log again.
bool StatsTally::countsFor(int mode, const score::Settings& settings, const QDateTime& graphStart) const {
    return mode == mode_ && settings.call == settings_.call &&
           settings.coordinates == settings_.coordinates && settings.locator == settings_.locator &&
           settings.district == settings_.district && graphStart == graphStart_;
}

void StatsTally::add(const score::Contact& c) {
    // Must run before the counter grows; the first contact added is where the graph begins when no
    // start was given.
    if (contacts_ == 0) first_ = c.loggedUtc;
    ++contacts_;
    score_.add(c);
    rate_.add(c.loggedUtc);
    chars_.add(mode_, c);
    // A log of one contact lets the whole-log functions count just this one. Right and total are
    // summed separately, so that the percentages come from all the items and are not averages of
    // averages.
    const score::Log one{c};
    for (const auto& [item, t] : score::accuracyByItem(mode_, one)) {
        byItem_[item].right += t.right;
        byItem_[item].total += t.total;
    }
    for (const auto& [wpm, t] : score::accuracyBySpeed(mode_, one)) {
        bySpeed_[wpm].right += t.right;
        bySpeed_[wpm].total += t.total;
    }
    repeats_ += score::repeatsUsed(one);
    // A negative delay means none was measured; it must stay out of both the sum and the divisor.
    if (c.enterDelayMs >= 0) {
        delaySum_ += c.enterDelayMs;
        ++delays_;
    }
}

StatsFigures StatsTally::figures(const QDateTime& now, std::optional<int> callersGaveUp) const {
    StatsFigures f;
    const score::Score& s = score_.score();
    f.qsos = QStringLiteral("QSO: %1").arg(contacts_);
    if (s.ready() && s.claimed.dupes > 0) f.qsos += QStringLiteral(" (повторных: %1)").arg(s.claimed.dupes);
    // One note at most: a missing station setting is named before a missing country file.
    if (s.missing) {
        f.scoreNote =
            QStringLiteral("Для счёта введите «%1» в меню «Установки»").arg(score::settingName(*s.missing));
    } else if (s.countryFileMissing) {
        f.scoreNote =
            QStringLiteral("Для счёта нужен файл стран cty.dat (пакет hamradio-files): он не найден");
    }
    // Until the score is ready a dash stands in place of the number, so that an unknown score is
    // not read as zero.
    const auto figure = [&](const QString& name, long long claimed) {
        return s.ready() ? name + QString::number(claimed) : name + QStringLiteral("—");
    };
    f.points = figure(QStringLiteral("Очки: "), s.claimed.points);
    f.mults = figure(QStringLiteral("Множители: "), s.claimed.mults);
    const contests::Contest* row = contests::byMode(mode_);
    if (row && row->world && s.ready()) f.mults += multsByKind(s.claimedMultsByKind);
    f.claimed = figure(QStringLiteral("Заявленный счёт: "), s.claimed.score);
    f.verified = figure(QStringLiteral("Проверенный счёт: "), s.verified.score);

    const score::Rate r = rate_.rate(now);
    f.rate10 = QStringLiteral("Темп за 10 минут: %1 QSO/час").arg(r.last10);
    f.rate60 = QStringLiteral("Темп за 60 минут: %1 QSO/час").arg(r.last60);
    f.best10 = QStringLiteral("Лучшие 10 минут: %1 QSO/час").arg(r.best10);
    // The zero check also guards the division. Delays of 1500 and 2500 ms give 4000 / 2 / 1000,
    // shown as 2.0 s.
    f.enterDelay =
        delays_ == 0
            ? QStringLiteral("Среднее время до Enter: не измеряется")
            : QStringLiteral("Среднее время до Enter: %1 с").arg(delaySum_ / delays_ / 1000.0, 0, 'f', 1);

    for (const auto& [item, t] : byItem_)
        f.accuracyByItem << itemName(item) + QStringLiteral(": ") + tally(t);
    // The key is the lowest speed of a five-wide band: 20 is shown as "20–24 WPM".
    for (const auto& [wpm, t] : bySpeed_)
        f.accuracyBySpeed << QStringLiteral("%1–%2 WPM: ").arg(wpm).arg(wpm + 4) + tally(t);
    f.repeats = QStringLiteral("Повторы (F5, F10): %1").arg(repeats_);
    if (callersGaveUp) f.gaveUp = QStringLiteral("Не дождались ответа в пайлапе: %1").arg(*callersGaveUp);

    for (const score::CharRow& row : chars_.table()) {
        QStringList mistakes;
        for (const auto& [copied, times] : row.mistakes())
            mistakes << score::mistakeText(row.ch, copied, times);
        if (row.missed) mistakes << QStringLiteral("%1 пропущен ×%2").arg(row.ch).arg(row.missed);
        if (row.extra) mistakes << QStringLiteral("%1 с лишним знаком ×%2").arg(row.ch).arg(row.extra);
        // A row can have nothing sent; its share is then shown as 0 % instead of dividing by zero.
        f.chars.push_back({QString(row.ch), QString::number(row.sent), QString::number(row.right),
                           percent(row.sent ? double(row.right) / row.sent : 0.0),
                           mistakes.join(QStringLiteral(", "))});
    }

    // With no contacts the bins stay empty and the width keeps its default of 5 minutes.
    if (contacts_ > 0) {
        const QDateTime start = graphStart_.isValid() ? graphStart_ : first_;
        // A last contact stamped later than the clock still counts towards the span, so the bin
        // width is chosen to cover it.
        const QDateTime end = std::max(now, rate_.last());
        f.binMinutes = graphBinMinutes(start.secsTo(end) / 60);
        f.perBin = rate_.perBin(start, now, f.binMinutes);
        f.cumulative = score::cumulative(f.perBin);
    }
    return f;
}

StatsFigures statsFigures(const StatsInput& in) {
    StatsTally t(in.mode, in.settings, in.countries, in.graphStart);
    for (const score::Contact& c : in.log)
        t.add(c);
    return t.figures(in.now, in.callersGaveUp);
}

QString countdownText(qint64 leftMs) {
    if (leftMs <= 0) return QStringLiteral("Тур окончен");
    // Rounded up to whole seconds: 1 ms left shows 00:01, and 00:00 never appears while time
    // remains. Minutes are not split into hours, so two hours read 120:00.
    const qint64 s = (leftMs + 999) / 1000;
    return QStringLiteral("Осталось %1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

QStringList runReport(const StatsFigures& f, double minutes) {
    QStringList lines{QStringLiteral("Тур %1 мин окончен").arg(minutes), f.qsos};
    // The note takes a line only when there is one; the score lines below it then carry dashes.
    if (!f.scoreNote.isEmpty()) lines << f.scoreNote;
    lines << f.points << f.mults << f.claimed << f.verified << f.best10 << f.repeats;
    return lines;
}

} // namespace dashwin
