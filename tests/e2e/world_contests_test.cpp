// The world's contests on the real program, worked by ear: the operator's call typed into
// "Установки" › "Позывной", the contest chosen from "Режим" (after the separator), one contact,
// and the station's exchange heard checked against the data of hamradio-files; the log row and
// the ADIF and Cabrillo files saved through "Файл" › "Сохранить журнал…" carry it.

#include "trainer_rig.h"

#include "pileup/real_calls.h"
#include "pileup/world_calls.h"
#include "score/country_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

namespace e2e {
namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string lastWord(const std::string& s) {
    return s.substr(s.find_last_of(' ') + 1);
}

enum class Item { CqZone, Serial, ItuZone, Dok };

struct WorldCase {
    const char* name;
    const char* menuItem; // its item of "Режим", by object name
    Item item;
    std::string sent; // the operator's exchange after the call, heard without blanks
    std::string adif; // the ADIF field of the station's item
    std::string cabrilloSent;
};

const WorldCase cases[] = {
    {"CQ WW DX CW", "cQWWToolStripMenuItem", Item::CqZone, "5NN16", "CQZ", "599 16    "},
    {"CQ WPX CW", "cQWPXToolStripMenuItem", Item::Serial, "5NNTT1", "SRX", "599 001   "},
    {"IARU HF", "iARUHFToolStripMenuItem", Item::ItuZone, "5NN29", "ITUZ", "599 29    "},
    {"WAG", "wAGToolStripMenuItem", Item::Dok, "5NNTT1", "DARC_DOK", "599 001   "},
};

void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldByEar : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldByEar, OneContactWithTheExchangeTheDataGiveItsCall) {
    const WorldCase& w = GetParam();
    if (!QFile::exists(pileup::installedMasterScp) || !QFile::exists(score::installedCountryFile))
        GTEST_SKIP() << "hamradio-files is not installed";
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();

    // The contest first, then "Установки" › "Позывной": the box takes the call, Enter sounds
    // it, and the zone follows the call.
    ASSERT_TRUE(rig.chooseMenuItem(w.menuItem));
    ASSERT_TRUE(rig.highlightMenuItem("toolStripTextBox1Item"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<Transmission> heard = rig.typeAndPress("ra3xyz", "Return");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(squeeze(heard[0].text), "RA3XYZ") << describe(heard);

    heard = rig.press("F1");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text), "TEST");
    const std::string call = heard[1].text;

    heard = rig.typeAndPress(lower(call), "Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text), call + w.sent) << describe(heard);
    const std::string reply = heard[1].text;
    ASSERT_EQ(reply.substr(0, 6), "R 5NN ") << reply;
    std::string item = lastWord(reply);

    // What the data say for the call it heard.
    const score::CountryFile cty = score::CountryFile::load();
    const QString qcall = QString::fromStdString(call);
    switch (w.item) {
    case Item::CqZone:
        ASSERT_TRUE(cty.lookup(qcall));
        EXPECT_EQ(item, std::to_string(cty.lookup(qcall)->cqZone)) << call;
        break;
    case Item::ItuZone:
        ASSERT_TRUE(cty.lookup(qcall));
        EXPECT_EQ(item, std::to_string(cty.lookup(qcall)->ituZone)) << call;
        break;
    case Item::Serial:
        item = uncut(item);
        EXPECT_GE(item.size(), 3u) << reply; // 001 to 2000, as the other contests draw them
        break;
    case Item::Dok: {
        QFile f(pileup::installedWagCalls);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pileup::wagRecords(f.readAll()).contains(qcall + ';' + QString::fromStdString(item)))
            << call << " " << item;
        break;
    }
    }
    if (w.item != Item::Dok) {
        EXPECT_TRUE(pileup::RealCalls::load().all().contains(qcall)) << call;
    }

    // The item copied as heard; Enter closes with " TU" and the next station calls.
    heard = rig.typeAndPress(lower(item), "Return", 1500);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(squeeze(heard[0].text), "TU") << describe(heard);
    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"001", rows[0][1], call, "599", item, "+"}));

    // The README's picture of the contest, when asked for (scripts/world-screenshot).
    const char* shots = std::getenv("DASHWELL_SCREENSHOT_DIR");
    if (shots && w.item == Item::CqZone) {
        const std::string png = std::string(shots) + "/world-cqww.png";
        runTool({"import", "-window", "root", png}, rig.program().display());
        runTool({"mogrify", "-trim", "+repage", png}, rig.program().display());
    }

    // "Файл" › "Сохранить журнал…", once as ADIF, once as Cabrillo (by the name's ending).
    TempDir dir;
    const std::string adifPath = dir.file("world.adi"), cabrilloPath = dir.file("world.log");
    for (const std::string& path : {adifPath, cabrilloPath}) {
        ASSERT_TRUE(rig.chooseMenuItem("сохранитьЖурналToolStripMenuItem"));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        rig.program().type(path);
        rig.program().key("Return");
        ASSERT_TRUE(waitForFile(path, std::chrono::seconds(10))) << rig.program().stderrText();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::string adif = readFile(adifPath);
    const std::string number = w.item == Item::Serial ? std::to_string(std::stoi(item)) : item;
    const std::string field = "<" + w.adif + ":" + std::to_string(number.size()) + ">" + number + " ";
    EXPECT_NE(adif.find("<CALL:" + std::to_string(call.size()) + ">" + call + " "), std::string::npos)
        << adif;
    EXPECT_NE(adif.find(field), std::string::npos) << field << " in\n" << adif;
    const std::string cabrillo = readFile(cabrilloPath);
    std::string padded = call;
    padded.resize(std::max<std::size_t>(call.size(), 13), ' ');
    const std::string line = "RA3XYZ        " + w.cabrilloSent + " " + padded + " 599 " + item + "\r\n";
    EXPECT_NE(cabrillo.find(line), std::string::npos) << "[" << line << "] in\n" << cabrillo;
}

INSTANTIATE_TEST_SUITE_P(Contests, WorldByEar, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<WorldCase>& i) {
                             std::string n;
                             for (const char c : std::string(i.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                             return n;
                         });

} // namespace
} // namespace e2e
