// A logged contact reaches the history the moment it is logged: in the store when _endQSO
// returns, told with the lock let go, with what its session was trained with.

#include "history/recorder.h"
#include "support/form_rig.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps what it is told, and whether the trainer's lock was free while it was told.
class ListeningHistory : public contest::HistoryPort {
  public:
    // Takes a reference to the caller's pointer because the port must exist before the form built
    // with it. The pointer is still null at that moment, so no contact may be logged until it is
    // set.
    explicit ListeningHistory(mainForm*& form) : form_(form) {}
    void contactLogged(const contest::LoggedContact& c) override {
        // A try does not wait: a lock that cannot be had is recorded as false instead of stalling
        // the call.
        std::unique_lock lock = form_->lockForTests(std::try_to_lock);
        lockFree.push_back(lock.owns_lock());
        told.push_back(c);
    }
    std::vector<contest::LoggedContact> told;
    std::vector<bool> lockFree;

  private:
    mainForm*& form_;
};

// Puts the form in the state of a contact copied without error: the call sent equals the
// station's, and the copied number equals the one given. The lock is released on return, before
// the caller runs _endQSO.
void stationCopied(mainForm& f, const char* call, const char* number) {
    const auto lock = f.lockForTests();
    f.worked.call = QString::fromLatin1(call);
    f.ownSending.txCall = f.worked.call;
    f.worked.dotMs = 40;
    f.worked.pitchHz = 720;
    f.worked.volume = 21000;
    f.worked.item1 = QString::fromLatin1(number);
    f.worked.item1IsSerial = true;
    f.worked.item1Copied = QString::fromLatin1(number);
}

} // namespace

TEST(HistoryPort, ToldOfEachContactWithTheLockLetGo) {
    testing_support::FormRig rig;
    mainForm* form = nullptr;
    ListeningHistory history(form);
    contest::Ports ports = rig.ports();
    ports.history = &history;
    rig.form = std::make_unique<mainForm>(ports);
    // Filled in only now; the port sees it through its reference.
    form = rig.form.get();
    mainForm& f = *form;
    f.CQmToolStripMenuItem_Click();
    {
        const auto lock = f.lockForTests();
        f.ownStation.myRDA = QStringLiteral("MA07");
        f.ownSending.txFreq = 650;
    }
    stationCopied(f, "DL1ABC", "007");
    f._endQSO();
    stationCopied(f, "OK2XY", "012");
    f._endQSO();

    ASSERT_EQ(history.told.size(), 2u);
    EXPECT_EQ(history.lockFree, (std::vector<bool>{true, true}));
    const contest::LoggedContact& second = history.told[1];
    // The index counts from 0 and the contact number from 1, so the second contact has 1 and 2.
    EXPECT_EQ(history.told[0].logIndex, 0u);
    EXPECT_EQ(second.logIndex, 1u);
    EXPECT_EQ(second.contact.callSent, "OK2XY");
    EXPECT_EQ(second.contact.number, 2);
    const auto lock = f.lockForTests();
    EXPECT_EQ(second.cells, f.listView.rows[1].cells);
    EXPECT_EQ(second.mode, 2);
    EXPECT_EQ(second.modeName, "CQ - M");
    EXPECT_EQ(second.level, "Любитель");
    EXPECT_EQ(second.rxSpeed, "Случайная 25 - 35");
    // Station pitch 720, volume 21000 and own pitch 650 all differ, so a swapped field shows.
    EXPECT_EQ(second.pitchHz, 720);
    EXPECT_EQ(second.strength, 21000);
    EXPECT_EQ(second.txPitchHz, 650);
    EXPECT_EQ(second.myRDA, "MA07");
}

TEST(HistoryPort, AContactIsInTheStoreWhenEndQsoReturns) {
    QTemporaryDir data;
    history::Recorder recorder(data.filePath(QStringLiteral("dashwell")));
    ASSERT_TRUE(recorder.turnOn());
    testing_support::FormRig rig;
    contest::Ports ports = rig.ports();
    ports.history = &recorder;
    rig.form = std::make_unique<mainForm>(ports);
    mainForm& f = *rig.form;
    f.CQmToolStripMenuItem_Click();
    stationCopied(f, "DL1ABC", "007");
    f._endQSO();

    // A second store opened on the same path while the recorder is still alive: the contact must
    // be readable there already, not just held by the recorder.
    history::Store reader(recorder.path());
    ASSERT_TRUE(reader.open(false));
    const std::vector<history::Session> sessions = reader.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const std::vector<history::Contact> contacts = reader.contacts(sessions[0].id);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].contact.callSent, "DL1ABC");
    // The copy is kept as text, so the leading zeros of 007 survive.
    EXPECT_EQ(contacts[0].contact.item1Copied, "007");
    EXPECT_EQ(contacts[0].pitchHz, 720);
    const auto lock = f.lockForTests();
    EXPECT_EQ(contacts[0].cells, f.listView.rows[0].cells);
}
