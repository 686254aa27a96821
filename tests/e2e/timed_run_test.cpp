// A timed run on the real program, worked by ear: "Режим" › "Тур…" with a length of one minute
// typed into the dialog, contacts worked as they come until the run ends by itself and nobody
// new calls, then "Файл" › "Сохранить журнал…" writes an ADIF file with the contacts of the log,
// and F1 starts the run again.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace e2e {
namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(TimedRun, AOneMinuteRunEndsByItselfAndItsSavedAdifListsTheLog) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    TempDir dir;

    // "Режим" › "Тур…"; the dialog's own length takes the keys.
    ASSERT_TRUE(rig.chooseMenuItem("турToolStripMenuItem"));
    rig.program().type("1");
    rig.program().key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const auto begun = std::chrono::steady_clock::now();
    std::vector<Transmission> heard = rig.press("F1"); // the run begins with this CQ
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    std::string call = heard[1].text;
    int worked = 0;
    bool over = false;
    while (worked < 40) {
        heard = rig.typeAndPress(lower(call), "Return");
        ASSERT_EQ(heard.size(), 2u) << describe(heard);
        ASSERT_EQ(heard[1].text, "R 5NN") << "the call was heard as " << call << ": " << describe(heard);
        heard = rig.press("Return", 1500);
        ++worked;
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(squeeze(heard[0].text), "TU") << describe(heard);
        if (heard.size() == 1) {
            over = true; // nobody new called after the TU
            break;
        }
        call = heard[1].text;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    ASSERT_TRUE(over) << worked << " contacts and the run goes on";
    EXPECT_GE(seconds, 60.0) << "the run ended before its minute";
    EXPECT_GE(worked, 2);

    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(worked));

    // "Файл" › "Сохранить журнал…": the dialog's file name takes the path, and its first filter
    // is ADIF.
    const std::string path = dir.file("run.adi");
    ASSERT_TRUE(rig.chooseMenuItem("сохранитьЖурналToolStripMenuItem"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    rig.program().type(path);
    rig.program().key("Return");
    ASSERT_TRUE(waitForFile(path, std::chrono::seconds(10))) << rig.program().stderrText();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string adif = readFile(path);
    EXPECT_NE(adif.find("<ADIF_VER:5>3.1."), std::string::npos) << adif;
    std::size_t records = 0;
    for (std::size_t at = adif.find("<EOR>"); at != std::string::npos; at = adif.find("<EOR>", at + 1))
        ++records;
    EXPECT_EQ(records, rows.size()) << adif;
    for (const auto& row : rows) {
        const std::string field = "<CALL:" + std::to_string(row[2].size()) + ">" + row[2];
        EXPECT_NE(adif.find(field), std::string::npos) << field << " in\n" << adif;
    }

    // With the run's log saved, F1 starts the run again at once, on a fresh log: a station
    // answers its CQ, and its contact is the new log's first.
    heard = rig.press("F1");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    EXPECT_EQ(heard[0].party, Party::Operator);
    EXPECT_EQ(heard[1].party, Party::Station);
    heard = rig.typeAndPress(lower(heard[1].text), "Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    rig.press("Return", 1500);
    const std::vector<std::vector<std::string>> again = rig.logRows();
    ASSERT_EQ(again.size(), rows.size() + 1);
    EXPECT_EQ(again.back()[0], "001");
}

} // namespace
} // namespace e2e
