// ADIF files of every mode read back by a reader written here from the ADIF grammar (not the
// writer's code): a header up to <EOH>, then fields <NAME:length[:type]>data, records ended
// by <EOR>; the length is what tells where the data ends.

#include "logbook/adif_writer.h"
#include "logbook_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace logbook;
using namespace logbook_test;

namespace {

using Record = std::map<std::string, std::string>; // upper-case name → data

// Fields read before <EOH> go to the header, and each <EOR> closes one record. Names are stored in
// upper case, so look them up that way.
struct Adif {
    Record header;
    std::vector<Record> records;
};

// Reads ADI text; nothing when it breaks the grammar.
std::optional<Adif> readAdi(const std::string& s) {
    Adif adif;
    Record current;
    // By the ADIF rules a file whose first character is '<' has no header. Empty text counts as an
    // unfinished header and is therefore refused at the end.
    bool inHeader = s.empty() || s[0] != '<';
    std::size_t i = 0;
    while (true) {
        // At each turn i stands just past the previous tag or its data, so a '<' inside a field's
        // data is never taken for a new tag.
        const std::size_t lt = s.find('<', i);
        if (lt == std::string::npos) break;
        // Between fields only blanks and line ends (and, in the header, free text).
        if (!inHeader)
            for (std::size_t k = i; k < lt; ++k)
                if (s[k] != ' ' && s[k] != '\r' && s[k] != '\n') return std::nullopt;
        const std::size_t gt = s.find('>', lt);
        if (gt == std::string::npos) return std::nullopt;
        std::string tag = s.substr(lt + 1, gt - lt - 1);
        // ADIF names ignore case. The cast to unsigned char is needed because toupper is undefined
        // for negative char values, which bytes outside ASCII can have.
        for (char& c : tag)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (tag == "EOH") {
            // Refuses a second <EOH>, and also one in a file that began without a header.
            if (!inHeader) return std::nullopt;
            adif.header = current;
            current.clear();
            inHeader = false;
            i = gt + 1;
            continue;
        }
        if (tag == "EOR") {
            if (inHeader) return std::nullopt;
            adif.records.push_back(current);
            current.clear();
            i = gt + 1;
            continue;
        }
        const std::size_t c1 = tag.find(':');
        if (c1 == std::string::npos || c1 == 0) return std::nullopt;
        // The second colon, if there is one, starts the type. For QSO_DATE:8:D the colons are at 8
        // and 10, so the name is QSO_DATE and the length is "8"; without a type the length runs to
        // the end of the tag.
        const std::size_t c2 = tag.find(':', c1 + 1);
        const std::string name = tag.substr(0, c1);
        const std::string len = tag.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
        // stoul would throw on an empty string and accept a sign or leading blanks, so only plain
        // digits get through to it.
        if (len.empty() || len.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        const std::size_t n = std::stoul(len);
        // The data must fit in the rest of the text; substr would otherwise quietly return a
        // shorter piece.
        if (gt + 1 + n > s.size()) return std::nullopt;
        if (current.count(name)) return std::nullopt; // a field twice in one record
        current[name] = s.substr(gt + 1, n);
        i = gt + 1 + n;
    }
    if (!current.empty() || inHeader) return std::nullopt; // fields after the last <EOR>, or no <EOH>
    return adif;
}

std::string str(const QString& s) {
    return s.toStdString();
}

// With length 5 the data becomes "W1AW<", so the rest, "EOR>", holds no tag and the record is
// never closed. With length 3 the final W stands between fields, where only blanks may. Without
// <EOH> the reader is still in the header when it meets <EOR>.
TEST(AdifReadBack, TheReaderRefusesBrokenFiles) {
    EXPECT_TRUE(readAdi("x<EOH><CALL:4>W1AW<EOR>"));
    EXPECT_FALSE(readAdi("x<EOH><CALL:5>W1AW<EOR>")); // length past the field
    EXPECT_FALSE(readAdi("x<EOH><CALL:3>W1AW<EOR>")); // a character left over
    EXPECT_FALSE(readAdi("x<CALL:4>W1AW<EOR>"));      // no header end
    EXPECT_FALSE(readAdi("x<EOH><CALL:4>W1AW"));      // no record end
}

// The parameter is the mode number; the whole test runs once for each.
class AdifReadBack : public ::testing::TestWithParam<int> {};

TEST_P(AdifReadBack, ListsEveryContactWithWhatWasSentAndCopied) {
    const int mode = GetParam();
    const LogFile f = modeFile(mode);
    const std::optional<Adif> adif = readAdi(writeAdif(f).toStdString());
    // Must be an ASSERT, since the lines below dereference the result. The file's text is printed
    // on failure.
    ASSERT_TRUE(adif) << "not ADIF:\n" << writeAdif(f).toStdString();
    // Only the start of the version is fixed, so the digits after "3.1." may differ.
    EXPECT_EQ(adif->header.at("ADIF_VER").substr(0, 4), "3.1.");
    EXPECT_EQ(adif->header.at("PROGRAMID"), "Dashwell");
    EXPECT_EQ(adif->header.at("CREATED_TIMESTAMP"), "20261220 130000");
    // Records are matched to contacts by position below, so unequal counts have to stop the test
    // here.
    ASSERT_EQ(adif->records.size(), f.log.size());
    for (std::size_t i = 0; i < f.log.size(); ++i) {
        const score::Contact& c = f.log[i];
        const Record& r = adif->records[i];
        EXPECT_EQ(r.at("CALL"), str(c.callSent));
        // The first contact is at 23:59:30 and the next at 00:00:30 on the following day, which
        // shows that the date is taken for each contact and not once for the file.
        EXPECT_EQ(r.at("QSO_DATE"), i == 0 ? "20261220" : "20261221");
        EXPECT_EQ(r.at("TIME_ON"), i == 0 ? "235930" : "000030");
        EXPECT_EQ(r.at("BAND"), "40m");
        EXPECT_EQ(r.at("FREQ"), "7.012");
        EXPECT_EQ(r.at("MODE"), "CW");
        EXPECT_EQ(r.at("RST_SENT"), "599");
        EXPECT_EQ(r.at("RST_RCVD"), "599");
        EXPECT_EQ(r.at("STATION_CALLSIGN"), "RA9ABC");
        EXPECT_EQ(r.at("MY_GRIDSQUARE"), "MO06AB");
        EXPECT_EQ(r.at("APP_DASHWELL_COPIED_CALL"), str(c.callCopied));
        // Mode 1 is no contest, so the field must be absent, not empty.
        if (mode == 1) {
            EXPECT_EQ(r.count("CONTEST_ID"), 0u);
        } else {
            EXPECT_EQ(r.at("CONTEST_ID"), str(adifContestId(mode)));
        }
        // Only these modes send a serial number of our own; in the others STX must be missing.
        const bool ourNumber = mode == 2 || mode == 5 || mode == 6;
        EXPECT_EQ(r.count("STX"), ourNumber ? 1u : 0u);
        if (ourNumber) {
            EXPECT_EQ(r.at("STX"), std::to_string(c.number));
        }
        // Compared as numbers, so leading zeros make no difference: "007" and "7" both pass. An
        // item that is not a number is left out, as stoi could not read it.
        if (mode >= 2 && mode <= 6 && c.item1IsNumber) {
            EXPECT_EQ(std::stoi(r.at("SRX")), c.item1Sent.toInt());
        }
        if (mode != 1 && mode != 7) {
            EXPECT_EQ(r.at("APP_DASHWELL_COPIED_1"), str(c.item1Copied));
        }
        if (mode >= 5) {
            EXPECT_EQ(r.at("APP_DASHWELL_COPIED_2"), str(c.item2Copied));
        }
        // The second item lands in a different field by mode: GRIDSQUARE in 6 and 7, SRX_STRING in
        // 5 and 8.
        if (mode == 6 || mode == 7) {
            EXPECT_EQ(r.at("GRIDSQUARE"), str(c.item2Sent));
        }
        if (mode == 5) {
            EXPECT_EQ(r.at("SRX_STRING"), str(c.item2Sent));
        }
        if (mode == 8) {
            EXPECT_EQ(r.at("NAME"), str(c.item1Sent));
            EXPECT_EQ(r.at("SRX_STRING"), str(c.item2Sent));
        }
        EXPECT_EQ(r.count("STX_STRING"), c.exchangeSent.isEmpty() ? 0u : 1u);
        EXPECT_EQ(r.at("APP_DASHWELL_WPM"), std::to_string(c.wpm));
    }
}

// The upper end of Range is excluded, so this runs modes 1 to 8.
INSTANTIATE_TEST_SUITE_P(Modes, AdifReadBack, ::testing::Range(1, 9));

} // namespace
