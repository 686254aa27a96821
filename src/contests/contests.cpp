/*
 * Joins the rows of the described contests and of the world's contests into one constant table,
 * and hands it out whole as a span or one row at a time by mode number. The table is built at
 * compile time and is never written, so the spans and pointers given out stay valid while the
 * program runs. The order of the joined arrays is the order callers see.
 */
#include "contests/contests.h"

#include "contests/described_rows.h"
#include "contests/world_rows.h"

#include <array>
#include <iterator>

namespace contests {
namespace {

using namespace described_rows;

#ifdef DASHWELL_TEST_NINTH_CONTEST
// Stands at namespace scope because the row's books is only a span over it.
constexpr Book ninthBook[] = {
    {nullptr, nullptr, "ninthContestMenuItem", "Data/ninth", {}, nullptr, RealCalls::None}};

constexpr Contest ninth[] = {
    // A made-up contest for the test that adds a contest by its row alone: a serial number
    // each way, one point a contact.
    {.mode = 13,
     .menu = DASHWELL_TEXT("mainForm", "Ninth"),
     .menuObjectName = nullptr,
     .title = DASHWELL_TEXT("mainForm", "Ninth"),
     .caption1 = DASHWELL_TEXT("mainForm", "RST"),
     .caption2 = DASHWELL_TEXT("mainForm", "Номер Связи"),
     .reportFixed = true,
     .secondEditable = true,
     .fileShown = false,
     .columns = {u"RST", u"Num", u"UBN", u""},
     .cells = reportItem1,
     .csvColumns = csvNumber,
     .item1 = Item::Serial,
     .item2 = Item::None,
     .item1From = Field::Box3,
     .item2From = Field::None,
     .keepsCallField = false,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"TEST ",
     .cqOnModeChange = false,
     .own = {},
     .ownLength = -1,
     .sends = OperatorSends::ReportSerial,
     .answers = StationSends::RogerItem1,
     .books = ninthBook,
     .booksLoadOnModeChange = false,
     .layout = Layout::Call,
     .drawsSerial = true,
     .points = Points::One,
     .total = Total::Points,
     .scoreNeeds = {},
     .needsCountryFile = false,
     .cabrillo = "NINTH-TEST",
     .cabrilloSent = reportSerial,
     .cabrilloRcvd = reportCopy1,
     .adif = "NINTH-TEST-ID"},
};
#endif

// One array of rows after the other, as the menu lists them.
template <std::size_t A, std::size_t B>
constexpr std::array<Contest, A + B> join(const std::array<Contest, A>& a, const Contest (&b)[B]) {
    std::array<Contest, A + B> out{};
    for (std::size_t i = 0; i < A; ++i)
        out[i] = a[i];
    // With A = 8 and B = 4 this fills places 8 to 11.
    for (std::size_t i = 0; i < B; ++i)
        out[A + i] = b[i];
    return out;
}

#ifdef DASHWELL_TEST_NINTH_CONTEST
// join takes a std::array first and a plain array second, so only the first operand needs
// to_array.
constexpr auto table = join(join(std::to_array(described), world_rows::rows), ninth);
#else
constexpr auto table = join(std::to_array(described), world_rows::rows);
#endif

} // namespace

std::span<const Contest> all() {
    return table;
}

// Compares mode numbers rather than indexing, so rows may stand in any order; if two shared a
// mode, the first would win.
const Contest* byMode(int mode) {
    for (const Contest& c : table)
        if (c.mode == mode) return &c;
    return nullptr;
}

} // namespace contests
