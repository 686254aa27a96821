// "Экспорт истории в CSV…" in the history window: written on a thread of its own while the
// window goes on, with a progress dialog; whole or not at all on a full disk, and told; under
// exactly the name typed, quotes and all.

#include "history/history_csv.h"
#include "history/store.h"
#include "support/tiny_disk.h"
#include "window/history_window.h"
#include "window/log_saving.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// Gives each test a store of its own with two sessions of 30 contacts, 60 in all, and a window
// already showing them.
class HistoryExport : public ::testing::Test {
  protected:
    HistoryExport() {
        history::Store s(store);
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(s.open(true)) << s.error().toStdString();
        for (int i = 0; i < 2; ++i) {
            history::Session session;
            session.startedUtc = session.endedUtc = QDateTime(QDate(2026, 11, 1), QTime(18 + i, 0), Qt::UTC);
            session.mode = 2;
            session.modeName = QStringLiteral("CQ - M");
            const long long id = s.addSession(session);
            for (int n = 1; n <= 30; ++n) {
                history::Contact c;
                c.contact.number = n;
                c.contact.loggedUtc = session.startedUtc.addSecs(n);
                // The remainder makes calls repeat: contacts 1, 11 and 21 are all DL1ABC, and each
                // call comes three times in a session.
                c.contact.callSent = c.contact.callCopied = QStringLiteral("DL%1ABC").arg(n % 10);
                c.cells = QStringList{QString::number(n)};
                history::Summary sum;
                // The summary is a running total, so after the last contact the session holds 30.
                sum.qsos = n;
                EXPECT_TRUE(s.addContact(id, c, c.contact.loggedUtc, sum));
            }
        }
        // The window was constructed as a member, before this body filled the store, so it has to
        // read it now.
        window.refresh();
    }
    // The marker text keeps a file that cannot be opened from comparing equal to an empty one.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    // The expected bytes, made from the store by historyCsv() directly. Comparing with them checks
    // that the export wrote everything, not that the CSV format itself is right.
    QByteArray whole() {
        history::Store s(store);
        EXPECT_TRUE(s.open(false));
        std::vector<long long> ids;
        const std::vector<history::Session> sessions = s.sessions();
        for (const history::Session& x : sessions)
            ids.push_back(x.id);
        return history::historyCsv(sessions, s.contactsOf(ids));
    }

    // The order of these three matters: the store's path needs the folder and the window needs the
    // path. Destruction runs backwards, so the window is gone before the folder is removed.
    QTemporaryDir dir;
    QString store = dir.filePath(QStringLiteral("history.sqlite"));
    dashwin::HistoryWindow window{nullptr, dashwin::Scale(1.0), store};
};

TEST_F(HistoryExport, RunsOnAThreadOfItsOwnWithAProgressDialog) {
    const QString path = dir.filePath(QStringLiteral("all.csv"));
    QSignalSpy finished(&window, &dashwin::HistoryWindow::exportFinished);
    window.startExport(path);
    // startExport has returned to the window's events: the export goes on meanwhile.
    EXPECT_TRUE(window.exporting());
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("historyExportProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->maximum(), 60) << "the contacts the sessions hold";
    EXPECT_FALSE(progress->accessibleName().isEmpty());
    // Asked for while the first export is still running, this one must be dropped: one signal
    // comes in all, and second.csv never appears.
    window.startExport(dir.filePath(QStringLiteral("second.csv"))); // one export at a time
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(finished.size(), 1);
    // The signal's first argument is the error text, empty on success.
    EXPECT_EQ(finished[0][0].toString(), QString());
    EXPECT_FALSE(window.exporting());
    EXPECT_EQ(read(path), whole());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("second.csv"))));
}

TEST_F(HistoryExport, OnAFullDiskTheOldFileStaysAndItIsTold) {
    testing_support::TinyDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString path = disk.path(QStringLiteral("history.csv"));
    {
        // The block closes the file, so the old text is written out before the disk is filled.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old export");
    }
    disk.fill();
    // Returns what went wrong as text for the operator; success would give an empty string.
    const QString why = window.exportCsv(path);
    EXPECT_TRUE(why.startsWith(QStringLiteral("История не сохранена"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("на диске нет места"))) << why.toStdString();
    EXPECT_EQ(read(path), "old export");
}

// The button's dialog takes the name as typed, quotes included, and an error is told in a box.
TEST_F(HistoryExport, TheButtonSavesUnderTheNameTypedQuotesAndAll) {
    const QString name = QStringLiteral("история \"все\".csv");
    // The timer drives the dialog, so the test works whether or not click() below returns before
    // the dialog closes.
    bool seen = false;
    QTimer act;
    act.setInterval(20);
    QObject::connect(&act, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<dashwin::SaveDialog*>(w);
            // seen limits the handler to a single pass, as the timer goes on firing until the
            // export has finished.
            if (!d || !d->isVisible() || seen) continue;
            seen = true;
            EXPECT_EQ(d->objectName(), QStringLiteral("historyExportDialog"));
            d->setDirectory(dir.path());
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(name);
            // Called by name because QFileDialog keeps accept() protected, and queued so that it
            // runs after this handler has returned.
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        }
    });
    act.start();
    QSignalSpy finished(&window, &dashwin::HistoryWindow::exportFinished);
    window.exportAll->click();
    ASSERT_TRUE(finished.wait(20000));
    act.stop();
    EXPECT_TRUE(seen);
    // Reading by the typed name shows that the quotes reached the file name unchanged.
    EXPECT_EQ(read(dir.filePath(name)), whole());
}

} // namespace
} // namespace window_tests
