// The statistics window through the real window: opened by F3 and by its "Файл" item, it
// follows the log as each row is logged; with it closed nothing of it runs.

#include "window/menus.h"
#include "window/statistics.h"
#include "window/stats_window.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <thread>

namespace window_tests {
namespace {

class Statistics : public ::testing::Test {
  protected:
    WindowRig rig;

    dashwin::StatsWindow* stats() { return rig.win().statistics().window(); }
    // A contact as the close leaves it: the station, what it sent and what was copied.
    void logContact(int mode, const QString& call, const QString& sent1, const QString& copy1,
                    int repeats = 0) {
        {
            const auto lock = rig.form().lockForTests();
            rig.form().contestChoice.mode = mode;
            rig.form().worked.call = call;
            rig.form().ownSending.txCall = call;
            rig.form().worked.dotMs = 40;
            rig.form().worked.item1 = sent1;
            rig.form().worked.item1IsSerial = true;
            rig.form().worked.item1Copied = copy1;
            for (int i = 0; i < repeats; ++i)
                rig.form().noteRepeat();
        }
        rig.form()._endQSO();
        rig.win().windowStateChanged();
    }
};

// The country file is read on a worker once a contest that scores by country is chosen, before
// the statistics are opened; the warm-up, which does not, reads nothing.
TEST_F(Statistics, TheCountryFileIsReadOffTheWindowThreadOnceAContestNeedsIt) {
    const score::CountryFileLoad& load = rig.win().statistics().countryLoad();
    EXPECT_FALSE(load.begun()) << "the warm-up scores without it";
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    ASSERT_TRUE(waitUntil([&] { return load.ready(); }));
    EXPECT_NE(load.readOn(), std::this_thread::get_id());
    EXPECT_EQ(stats(), nullptr) << "read before the window is opened";
}

TEST_F(Statistics, F3OpensItAsAWindowOfItsOwnWithTheFocusLeftInTheCallField) {
    EXPECT_EQ(stats(), nullptr) << "nothing of it is made before the operator asks";
    rig.key(Qt::Key_F3);
    ASSERT_NE(stats(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return stats()->isVisible(); }));
    EXPECT_TRUE(stats()->isWindow());
    EXPECT_FALSE(stats()->isModal());
    EXPECT_EQ(stats()->windowTitle(), QStringLiteral("Счёт и статистика"));
    EXPECT_TRUE(rig.field("textBoxCall")->hasFocus()) << "the keys stay with the trainer";
    // F3 changed nothing of the trainer.
    EXPECT_TRUE(rig.workedCall().isNull());
    EXPECT_TRUE(rig.player.plays().empty());
}

TEST_F(Statistics, TheFileMenuOpensItFromItsLastItem) {
    QAction* file = rig.win().menus().item(QStringLiteral("toolStripMenuItemFile"));
    const QList<QAction*> items = file->menu()->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.front()->text(), QStringLiteral("Выход")) << "the described item stays first";
    QAction* item = rig.win().menus().item(QStringLiteral("статистикаToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Счёт и статистика…"));
    item->trigger();
    ASSERT_NE(stats(), nullptr);
    EXPECT_TRUE(stats()->isVisible());
}

TEST_F(Statistics, ALoggedContactUpdatesTheFigures) {
    {
        const auto lock = rig.form().lockForTests();
        rig.form().ownStation.myRDA = QStringLiteral("MA07"); // CQ-M scores from the operator's district
    }
    rig.key(Qt::Key_F3);
    ASSERT_NE(stats(), nullptr);
    EXPECT_EQ(stats()->qsos->text(), QStringLiteral("QSO: 0"));
    logContact(2, QStringLiteral("UA3ABC"), QStringLiteral("015"), QStringLiteral("15"), 2);
    EXPECT_EQ(stats()->qsos->text(), QStringLiteral("QSO: 1"));
    EXPECT_EQ(stats()->repeats->text(), QStringLiteral("Повторы (F5, F10): 2"));
    EXPECT_EQ(stats()->rate10->text(), QStringLiteral("Темп за 10 минут: 6 QSO/час"));
    EXPECT_EQ(stats()->rate60->text(), QStringLiteral("Темп за 60 минут: 1 QSO/час"));
    logContact(2, QStringLiteral("DL1ABC"), QStringLiteral("123"), QStringLiteral("128"));
    EXPECT_EQ(stats()->qsos->text(), QStringLiteral("QSO: 2"));
    EXPECT_TRUE(stats()->accuracyByItem->text().contains(QStringLiteral("Номер: 1 из 2 (50 %)")))
        << stats()->accuracyByItem->text().toStdString();
    EXPECT_TRUE(stats()->accuracyBySpeed->text().contains(QStringLiteral("30–34 WPM: 1 из 2")));
    // The per-character table: "3" was taken for "8" once, and leads the table.
    ASSERT_GT(stats()->chars->rowCount(), 0);
    EXPECT_EQ(stats()->chars->item(0, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(stats()->chars->item(0, 4)->text(), QStringLiteral("3 → 8 ×1"));
    // CQ-M scores with the country file: UA3 and DL are both worked, two countries.
    if (!rig.win().statistics().input().countries->empty()) {
        EXPECT_EQ(stats()->mults->text(), QStringLiteral("Множители: 2"));
        EXPECT_EQ(stats()->scoreNote->isVisible(), false);
    }
    // The rate graph: one bar of two contacts and the running total.
    QChart* chart = stats()->rateGraph->chart();
    EXPECT_EQ(chart->series().size(), 2);
    // A mode change clears the log, and the window follows.
    rig.form().modes(3);
    rig.win().windowStateChanged();
    EXPECT_EQ(stats()->qsos->text(), QStringLiteral("QSO: 0"));
    EXPECT_EQ(stats()->chars->rowCount(), 0);
}

// A contact worked by the keyboard: the station's exchange heard, a wait, then Enter. The
// window shows the mean time to Enter of the contacts logged, in seconds.
TEST_F(Statistics, ShowsTheMeanTimeToEnterOfTheContactsWorked) {
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    const int waits[] = {400, 1000};
    for (int i = 0; i < 2; ++i) {
        rig.key(Qt::Key_F1);
        ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
        const QString call = rig.workedCall();
        const std::size_t heard = rig.player.plays().size();
        rig.type(call);
        rig.key(Qt::Key_Return);
        // The operator's keyed call and exchange, then the station's exchange.
        ASSERT_TRUE(waitUntil([&] {
            return rig.read([](mainForm& f) { return f.logRecord.qsoErr; }) &&
                   rig.player.plays().size() >= heard + static_cast<std::size_t>(call.size()) + 2 &&
                   rig.read([](mainForm& f) { return f.focus; }) == contest::Focus::Box3;
        }));
        waitUntil([] { return false; }, std::chrono::milliseconds(waits[i]));
        rig.type(rig.read([](mainForm& f) { return f.worked.item1; }));
        rig.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] {
            return rig.read([](mainForm& f) { return f.logRecord.contacts.size(); }) == i + 1u;
        })) << i;
        rig.win().windowStateChanged();
    }
    const auto delays = rig.read([](mainForm& f) {
        return std::vector<int>{f.logRecord.contacts[0].enterDelayMs, f.logRecord.contacts[1].enterDelayMs};
    });
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(delays[i], waits[i]) << i;
        EXPECT_LT(delays[i], waits[i] + 400) << i;
    }
    const double mean = (delays[0] + delays[1]) / 2.0;
    rig.key(Qt::Key_F3);
    ASSERT_NE(stats(), nullptr);
    EXPECT_EQ(stats()->enterDelay->text(),
              QStringLiteral("Среднее время до Enter: %1 с").arg(mean / 1000.0, 0, 'f', 1));
}

TEST_F(Statistics, SaysWhichSettingToEnterInsteadOfAScore) {
    rig.key(Qt::Key_F3);
    ASSERT_NE(stats(), nullptr);
    logContact(5, QStringLiteral("UA3ABC"), QStringLiteral("001"),
               QStringLiteral("001")); // RAEM, no coordinates
    EXPECT_TRUE(stats()->scoreNote->isVisibleTo(stats()));
    EXPECT_EQ(stats()->scoreNote->text(),
              QStringLiteral("Для счёта введите «Координаты» в меню «Установки»"));
    EXPECT_EQ(stats()->claimed->text(), QStringLiteral("Заявленный счёт: —"));
}

TEST_F(Statistics, EveryControlHasAnAccessibleName) {
    rig.key(Qt::Key_F3);
    ASSERT_NE(stats(), nullptr);
    logContact(2, QStringLiteral("UA3ABC"), QStringLiteral("015"), QStringLiteral("15"));
    EXPECT_FALSE(stats()->accessibleName().isEmpty());
    for (QWidget* w : stats()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QTableWidget*>(w) ||
            qobject_cast<QChartView*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty())
                << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
}

// The pile-up's callers who gave up waiting are counted only once pile-ups have been on; then the
// count stays in the window for the session, with pile-ups turned off again too.
TEST_F(Statistics, CountsTheCallersWhoGaveUpOnlyOncePileUpsHaveBeenOn) {
    rig.key(Qt::Key_F3);
    ASSERT_NE(stats(), nullptr);
    logContact(2, QStringLiteral("UA3ABC"), QStringLiteral("015"), QStringLiteral("15"));
    EXPECT_FALSE(stats()->gaveUp->isVisibleTo(stats()));
    EXPECT_TRUE(stats()->gaveUp->text().isEmpty());
    EXPECT_FALSE(rig.win().statistics().input().callersGaveUp.has_value());

    rig.form().setPileUp(true, 3);
    rig.win().windowStateChanged();
    EXPECT_TRUE(stats()->gaveUp->isVisibleTo(stats()));
    EXPECT_EQ(stats()->gaveUp->text(), QStringLiteral("Не дождались ответа в пайлапе: 0"));

    const struct {
        bool pileUpsOn;
        int gaveUp;
    } steps[] = {{true, 2}, {false, 2}, {false, 5}};
    for (const auto& step : steps) {
        rig.form().setPileUp(step.pileUpsOn, 3);
        {
            const auto lock = rig.form().lockForTests();
            rig.form().pile.gaveUp = step.gaveUp;
        }
        rig.win().windowStateChanged();
        const QString shown = QStringLiteral("Не дождались ответа в пайлапе: %1").arg(step.gaveUp);
        EXPECT_EQ(stats()->gaveUp->text(), shown) << step.pileUpsOn;
        EXPECT_TRUE(stats()->gaveUp->isVisibleTo(stats())) << step.pileUpsOn;
        EXPECT_EQ(stats()->gaveUp->accessibleName(), shown);
    }
}

} // namespace
} // namespace window_tests
