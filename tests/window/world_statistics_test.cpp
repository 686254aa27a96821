// The statistics of a world contest: the score by its rule, with the multipliers by kind; the
// described contests' line stays as it was.

#include "window/stats_figures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

constexpr char countries[] = R"(European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:
    R,U;
Germany:                  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:
    DL;
Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:
    IT9;
)";

score::Contact contact(const char* call, const char* zone, int minute) {
    score::Contact c;
    c.callSent = c.callCopied = QString::fromLatin1(call);
    c.item1Sent = c.item1Copied = QString::fromLatin1(zone);
    c.loggedUtc = QDateTime(QDate(2027, 1, 1), QTime(12, minute), Qt::UTC);
    c.wpm = 30;
    return c;
}

int modeOf(const char* menu) {
    for (const contests::Contest& c : contests::all())
        if (contests::text(c.menu) == QLatin1String(menu)) return c.mode;
    return 0;
}

} // namespace

TEST(WorldStatistics, TheMultipliersAreShownByKind) {
    const score::CountryFile cty = score::CountryFile::parse(QByteArray(countries));
    dashwin::StatsInput in;
    in.mode = modeOf("CQ WW DX CW");
    in.log = {contact("DL1ABC", "14", 1), contact("IT9ABC", "15", 2), contact("DL2ABC", "14", 3)};
    in.settings.call = QStringLiteral("RA3XYZ");
    in.countries = &cty;
    in.now = QDateTime(QDate(2027, 1, 1), QTime(12, 10), Qt::UTC);
    const dashwin::StatsFigures f = dashwin::statsFigures(in);
    EXPECT_EQ(f.points, "Очки: 3");
    EXPECT_EQ(f.mults, "Множители: 4 (зоны CQ: 2, страны: 2)");
    EXPECT_EQ(f.claimed, "Заявленный счёт: 12");
    EXPECT_TRUE(f.accuracyByItem.contains("Зона: 3 из 3 (100 %)"))
        << f.accuracyByItem.join('|').toStdString();

    // Without the call the score waits for it.
    in.settings.call.clear();
    EXPECT_EQ(dashwin::statsFigures(in).scoreNote, "Для счёта введите «Позывной» в меню «Установки»");

    // A described contest keeps its line as it was.
    in.mode = 2;
    in.settings.district = QStringLiteral("MA07");
    in.log = {contact("DL1ABC", "001", 1)};
    EXPECT_EQ(dashwin::statsFigures(in).mults, "Множители: 1");
}
