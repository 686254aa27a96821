// Whole contacts worked from the keyboard through the real window, as an operator works them:
// F1, copy the call, Enter, copy the exchange, Enter; the log row appears in the list.

#include "support/morse_decoder.h"
#include "window/entry_fields.h"
#include "window/key_entry.h"
#include "window/log_list.h"
#include "window/log_panel.h"
#include "window_rig.h"

#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

using contest::Focus;

class Contact : public ::testing::Test {
  protected:
    WindowRig rig;
    dashwin::LogList* log = rig.win().logPanel().listView;

    bool confirmed() {
        return rig.read([](mainForm& f) { return f.logRecord.qsoErr; });
    }
    bool focusIs(Focus f) {
        return rig.read([](mainForm& m) { return m.focus; }) == f &&
               QApplication::focusWidget() == rig.win().entryFields().field(f);
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < log->columnCount(); ++c)
            cells << (log->item(r, c) ? log->item(r, c)->text() : QString());
        return cells;
    }
    // F1 from the callsign field; returns the station that answers.
    QString callCq() {
        rig.key(Qt::Key_F1);
        EXPECT_TRUE(waitUntil([this] { return !rig.workedCall().isNull(); }));
        return rig.workedCall();
    }
    // The copied call goes out; the station confirms it with its exchange.
    void sendCall(const QString& call) {
        rig.type(call);
        rig.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return confirmed(); })) << call.toStdString();
    }
    void closeWithEnterAndWaitForRow(int rows) {
        rig.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return log->rowCount() == rows; }));
    }
};

TEST_F(Contact, WarmUpContactIsLoggedWithTheReportsAndTheFirstStripe) {
    const QString call = callCq();
    ASSERT_FALSE(call.isEmpty());
    sendCall(call);
    EXPECT_TRUE(focusIs(Focus::Call)); // the warm-up copies nothing: the focus stays
    closeWithEnterAndWaitForRow(1);
    const QStringList cells = row(0);
    EXPECT_EQ(cells[0], QStringLiteral("001"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d : \\d\\d$")).match(cells[1]).hasMatch())
        << cells[1].toStdString();
    EXPECT_EQ(cells[2], call);
    EXPECT_EQ(cells.mid(3, 2), (QStringList{"599", "599"}));
    EXPECT_EQ(log->item(0, 0)->background().color(), QColor(200, 210, 255));
    // The next station is drawn at once, without another CQ, and the serial number moves on.
    EXPECT_FALSE(rig.workedCall().isNull());
    EXPECT_FALSE(confirmed());
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txNum_1; }), 2);

    // What was heard: the general call, the station, the operator's keyed call.
    const auto plays = rig.player.plays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(support::decodeMorse(plays.front().samples), QStringLiteral("WSEM"));
}

TEST_F(Contact, CqMContactCopiesTheSerialNumberInTheSecondField) {
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    EXPECT_EQ(log->horizontalHeaderItem(4)->text(), QStringLiteral("Num"));
    const QString call = callCq();
    sendCall(call);
    ASSERT_TRUE(waitUntil([&] { return focusIs(Focus::Box3); }));
    const QString number = rig.read([](mainForm& f) { return f.worked.item1; });
    rig.type(QString::number(number.toInt())); // leading zeros may be left out
    closeWithEnterAndWaitForRow(1);
    const QStringList cells = row(0);
    EXPECT_EQ(cells[2], call);
    EXPECT_EQ(cells.mid(3, 3), (QStringList{"599", number, "+"}));
    EXPECT_EQ(rig.field("textBox3")->text(), QString());
}

TEST_F(Contact, CwtContactCopiesNameAndNumberAndMarksAWrongCopy) {
    rig.choose(QStringLiteral("cWTМиниТестToolStripMenuItem"));
    EXPECT_EQ(log->horizontalHeaderItem(3)->text(), QStringLiteral("Nаме"));
    const QString call = callCq();
    sendCall(call);
    ASSERT_TRUE(waitUntil([&] { return focusIs(Focus::Box2); }));
    const QString name = rig.read([](mainForm& f) { return f.worked.item1; });
    rig.type(name);
    rig.key(Qt::Key_Space);
    ASSERT_TRUE(focusIs(Focus::Box3));
    rig.type(QStringLiteral("X9"));
    const QString number = rig.read([](mainForm& f) { return f.worked.item2; });
    closeWithEnterAndWaitForRow(1);
    const QStringList cells = row(0);
    EXPECT_EQ(cells.mid(2, 5), (QStringList{call, name, "+", number, number == "X9" ? "+" : "X9"}));
}

TEST_F(Contact, AWrongCallIsAnsweredWithDeAndTheCallCanBeCorrected) {
    const QString call = callCq();
    rig.type(call + QStringLiteral("X"));
    rig.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        return rig.read([](mainForm& f) { return f.ownSending.txCall; }) == call + QStringLiteral("X") &&
               rig.player.plays().size() >= 4;
    }));
    EXPECT_FALSE(confirmed());
    rig.key(Qt::Key_Backspace);
    sendCall(QString());
    closeWithEnterAndWaitForRow(1);
    EXPECT_EQ(row(0)[2], call);
}

} // namespace
} // namespace window_tests
