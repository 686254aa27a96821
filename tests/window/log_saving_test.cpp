// Saving the log through the real window: the three formats by the dialog's filter, written
// whole through a temporary file; a Cabrillo log without the operator's callsign and a file
// that cannot be written are told and nothing is written.

#include "console/qt/log_saving.h"
#include "console/qt/menus.h"
#include "console/qt/statistics.h"
#include "console/qt/stats_window.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

using dashwin::LogFormat;

class LogSaving : public ::testing::Test {
  protected:
    WindowRig rig;
    QTemporaryDir dir;

    void logContact(const QString& call, const QString& sent, const QString& copy) {
        {
            std::lock_guard lock(rig.form().mtx);
            rig.form().rxCall = call;
            rig.form().txCall = call;
            rig.form().rxWPM = 40;
            rig.form().rxNum_1_Str = sent;
            rig.form().rxNum_1_UBN = copy;
        }
        rig.form()._endQSO();
    }
    void cqm() {
        rig.choose(QStringLiteral("CQmToolStripMenuItem"));
        logContact(QStringLiteral("UA3ABC"), QStringLiteral("015"), QStringLiteral("15"));
        logContact(QStringLiteral("DL1ABC"), QStringLiteral("123"), QStringLiteral("128"));
    }
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    // The log saved as "Сохранить журнал…" saves it, in the format given; the file's text.
    QByteArray save(LogFormat format, const QString& name) {
        EXPECT_TRUE(dashwin::saveLog(dir.filePath(name), format, rig.win().statistics().logFile()).written);
        return read(dir.filePath(name));
    }
    // The frequency typed into the statistics window's field and Enter pressed.
    void typeFrequency(QSpinBox* field, const char* khz) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(khz));
        QTest::keyClick(field, Qt::Key_Return);
    }
};

// The nominal frequency of the saved log: 14.025 MHz until the operator sets another in the
// statistics window; a frequency outside the amateur bands is refused and told. The one set
// lasts while the trainer runs, the window closed and opened again.
TEST_F(LogSaving, TheFrequencySetInTheStatisticsWindowIsTheSavedLogs) {
    ASSERT_TRUE(dir.isValid());
    cqm();
    {
        std::lock_guard lock(rig.form().mtx);
        rig.form().myCall = QStringLiteral("RW3MWM");
    }
    QByteArray text = save(LogFormat::Adif, QStringLiteral("default.adi"));
    EXPECT_EQ(text.count("<FREQ:6>14.025"), 2) << text.toStdString();
    EXPECT_EQ(text.count("<BAND:3>20m"), 2);
    text = save(LogFormat::Cabrillo, QStringLiteral("default.log"));
    EXPECT_EQ(text.count("\r\nQSO: 14025 CW "), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("CATEGORY-BAND: 20M\r\n"));

    rig.key(Qt::Key_F3);
    dashwin::StatsWindow* stats = rig.win().statistics().window();
    ASSERT_NE(stats, nullptr);
    auto* field = stats->findChild<QSpinBox*>(QStringLiteral("frequency"));
    ASSERT_NE(field, nullptr) << "the statistics window has a field for the frequency";
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Частота, кГц"));
    EXPECT_EQ(field->value(), 14025);
    auto* note = stats->findChild<QLabel*>(QStringLiteral("frequencyNote"));
    ASSERT_NE(note, nullptr);

    struct Case {
        const char* typed;
        int kept;
        bool told;
        const char *adifFreq, *adifBand, *cabrilloQso, *cabrilloBand;
    };
    const Case cases[] = {
        {"7012", 7012, false, "<FREQ:5>7.012", "<BAND:3>40m", "\r\nQSO:  7012 CW ", "CATEGORY-BAND: 40M\r\n"},
        {"12000", 7012, true, "<FREQ:5>7.012", "<BAND:3>40m", "\r\nQSO:  7012 CW ", "CATEGORY-BAND: 40M\r\n"},
        {"28030", 28030, false, "<FREQ:6>28.030", "<BAND:3>10m", "\r\nQSO: 28030 CW ",
         "CATEGORY-BAND: 10M\r\n"},
        {"1810", 1810, false, "<FREQ:5>1.810", "<BAND:4>160m", "\r\nQSO:  1810 CW ",
         "CATEGORY-BAND: 160M\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeFrequency(field, c.typed);
        EXPECT_EQ(field->value(), c.kept);
        EXPECT_EQ(note->isVisible(), c.told);
        if (c.told) {
            EXPECT_TRUE(note->text().contains(QStringLiteral("вне любительских диапазонов")));
        }
        text = save(LogFormat::Adif, QStringLiteral("f%1.adi").arg(++n));
        EXPECT_EQ(text.count(c.adifFreq), 2) << text.toStdString();
        EXPECT_EQ(text.count(c.adifBand), 2);
        text = save(LogFormat::Cabrillo, QStringLiteral("f%1.log").arg(n));
        EXPECT_EQ(text.count(c.cabrilloQso), 2) << text.toStdString();
        EXPECT_TRUE(text.contains(c.cabrilloBand));
    }

    // Closed and opened again, the window still holds the last one, and so does the log.
    stats->close();
    rig.key(Qt::Key_F3);
    EXPECT_EQ(field->value(), 1810);
    EXPECT_EQ(rig.win().statistics().logFile().frequencyKhz, 1810.0);
}

TEST_F(LogSaving, EachFormatHoldsTheContactsOfTheLog) {
    ASSERT_TRUE(dir.isValid());
    cqm();
    {
        std::lock_guard lock(rig.form().mtx);
        rig.form().myCall = QStringLiteral("RW3MWM");
    }
    const logbook::LogFile file = rig.win().statistics().logFile();
    ASSERT_EQ(file.log.size(), 2u);

    ASSERT_TRUE(dashwin::saveLog(path("a.adi"), LogFormat::Adif, file).written);
    const QByteArray adif = read(path("a.adi"));
    EXPECT_TRUE(adif.contains("<CALL:6>UA3ABC")) << adif.toStdString();
    EXPECT_TRUE(adif.contains("<CALL:6>DL1ABC"));
    EXPECT_TRUE(adif.contains("<STATION_CALLSIGN:6>RW3MWM"));

    ASSERT_TRUE(dashwin::saveLog(path("a.log"), LogFormat::Cabrillo, file).written);
    const QByteArray cabrillo = read(path("a.log"));
    EXPECT_TRUE(cabrillo.startsWith("START-OF-LOG: 3.0\r\n")) << cabrillo.toStdString();
    EXPECT_EQ(cabrillo.count("QSO:"), 2);

    ASSERT_TRUE(dashwin::saveLog(path("a.csv"), LogFormat::Csv, file).written);
    EXPECT_EQ(read(path("a.csv")).count("\r\n"), 3) << "a header and two contacts";
    // Only the files asked for are there: the temporary files are gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(LogSaving, CabrilloWithoutTheCallsignWritesNothingAndSaysWhy) {
    cqm();
    const dashwin::SaveOutcome o =
        dashwin::saveLog(path("a.log"), LogFormat::Cabrillo, rig.win().statistics().logFile());
    EXPECT_FALSE(o.written);
    EXPECT_TRUE(o.message.contains(QStringLiteral("позывной"))) << o.message.toStdString();
    EXPECT_FALSE(QFile::exists(path("a.log")));
}

TEST_F(LogSaving, AWriteErrorIsToldAndTheOldFileStays) {
    cqm();
    const logbook::LogFile file = rig.win().statistics().logFile();
    const dashwin::SaveOutcome o = dashwin::saveLog(path("no/such/folder/a.adi"), LogFormat::Adif, file);
    EXPECT_FALSE(o.written);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("Журнал не сохранён"))) << o.message.toStdString();
    // A folder in place of the file: nothing replaces it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.adi")));
    EXPECT_FALSE(dashwin::saveLog(path("taken.adi"), LogFormat::Adif, file).written);
    EXPECT_TRUE(QFileInfo(path("taken.adi")).isDir());
}

TEST_F(LogSaving, TheFilterChoosesTheFormatAndTheSuffix) {
    EXPECT_EQ(dashwin::logFilters(),
              (QStringList{QStringLiteral("ADIF (*.adi)"), QStringLiteral("Cabrillo (*.log)"),
                           QStringLiteral("CSV (*.csv)")}));
    EXPECT_EQ(dashwin::formatOfFilter(QStringLiteral("Cabrillo (*.log)")), LogFormat::Cabrillo);
    EXPECT_EQ(dashwin::formatOfFilter(QStringLiteral("CSV (*.csv)")), LogFormat::Csv);
    EXPECT_EQ(dashwin::withSuffix(QStringLiteral("/tmp/x"), LogFormat::Csv), QStringLiteral("/tmp/x.csv"));
    EXPECT_EQ(dashwin::withSuffix(QStringLiteral("/tmp/x.txt"), LogFormat::Csv),
              QStringLiteral("/tmp/x.txt"));
}

// The menu item through its dialog: Cabrillo picked without a callsign brings the message box.
TEST_F(LogSaving, TheMenuItemsDialogTellsARefusalInAMessageBox) {
    cqm();
    QAction* item = rig.win().menus().item(QStringLiteral("сохранитьЖурналToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Сохранить журнал…"));
    QString told;
    bool dialogSeen = false;
    // The dialog and the message box are modal: a timer acts in them as the operator would.
    QTimer act;
    act.setInterval(20);
    QObject::connect(&act, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* d = qobject_cast<QFileDialog*>(w); d && !dialogSeen) {
                dialogSeen = true;
                d->selectNameFilter(QStringLiteral("Cabrillo (*.log)"));
                d->selectFile(path("run"));
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                told = box->text();
                box->accept();
            }
        }
    });
    act.start();
    item->trigger();
    act.stop();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(told.contains(QStringLiteral("позывной"))) << told.toStdString();
    EXPECT_FALSE(QFile::exists(path("run.log")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace window_tests
