// Saving the log through the real window: the three formats by the dialog's filter, written
// whole through a temporary file; a Cabrillo log without the operator's callsign and a file
// that cannot be written are told and nothing is written.

#include "support/tiny_disk.h"
#include "window/log_saving.h"
#include "window/menus.h"
#include "window/statistics.h"
#include "window/stats_window.h"
#include "window_rig.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace window_tests {
namespace {

using dashwin::LogFormat;

class LogSaving : public ::testing::Test {
  protected:
    WindowRig rig;
    QTemporaryDir dir;

    void logContact(const QString& call, const QString& sent, const QString& copy) {
        {
            const auto lock = rig.form().lockForTests();
            rig.form().worked.call = call;
            rig.form().ownSending.txCall = call;
            rig.form().worked.dotMs = 40;
            rig.form().worked.item1 = sent;
            rig.form().worked.item1Copied = copy;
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
        const auto lock = rig.form().lockForTests();
        rig.form().ownStation.myCall = QStringLiteral("RW3MWM");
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
        const auto lock = rig.form().lockForTests();
        rig.form().ownStation.myCall = QStringLiteral("RW3MWM");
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

// A full disk: the save is refused and told, the old log stays whole in each format, and no
// new file is left at 0 bytes.
TEST_F(LogSaving, OnAFullDiskTheOldLogStaysAndTheOperatorIsTold) {
    testing_support::TinyDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    cqm();
    {
        const auto lock = rig.form().lockForTests();
        rig.form().ownStation.myCall = QStringLiteral("RW3MWM");
    }
    logbook::LogFile file = rig.win().statistics().logFile();
    const QString old = disk.path(QStringLiteral("run.adi"));
    ASSERT_TRUE(dashwin::saveLog(old, LogFormat::Adif, file).written);
    const QByteArray before = read(old);
    ASSERT_FALSE(before.isEmpty());
    disk.fill();
    for (int i = 0; i < 50; ++i)
        file.log.push_back(file.log.front()); // more than the old file held
    for (LogFormat format : {LogFormat::Adif, LogFormat::Cabrillo, LogFormat::Csv}) {
        for (const char* name : {"run.adi", "new.log"}) {
            SCOPED_TRACE(name);
            const dashwin::SaveOutcome o =
                dashwin::saveLog(disk.path(QString::fromLatin1(name)), format, file);
            EXPECT_FALSE(o.written);
            EXPECT_TRUE(o.message.startsWith(QStringLiteral("Журнал не сохранён")))
                << o.message.toStdString();
            EXPECT_TRUE(o.message.contains(QStringLiteral("на диске нет места"))) << o.message.toStdString();
        }
    }
    EXPECT_EQ(read(old), before);
    EXPECT_FALSE(QFile::exists(disk.path(QStringLiteral("new.log"))));
}

// The name's extension, when it names a format, decides it over the filter; any other name is
// written in the filter's format, with the filter's suffix when it has none.
TEST_F(LogSaving, TheNamesExtensionChoosesTheFormatElseTheFilter) {
    const QStringList filters = dashwin::logFilters();
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(dashwin::formatOfFilter(filters[0]), LogFormat::Adif);
    EXPECT_EQ(dashwin::formatOfFilter(filters[1]), LogFormat::Cabrillo);
    EXPECT_EQ(dashwin::formatOfFilter(filters[2]), LogFormat::Csv);
    EXPECT_TRUE(filters[0].contains(QStringLiteral("*.adif")));
    EXPECT_TRUE(filters[1].contains(QStringLiteral("*.cbr")));

    struct Case {
        const char* typed;
        LogFormat filter;
        const char* path;
        LogFormat written;
        bool told;
    };
    const Case cases[] = {
        {"run.log", LogFormat::Adif, "run.log", LogFormat::Cabrillo, true},
        {"run.LOG", LogFormat::Csv, "run.LOG", LogFormat::Cabrillo, true},
        {"run.cbr", LogFormat::Adif, "run.cbr", LogFormat::Cabrillo, true},
        {"run.adif", LogFormat::Cabrillo, "run.adif", LogFormat::Adif, true},
        {"run.adi", LogFormat::Csv, "run.adi", LogFormat::Adif, true},
        {"run.csv", LogFormat::Adif, "run.csv", LogFormat::Csv, true},
        {"run.log", LogFormat::Cabrillo, "run.log", LogFormat::Cabrillo, false},
        {"run", LogFormat::Cabrillo, "run.log", LogFormat::Cabrillo, false},
        {"run", LogFormat::Csv, "run.csv", LogFormat::Csv, false},
        {"run.txt", LogFormat::Csv, "run.txt", LogFormat::Csv, false},
        {"run.txt", LogFormat::Adif, "run.txt", LogFormat::Adif, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString path =
            dashwin::withSuffix(QStringLiteral("/tmp/") + QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(path, QStringLiteral("/tmp/") + QString::fromUtf8(c.path));
        EXPECT_EQ(dashwin::formatToWrite(path, c.filter), c.written);
        const QString note = dashwin::formatNote(QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(!note.isEmpty(), c.told) << note.toStdString();
        if (c.told) {
            EXPECT_TRUE(note.contains(dashwin::formatName(c.written))) << note.toStdString();
        }
    }
}

// Drives the save dialog as the operator would: the filter picked, the name typed into the
// dialog's own name field, then what check() sees in the dialog, then Save.
struct DialogRun {
    DialogRun(QString f, QString l, QString t)
        : folder(std::move(f)), filter(std::move(l)), typed(std::move(t)) {}
    QString folder, filter, typed;
    std::function<void(dashwin::SaveDialog*)> check = [](dashwin::SaveDialog*) {};
    bool seen = false;
    QStringList told;                                     // the message boxes' texts
    QMessageBox::StandardButton answer = QMessageBox::Ok; // pressed in each box, when it has it
};

void runSaveDialog(QAction* item, DialogRun& run) {
    QTimer act;
    act.setInterval(20);
    QObject::connect(&act, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            auto* d = qobject_cast<dashwin::SaveDialog*>(w);
            if (QWidget* modal = QApplication::activeModalWidget();
                d && run.seen && !run.told.isEmpty() && modal && !modal->inherits("QMessageBox")) {
                d->reject(); // the dialog left open after "No": the operator gives up
            } else if (d && !run.seen) {
                run.seen = true;
                d->setDirectory(run.folder);
                d->selectNameFilter(run.filter);
                emit d->filterSelected(run.filter);
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->clear();
                name->insert(run.typed); // as typed (QTest types Latin-1 only)
                run.check(d);
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                run.told << box->text();
                if (QAbstractButton* b = box->button(run.answer))
                    b->click();
                else
                    box->accept();
            }
        }
    });
    act.start();
    item->trigger();
    act.stop();
}

// "run.log" typed with the ADIF filter: the dialog says beforehand that it will be Cabrillo,
// and it is.
TEST_F(LogSaving, TheDialogSaysBeforehandThatTheExtensionDecides) {
    cqm();
    {
        const auto lock = rig.form().lockForTests();
        rig.form().ownStation.myCall = QStringLiteral("RW3MWM");
    }
    DialogRun run{dir.path(), dashwin::logFilters()[0], QStringLiteral("run.log")};
    QString note;
    run.check = [&](dashwin::SaveDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("saveLogDialog"));
        EXPECT_TRUE(d->note()->isVisibleTo(d));
        note = d->note()->text();
    };
    runSaveDialog(rig.win().menus().item(QStringLiteral("сохранитьЖурналToolStripMenuItem")), run);
    EXPECT_TRUE(run.seen);
    EXPECT_TRUE(note.contains(QStringLiteral("Cabrillo"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("ADIF"))) << note.toStdString();
    EXPECT_TRUE(run.told.isEmpty()) << run.told.join(QChar('\n')).toStdString();
    EXPECT_TRUE(read(path("run.log")).startsWith("START-OF-LOG: 3.0\r\n"))
        << read(path("run.log")).toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("run.log")});
}

// A name with double quotes is saved under exactly that name, not the quoted part alone; an
// existing file of that name is replaced only when the operator agrees.
TEST_F(LogSaving, ANameWithQuotesIsSavedUnderExactlyThatName) {
    cqm();
    const QString name = QStringLiteral("журнал \"тест\"");
    const QString file = dir.filePath(name + QStringLiteral(".csv"));
    QAction* item = rig.win().menus().item(QStringLiteral("сохранитьЖурналToolStripMenuItem"));
    DialogRun first{dir.path(), dashwin::logFilters()[2], name};
    runSaveDialog(item, first);
    EXPECT_TRUE(first.seen);
    EXPECT_TRUE(first.told.isEmpty()) << first.told.join(QChar('\n')).toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name + QStringLiteral(".csv")});
    EXPECT_TRUE(read(file).startsWith("Num,Time,Call,")) << read(file).toStdString();

    struct Answer {
        QMessageBox::StandardButton button;
        bool replaced;
    };
    for (const Answer& a : {Answer{QMessageBox::No, false}, Answer{QMessageBox::Yes, true}}) {
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        DialogRun again{dir.path(), dashwin::logFilters()[2], name + QStringLiteral(".csv")};
        again.answer = a.button;
        runSaveDialog(item, again);
        ASSERT_EQ(again.told.size(), 1);
        EXPECT_TRUE(again.told[0].contains(name)) << again.told[0].toStdString();
        EXPECT_EQ(read(file) != "old", a.replaced);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name + QStringLiteral(".csv")});
    }
}

// A CWT Cabrillo log: the dialog asks for the name and number the operator sends, and the QSO
// lines hold them; cancelled, nothing is written. The answer is kept for the next save.
TEST_F(LogSaving, ACwtCabrilloLogAsksForTheNameAndNumberSent) {
    rig.choose(QStringLiteral("cWTМиниТестToolStripMenuItem"));
    logContact(QStringLiteral("K1AR"), QString(), QString());
    {
        const auto lock = rig.form().lockForTests();
        rig.form().ownStation.myCall = QStringLiteral("RW3MWM");
    }
    QAction* item = rig.win().menus().item(QStringLiteral("сохранитьЖурналToolStripMenuItem"));
    struct Case {
        const char* file;
        bool give;
        bool asked;
    };
    for (const Case& c :
         {Case{"cancel.log", false, true}, Case{"cwt.log", true, true}, Case{"again.log", false, false}}) {
        SCOPED_TRACE(c.file);
        bool asked = false;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QStringLiteral("cwtExchangeDialog")) return;
            asked = true;
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("cwtName"));
            auto* number = d->findChild<QLineEdit*>(QStringLiteral("cwtNumber"));
            ASSERT_TRUE(name && number);
            EXPECT_FALSE(name->accessibleName().isEmpty());
            if (!c.give) {
                d->reject();
                return;
            }
            name->setText(QStringLiteral("ivan"));
            number->setText(QStringLiteral("ua"));
            d->accept();
        });
        answer.start();
        DialogRun run{dir.path(), dashwin::logFilters()[1], QString::fromLatin1(c.file)};
        runSaveDialog(item, run);
        answer.stop();
        EXPECT_EQ(asked, c.asked);
        const QByteArray text = read(path(c.file));
        if (QByteArray(c.file) == "cancel.log") {
            EXPECT_FALSE(QFile::exists(path(c.file)));
            continue;
        }
        EXPECT_TRUE(text.contains("CONTEST: CW-OPS\r\n")) << text.toStdString();
        EXPECT_TRUE(QString::fromUtf8(text).contains(
            QRegularExpression(QStringLiteral("QSO: 14025 CW \\S+ \\d{4} RW3MWM +IVAN +UA +K1AR "))))
            << text.toStdString();
    }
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
                d->selectNameFilter(dashwin::logFilters()[1]);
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
