// Each mode's score from small logs: points, multipliers and score, claimed (as copied) and
// verified (right copies only), with dupes, busted calls and busted exchange items.

#include "score/rules.h"
#include "score_support.h"

#include <gtest/gtest.h>

using namespace score;
using namespace score_test;

namespace {

// One log scored in one mode from one entrant's settings. The two totals differ by what the busted
// copies cost, so a log copied without errors has them equal.
struct Case {
    const char* name;
    int mode;
    Settings settings;
    Log log;
    Totals claimed, verified;
};

// GoogleTest finds this by the argument's namespace and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// This helper and the two below fill one setting and leave the others empty, so a case that scores
// also shows that its mode needs none of the others. The braces are positional: district last,
// coordinates second, locator third.
Settings district(const char* d) {
    return Settings{{}, {}, {}, QString::fromLatin1(d)};
}
Settings coordinates(const char* c) {
    return Settings{{}, QString::fromLatin1(c), {}, {}};
}
Settings locator(const char* l) {
    return Settings{{}, {}, QString::fromLatin1(l), {}};
}

// Totals{qsos, dupes, points, mults, score}
const Log cqmLog = log({
    {"UA4HAB", "001", {}, true},            // Samara: Volga district
    {"UA3TCF", "002", {}, true},            // Nizhny Novgorod: Volga district
    {"UA3ABC", "003", {}, true},            // Moscow: Central district
    {"UA9ABC", "004", {}, true},            // Asiatic Russia
    {"DL1ABC", "005", {}, true},            // Europe
    {"JA1ABC", "006", {}, true, {}, "009"}, // Asia, number busted
    {"W1AW", "007", {}, true},              // North America
    {"PY1ABC", "008", {}, true, "PY1ABD"},  // South America, call busted
    {"UA3ABC", "009", {}, true},            // dupe
});

// After the flag come the miscopied call, first item and second item, with {} for one copied
// right. From Europe the contacts give 2 + 5 + 3 + 5 + 2 = 17 points; the multipliers are four
// countries and the regions NN, CB and MO, so 17 * 7 = 119. Verified, the last contact loses its 2
// points and its region, but European Russia still counts through UA3TCF: 15 * 6 = 90.
const Log rdxcLog = log({
    {"UA3TCF", "NN"},
    {"UA9ABC", "CB"},
    {"DL1ABC", "001", {}, true},
    {"W1AW", "002", {}, true},
    {"UA3ABC", "MA", {}, false, {}, "MO"}, // region busted
});

// Score is not always points times multipliers. The warm-up has points alone: 6 characters * 30 +
// 6 * 25 = 330. The RF Cup adds 100 for each multiplier, 441 + 8 * 100 = 1241, and its multiplier
// is the first two letters of the locator, so KM88 and KM87 count once. RAEM has no multipliers,
// but an entrant beyond the polar circle gets 600 * 1.1 = 660. CQ-M multiplies: 16 points * 6
// countries = 96.
const Case cases[] = {
    {"WarmUpLengthTimesSpeed",
     1,
     {},
     log({{"UA3TCF", {}, {}, false, {}, {}, {}, 30},
          {"DL1ABC", {}, {}, false, "DL1ABD", {}, {}, 25},
          {"UA3TCF", {}, {}, false, {}, {}, {}, 30}}),
     {2, 1, 330, 0, 330},
     {1, 1, 180, 0, 180}},
    {"CqmFromTheVolgaDistrict", 2, district("NN42"), cqmLog, {8, 1, 16, 6, 96}, {6, 1, 11, 4, 44}},
    {"CqmFromTheCentralDistrict", 2, district("MA07"), cqmLog, {8, 1, 17, 6, 102}, {6, 1, 12, 4, 48}},
    {"RdxcFromEurope", 3, district("MA07"), rdxcLog, {5, 0, 17, 7, 119}, {4, 0, 15, 6, 90}},
    {"RdxcFromAsia", 3, district("NS12"), rdxcLog, {5, 0, 22, 7, 154}, {4, 0, 17, 6, 102}},
    {"RdacCountriesAndDistricts",
     4,
     district("MA07"),
     log({{"UA3TCF", "NN42"},
          {"UA9ABC", "CB10"},
          {"DL1ABC", "001", {}, true},
          {"JA1ABC", "002", {}, true},
          {"UA3TCF", "NN42"},
          {"UA3ABC", "MA07", {}, false, "UA3ABD"}}),
     {5, 1, 12, 7, 84},
     {4, 1, 11, 6, 66}},
    {"RaemPlainDifferencesAndNoBonusAt66OrInTheSouth",
     5,
     coordinates("60N175E"),
     log({{"UA0AA", "001", "65N170W", true},                     // 50 + 5 + 345
          {"UA0AB", "002", "66N170W", true},                     // 50 + 6 + 345: 66 N is not beyond
          {"UA3AA", "003", "55N37E", true},                      // 50 + 5 + 138
          {"KC4AA", "004", "70S10W", true},                      // 50 + 130 + 185: south, no bonus
          {"UA0AC", "005", "60N175E", true, {}, "006"},          // number busted: 50 claimed
          {"UA0AD", "006", "65N170W", true, {}, {}, "65N17W"}}), // coordinates busted: 50 + 5 + 192
     {6, 0, 1656, 0, 1656},
     {4, 0, 1359, 0, 1359}},
    {"RaemFromBeyondThePolarCircleWithEastWrittenO",
     5,
     coordinates("69N33O"),
     log({{"RAEM", "001", "55N37E", true},                      // 50 + 14 + 4 + 300 for RAEM
          {"UA1ZZ", "002", "67N33O", true},                     // 50 + 2 + 0 + 100 beyond the circle
          {"UA9AA", "003", "66N60E", true, {}, {}, "66N60O"}}), // O copied for E: 50 + 3 + 27
     {3, 0, 600, 0, 660},                                       // the entrant's 1.1
     {3, 0, 600, 0, 660}},
    {"RfCupDistanceBands",
     6,
     locator("KO85UR"),
     log({{"R1", "001", "KO85", true},                    // 0 km: 35
          {"R2", "002", "KM88", true},                    // 17 degrees, 1890 km: 35
          {"R3", "003", "KM87", true},                    // 18 degrees, 2001 km: 38
          {"R4", "004", "KL89", true},                    // 2891 km: 38
          {"R5", "005", "KL88", true},                    // 3002 km: 42
          {"R6", "006", "KK85", true},                    // 4448 km: 47
          {"R7", "007", "KJ85", true},                    // 5560 km: 52
          {"R8", "008", "KI85", true},                    // 6672 km: 57
          {"R9", "009", "KH85", true},                    // 7784 km: 62
          {"R10", "010", "KN85", true, {}, {}, "KN86"}}), // busted: 1001 km claimed, 35
     {10, 0, 441, 8, 1241},
     {9, 0, 406, 7, 1106}},
    {"EurasiaWholeKilometres",
     7,
     locator("KO85MM"),
     log({{"R1", {}, "KO85MN"},                            // 2.5 minutes of latitude: 4 km
          {"R2", {}, "KN85MM"},                            // 10 degrees: 1111 km
          {"R3", {}, "KO85MM"},                            // 0 km
          {"R4", {}, "KM85MM", false, {}, {}, "KM85MN"}}), // busted: 2219 km claimed
     {4, 0, 3334, 3, 10002},
     {3, 0, 1115, 2, 2230}},
    {"CwtEachCallIsAMultiplier",
     8,
     {},
     log({{"WC4YJG", "KAREN", "47"},
          {"WD7BYP", "RAY", "2442", false, {}, "RAJ"},
          {"YD1YGC", "ANDRE", "36"},
          {"WC4YJG", "KAREN", "47"},
          {"K1ABC", "BOB", "MA", false, "K1ABD"}}),
     {4, 1, 4, 4, 16},
     {2, 1, 2, 2, 4}},
    {"EmptyLog", 7, locator("KO85MM"), {}, {}, {}},
};

class ModeScore : public ::testing::TestWithParam<Case> {};

// Checks the totals against the table, then the points of the single contacts against the totals,
// so a total cannot be right while its contacts are wrong in sum.
TEST_P(ModeScore, CountsClaimedAndVerified) {
    const Case& c = GetParam();
    const Score s = scoreLog(c.mode, c.log, c.settings, fixtureCountries());
    // Without the setting or the country file the totals stay zero, so stop here rather than
    // report a row of misleading differences.
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.claimed.qsos, c.claimed.qsos);
    EXPECT_EQ(s.claimed.dupes, c.claimed.dupes);
    EXPECT_EQ(s.claimed.points, c.claimed.points);
    EXPECT_EQ(s.claimed.mults, c.claimed.mults);
    EXPECT_EQ(s.claimed.score, c.claimed.score);
    EXPECT_EQ(s.verified.qsos, c.verified.qsos);
    EXPECT_EQ(s.verified.dupes, c.verified.dupes);
    EXPECT_EQ(s.verified.points, c.verified.points);
    EXPECT_EQ(s.verified.mults, c.verified.mults);
    EXPECT_EQ(s.verified.score, c.verified.score);
    // One entry per contact, dupes and busted ones included. These have to be assertions that stop
    // the test, because the loop below indexes both vectors by the position in the log.
    ASSERT_EQ(s.claimedPoints.size(), c.log.size());
    ASSERT_EQ(s.verifiedPoints.size(), c.log.size());
    long long claimedSum = 0, verifiedSum = 0;
    for (std::size_t i = 0; i < c.log.size(); ++i) {
        claimedSum += s.claimedPoints[i];
        verifiedSum += s.verifiedPoints[i];
        // Checking a copy may only take points away, contact by contact; equal totals could hide
        // one contact gaining what another lost.
        EXPECT_LE(s.verifiedPoints[i], s.claimedPoints[i]) << "contact " << i + 1;
    }
    EXPECT_EQ(claimedSum, s.claimed.points);
    EXPECT_EQ(verifiedSum, s.verified.points);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores; GoogleTest rejects spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Modes, ModeScore, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModeScore, GivesEachContactItsOwnPoints) {
    const Score s = scoreLog(2, cqmLog, district("NN42"), fixtureCountries());
    // From the Volga district the first two contacts are in the entrant's own district, 1 point
    // each; Moscow, Asiatic Russia, Germany and Japan give 2, the Americas 3. In the verified list
    // the sixth loses its 2 to a busted number and the eighth its 3 to a busted call. The dupe at
    // the end holds a 0 in both, keeping the positions in step with the log.
    const std::vector<long long> claimed{1, 1, 2, 2, 2, 2, 3, 3, 0};
    const std::vector<long long> verified{1, 1, 2, 2, 2, 0, 3, 0, 0};
    EXPECT_EQ(s.claimedPoints, claimed);
    EXPECT_EQ(s.verifiedPoints, verified);
}

TEST(ModeScore, ARussianCallWithoutARegionCountsAsAnotherDistrict) {
    // Neither call tells its region, so each gets the 2 points of another district, 4 in all;
    // taken for the entrant's own district they would give 1 each.
    const Score s = scoreLog(2, log({{"RAEM", "001", {}, true}, {"R100RG", "002", {}, true}}),
                             district("NN42"), fixtureCountries());
    EXPECT_EQ(s.claimed.points, 4);
}

// An empty setting here means that the mode can be scored with what it was given.
struct Missing {
    int mode;
    Settings settings;
    std::optional<Setting> setting;
};

TEST(ModeScore, NamesTheSettingToEnterInsteadOfGuessing) {
    // A setting that is filled in but cannot be read counts as missing, just like an empty one:
    // XX01, ABCDEF, ZZ85UR and the five-character KO85U. Settings meant for other modes do not
    // stand in for it: mode 3 still asks for the district when the other three are there. Modes 1
    // and 8 ask for nothing.
    const Missing cases[] = {
        {1, {}, std::nullopt},
        {8, {}, std::nullopt},
        {2, {}, Setting::District},
        {2, district("XX01"), Setting::District},
        {3, Settings{QStringLiteral("UA3ABC"), QStringLiteral("55N37E"), QStringLiteral("KO85UR"), {}},
         Setting::District},
        {4, district(""), Setting::District},
        {4, district("MA07"), std::nullopt},
        {5, {}, Setting::Coordinates},
        {5, coordinates("ABCDEF"), Setting::Coordinates},
        {5, coordinates("55N37E"), std::nullopt},
        {6, {}, Setting::Locator},
        {6, locator("ZZ85UR"), Setting::Locator},
        {6, district("MA07"), Setting::Locator},
        {7, locator("KO85U"), Setting::Locator},
        {7, locator("KO85UR"), std::nullopt},
    };
    // The log holds a contact, so the zero totals expected below come from the missing setting and
    // not from an empty log.
    const Log one = log({{"UA3TCF", "NN42", "KO85MM"}});
    for (const Missing& m : cases) {
        const Score s = scoreLog(m.mode, one, m.settings, fixtureCountries());
        EXPECT_EQ(s.missing, m.setting) << "mode " << m.mode;
        EXPECT_EQ(s.ready(), !m.setting) << "mode " << m.mode;
        if (m.setting) {
            EXPECT_EQ(s.claimed, Totals{}) << "mode " << m.mode;
            EXPECT_EQ(s.verified, Totals{}) << "mode " << m.mode;
        }
    }
    // The names are compared character by character, and two contain Cyrillic letters, so this
    // file has to stay in UTF-8.
    EXPECT_EQ(settingName(Setting::District), QStringLiteral("RDA"));
    EXPECT_EQ(settingName(Setting::Coordinates), QStringLiteral("Координаты"));
    EXPECT_EQ(settingName(Setting::Locator), QStringLiteral("QTH-Локатор"));
}

TEST(ModeScore, SaysSoWhenTheCountryFileIsMissing) {
    // A default-constructed country file has no entities, the same state that loading a missing
    // file gives.
    const CountryFile none;
    for (int mode : {2, 3, 4}) {
        // The district is valid, so the only thing that keeps these modes from being ready is the
        // country file.
        const Score s = scoreLog(mode, cqmLog, district("MA07"), none);
        EXPECT_TRUE(s.countryFileMissing) << mode;
        EXPECT_FALSE(s.ready()) << mode;
        EXPECT_EQ(s.claimed, Totals{}) << mode;
    }
    // These modes score without countries and must not complain. The log is empty, so the answer
    // depends on the mode and not on a lookup that failed.
    for (int mode : {1, 5, 6, 7, 8})
        EXPECT_FALSE(scoreLog(mode, {}, Settings{{}, "55N37E", "KO85UR", {}}, none).countryFileMissing)
            << mode;
}

// A few entities of the country file with the WAE-only ones that lie in them.
const char* const waeFile = R"(
Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:
    I;
Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:
    IT9;
African Italy:            33:  37:  AF:   35.67:   -12.67:    -1.0:  *IG9:
    IG9,IH9;
Asiatic Turkey:           20:  39:  AS:   39.18:   -35.65:    -2.0:  TA:
    TA;
European Turkey:          20:  39:  EU:   41.02:   -28.97:    -2.0:  *TA1:
    TA1;
Svalbard:                 40:  18:  EU:   78.00:   -16.00:    -1.0:  JW:
    JW;
Bear Island:              40:  18:  EU:   74.43:   -19.08:    -1.0:  *JW/b:
    =JW0BEA;
European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:
    R,U;
)";

// Points and multipliers expected as claimed; the score is worked out from them in the loop, as
// both modes here multiply.
struct DxccCase {
    const char* name;
    int mode;
    Log log;
    long long points;
    int mults;
};

// CQ-M and R-DX-C count countries by the DXCC list: Sicily and African Italy are Italy, European
// Turkey is Turkey, Bear Island is Svalbard. Points still follow each entity's own continent.
TEST(ModeScore, CountsAWaeOnlyEntityAsTheDxccCountryItLiesIn) {
    // The raw string opens with a line break, so the parser also meets an empty first line.
    const CountryFile f = CountryFile::parse(QByteArray(waeFile));
    // All eight stay entities of their own, the starred ones too. Merging Sicily into Italy while
    // parsing would also give one multiplier, but would lose the separate continents that the
    // points need.
    ASSERT_EQ(f.entityCount(), 8);
    const Log italy =
        log({{"I2ABC", "001", {}, true}, {"IT9ABC", "002", {}, true}, {"IG9ABC", "003", {}, true}});
    const Log turkey = log({{"TA2ABC", "001", {}, true}, {"TA1ABC", "002", {}, true}});
    const Log svalbard = log({{"JW5ABC", "001", {}, true}, {"JW0BEA", "002", {}, true}});
    const Log sicilyAndRussia = log({{"IT9ABC", "001", {}, true}, {"UA3TCF", "002", {}, true}});
    // In R-DX-C, TA2ABC is in Asia and gives 5 while TA1ABC is in Europe and gives 3, yet both
    // count as Turkey: 8 points * 1 = 8. Sicily and Russia show that different countries still add
    // up: (2 + 1) * 2 = 6.
    const DxccCase cases[] = {
        // CQ-M from the Volga district: Europe and Asia 2, Africa 3.
        {"CqmItaly", 2, italy, 2 + 2 + 3, 1},
        {"CqmTurkey", 2, turkey, 2 + 2, 1},
        {"CqmSvalbard", 2, svalbard, 2 + 2, 1},
        {"CqmSicilyAndRussia", 2, sicilyAndRussia, 2 + 1, 2},
        // R-DX-C from Europe (Moscow): another country on the continent 3, another continent 5.
        {"RdxcItaly", 3, italy, 3 + 3 + 5, 1},
        {"RdxcTurkey", 3, turkey, 5 + 3, 1},
        {"RdxcSvalbard", 3, svalbard, 3 + 3, 1},
    };
    for (const DxccCase& c : cases) {
        // CQ-M needs the Volga district for UA3TCF to be in the entrant's own district and give 1
        // point; from MA07 it would give 2.
        const Score s = scoreLog(c.mode, c.log, district(c.mode == 2 ? "NN42" : "MA07"), f);
        ASSERT_TRUE(s.ready()) << c.name;
        EXPECT_EQ(s.claimed.points, c.points) << c.name;
        EXPECT_EQ(s.claimed.mults, c.mults) << c.name;
        // Every contact in these logs is copied right, so verification must leave the multipliers
        // as claimed.
        EXPECT_EQ(s.verified.mults, c.mults) << c.name;
        EXPECT_EQ(s.claimed.score, c.points * c.mults) << c.name;
    }
}

struct AtSeaCase {
    int mode;
    const char* call;
    long long points;
    int mults;
};

// A maritime mobile has no country: CQ-M gives it 3 points and R-DX-C 5, neither a multiplier.
TEST(ModeScore, GivesAMaritimeMobileItsPointsWithoutACountry) {
    // Small letters are recognised too, and the home call does not matter: UA3ABC on land would
    // give this entrant 1 point in CQ-M as a station of the same district, but at sea it gives 3.
    // A single /M is not /MM and keeps both the country and its multiplier.
    const AtSeaCase cases[] = {
        {2, "UA3ABC/MM", 3, 0}, {2, "DL1ABC/MM", 3, 0}, {2, "w1aw/mm", 3, 0},
        {3, "UA3ABC/MM", 5, 0}, {3, "DL1ABC/MM", 5, 0}, {3, "JA1ABC/MM", 5, 0},
        {2, "DL1ABC/M", 2, 1},  {3, "DL1ABC/M", 3, 1}, // mobile on land: its country
    };
    for (const AtSeaCase& c : cases) {
        const Score s =
            scoreLog(c.mode, log({{c.call, "001", {}, true}}), district("MA07"), fixtureCountries());
        ASSERT_TRUE(s.ready());
        EXPECT_EQ(s.claimed.points, c.points) << c.mode << " " << c.call;
        EXPECT_EQ(s.claimed.mults, c.mults) << c.mode << " " << c.call;
        EXPECT_EQ(s.verified.points, c.points) << c.mode << " " << c.call;
    }
    // With a country worked too, the maritime mobile's points count in the score.
    const Score s = scoreLog(3, log({{"DL1ABC", "001", {}, true}, {"UA3ABC/MM", "002", {}, true}}),
                             district("MA07"), fixtureCountries());
    // A multiplier for the ship would make this 8 * 2 = 16. The outer parentheses are needed
    // because the macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(s.claimed, (Totals{2, 0, 3 + 5, 1, 8}));
}

} // namespace
