// The training history on the real program, with a data folder of the test's own: killed
// (SIGKILL) right after a contact is logged, the store opened again holds that contact; never
// turned on, the program makes nothing in the data folder.

#include "history/recorder.h"
#include "history/store.h"
#include "trainer_rig.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace e2e {
namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Works one contact by ear and gives the station's call; the row is in the window on return.
void workOneContact(TrainerRig& rig, std::string& call) {
    // The operator at 400 Hz, below every station, so that the two sides are told apart.
    rig.chooseTone400();
    std::vector<Transmission> heard = rig.press("F1");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    call = heard[1].text;
    heard = rig.typeAndPress(lower(call), "Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    ASSERT_EQ(heard[1].text, "R 5NN") << "the call was heard as " << call << ": " << describe(heard);
    rig.program().key("Return"); // TU, and the row is logged
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.logRows().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(rig.logRows().size(), 1u);
}

TEST(HistoryByEar, KilledRightAfterAContactTheStoreHoldsIt) {
    TempDir data;
    // The program's data folder, as the desktop gives it: XDG_DATA_HOME/Dashwell.
    const QString folder = QDir(QString::fromStdString(data.path())).filePath(QStringLiteral("Dashwell"));
    {
        history::Recorder opted(folder); // the operator turned history on in an earlier run
        ASSERT_TRUE(opted.turnOn());
    }
    ProgramOptions options;
    options.env["XDG_DATA_HOME"] = data.path();
    TrainerRig rig(options);
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    std::string call;
    ASSERT_NO_FATAL_FAILURE(workOneContact(rig, call)) << rig.program().stderrText();
    // The row is in the window: the program goes at once, with no chance to tidy up.
    ASSERT_EQ(kill(rig.program().pid(), SIGKILL), 0);
    int status = 0;
    ASSERT_TRUE(rig.program().waitExit(10000, &status));
    ASSERT_TRUE(WIFSIGNALED(status));

    history::Store store(QDir(folder).filePath(history::Store::fileName()));
    ASSERT_TRUE(store.open(false)) << store.error().toStdString();
    EXPECT_TRUE(store.integrityOk());
    const std::vector<history::Session> sessions = store.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const std::vector<history::Contact> contacts = store.contacts(sessions[0].id);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].contact.callSent.toStdString(), call);
    EXPECT_TRUE(contacts[0].contact.callRight());
    EXPECT_EQ(sessions[0].summary.qsos, 1);
}

TEST(HistoryByEar, NeverTurnedOnTheProgramMakesNothingInTheDataFolder) {
    TempDir data;
    ProgramOptions options;
    options.env["XDG_DATA_HOME"] = data.path();
    options.env["HOME"] = data.path();
    TrainerRig rig(options);
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    std::string call;
    ASSERT_NO_FATAL_FAILURE(workOneContact(rig, call)) << rig.program().stderrText();
    rig.program().closeWindow();
    int status = 0;
    ASSERT_TRUE(rig.program().waitExit(20000, &status));
    std::vector<std::string> made;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.path()))
        made.push_back(e.path().string());
    EXPECT_TRUE(made.empty()) << made.front();
}

} // namespace
} // namespace e2e
