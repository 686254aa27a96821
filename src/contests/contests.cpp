#include "contests/contests.h"

#include "contests/world_rows.h"

#include <array>
#include <iterator>

namespace contests {
namespace {

using C = Cell;
constexpr Cell reportTwice[] = {C::Report, C::Report};
constexpr Cell reportItem1[] = {C::Report, C::Item1Sent, C::Item1Copy};
constexpr Cell reportItem2[] = {C::Report, C::Item2Sent, C::Item2Copy};
constexpr Cell bothItems[] = {C::Item1Sent, C::Item1Copy, C::Item2Sent, C::Item2Copy};

constexpr const char* csvWarmUp[] = {"RST sent", "RST rcvd"};
constexpr const char* csvNumber[] = {"RST", "Num rcvd", "Num rcvd UBN"};
constexpr const char* csvRaem[] = {"Num rcvd", "Num rcvd UBN", "QTH", "QTH UBN"};
constexpr const char* csvRfCup[] = {"Num rcvd", "Num rcvd UBN", "LOC", "LOC UBN"};
constexpr const char* csvEurAsia[] = {"RST", "LOC", "LOC UBN"};
constexpr const char* csvCwt[] = {"Name", "Name UBN", "Pref", "Pref UBN"};

using F = CabrilloField;
constexpr Cabrillo reportSerial[] = {{F::Report, 3}, {F::OwnSerial, 6}};
constexpr Cabrillo reportOwn[] = {{F::Report, 3}, {F::OwnExchange, 6}};
constexpr Cabrillo reportCopy1[] = {{F::Report, 3}, {F::Item1Copy, 6}};
constexpr Cabrillo reportCopy2[] = {{F::Report, 3}, {F::Item2Copy, 6}};
constexpr Cabrillo raemSent[] = {{F::OwnSerial, 6}, {F::OwnExchange, 8}};
constexpr Cabrillo raemRcvd[] = {{F::Item1Copy, 6}, {F::Item2Copy, 8}};
constexpr Cabrillo rfCupSent[] = {{F::OwnSerial, 6}, {F::OwnExchange, 6}};
constexpr Cabrillo rfCupRcvd[] = {{F::Item1Copy, 6}, {F::Item2Copy, 6}};
constexpr Cabrillo cwtSent[] = {{F::OwnName, 10}, {F::OwnNumber, 5}};
constexpr Cabrillo cwtRcvd[] = {{F::Item1Copy, 10}, {F::Item2Copy, 5}};

constexpr Colour red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0}, green{0, 128, 0};

constexpr Book warmUpBooks[] = {
    {u"Россия", u"Россия", "россияToolStripMenuItem", "Data/Russia", red, u"WSEM ", RealCalls::Russia},
    {u"Европа", u"Европа", "европаToolStripMenuItem", "Data/Europe", blue, u"CQ ", RealCalls::Europe},
    {u"Весь мир", u"Весь Мир", "весьМирToolStripMenuItem", "Data/All", black, u"CQ ", RealCalls::World},
    {u"Пользовательский", u"Пользовательский", "userToolStripMenuItem", "User.txt", green, u"CQ ",
     RealCalls::None},
};
constexpr Book cqmBook[] = {
    {nullptr, nullptr, "CQmToolStripMenuItem", "Data/All", {}, nullptr, RealCalls::None}};
constexpr Book rdxcBook[] = {
    {nullptr, nullptr, "rDXCToolStripMenuItem", "Data/rdxc", {}, nullptr, RealCalls::None}};
constexpr Book rdacBooks[] = {
    {u"Россия", u"Россия", "россияToolStripMenuItem1", "Data/rdacru", red, nullptr, RealCalls::None},
    {u"Весь Мир", u"Весь Мир", "весьМирToolStripMenuItem1", "Data/rdacall", black, nullptr, RealCalls::None},
};
constexpr Book raemBook[] = {
    {nullptr, nullptr, "rAEMToolStripMenuItem", "Data/raem", {}, nullptr, RealCalls::None}};
constexpr Book rfCupBook[] = {
    {nullptr, nullptr, "rFCupToolStripMenuItem", "Data/rfcup", {}, nullptr, RealCalls::None}};
constexpr Book eurAsiaBook[] = {
    {nullptr, nullptr, "eURASIAHFCHAMPToolStripMenuItem", "Data/euasc", {}, nullptr, RealCalls::None}};
constexpr Book cwtBook[] = {
    {nullptr, nullptr, "cWTМиниТестToolStripMenuItem", "Data/cwt", {}, nullptr, RealCalls::None}};

#ifdef DASHWELL_TEST_NINTH_CONTEST
constexpr Book ninthBook[] = {
    {nullptr, nullptr, "ninthContestMenuItem", "Data/ninth", {}, nullptr, RealCalls::None}};
#endif

// "Nаме" is a Latin N with Cyrillic а, м, е, as the log has always shown it.
constexpr Contest described[] = {
    {.mode = 1,
     .menu = u"Разминка",
     .menuObjectName = "разминкаToolStripMenuItem",
     .title = u"Разминка",
     .caption1 = u"RST",
     .caption2 = u"",
     .reportFixed = true,
     .secondEditable = false,
     .fileShown = true,
     .columns = {u"RST", u"RST", u"", u""},
     .cells = reportTwice,
     .csvColumns = csvWarmUp,
     .item1 = Item::None,
     .item2 = Item::None,
     .item1From = Field::None,
     .item2From = Field::None,
     .keepsCallField = false,
     .emptiesBox3OnDraw = false,
     .focusesCallOnDraw = true,
     .cq = nullptr,
     .cqOnModeChange = false,
     .own = {},
     .ownLength = -1,
     .sends = OperatorSends::ReportAlone,
     .answers = StationSends::Roger,
     .books = warmUpBooks,
     .booksLoadOnModeChange = false,
     .layout = Layout::Call,
     .drawsSerial = false,
     .points = Points::CallLengthTimesWpm,
     .total = Total::Points,
     .scoreNeeds = {},
     .needsCountryFile = false,
     .cabrillo = nullptr,
     .cabrilloSent = {},
     .cabrilloRcvd = {},
     .adif = nullptr},
    {.mode = 2,
     .menu = u"CQ - M",
     .menuObjectName = nullptr,
     .title = u"CQ - M",
     .caption1 = u"RST",
     .caption2 = u"Номер Связи",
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
     .emptiesBox3OnDraw = false,
     .focusesCallOnDraw = false,
     .cq = u"TEST ",
     .cqOnModeChange = true,
     .own = {},
     .ownLength = -1,
     .sends = OperatorSends::ReportSerial,
     .answers = StationSends::RogerItem1,
     .books = cqmBook,
     .booksLoadOnModeChange = true,
     .layout = Layout::Call,
     .drawsSerial = true,
     .points = Points::CqM,
     .total = Total::PointsTimesMults,
     .scoreNeeds = Setting::District,
     .needsCountryFile = true,
     .cabrillo = "CQ-M",
     .cabrilloSent = reportSerial,
     .cabrilloRcvd = reportCopy1,
     .adif = "CQ-M"},
    {.mode = 3,
     .menu = u"R-DX-C",
     .menuObjectName = nullptr,
     .title = u"R-DX-C",
     .caption1 = u"RST",
     .caption2 = u"Номер Связи/Область",
     .reportFixed = true,
     .secondEditable = true,
     .fileShown = false,
     .columns = {u"RST", u"Num", u"UBN", u""},
     .cells = reportItem1,
     .csvColumns = csvNumber,
     .item1 = Item::SerialOrRegion,
     .item2 = Item::None,
     .item1From = Field::Box3,
     .item2From = Field::None,
     .keepsCallField = false,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"TEST ",
     .cqOnModeChange = true,
     .own = Setting::District,
     .ownLength = 2,
     .sends = OperatorSends::ReportOwn,
     .answers = StationSends::RogerItem1,
     .books = rdxcBook,
     .booksLoadOnModeChange = true,
     .layout = Layout::CallOrCallItem1,
     .drawsSerial = false,
     .points = Points::Rdxc,
     .total = Total::PointsTimesMults,
     .scoreNeeds = Setting::District,
     .needsCountryFile = true,
     .cabrillo = "RDXC",
     .cabrilloSent = reportOwn,
     .cabrilloRcvd = reportCopy1,
     .adif = "RDXC"},
    {.mode = 4,
     .menu = u"RDA-C",
     .menuObjectName = "rDACToolStripMenuItem",
     .title = u"RDA-C",
     .caption1 = u"RST",
     .caption2 = u"Номер Связи / RDA",
     .reportFixed = true,
     .secondEditable = true,
     .fileShown = true,
     .columns = {u"RST", u"Num", u"UBN", u""},
     .cells = reportItem1,
     .csvColumns = csvNumber,
     .item1 = Item::SerialOrDistrict,
     .item2 = Item::None,
     .item1From = Field::Box3,
     .item2From = Field::None,
     .keepsCallField = false,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"TEST ",
     .cqOnModeChange = true,
     .own = Setting::District,
     .ownLength = -1,
     .sends = OperatorSends::ReportOwn,
     .answers = StationSends::RogerItem1,
     .books = rdacBooks,
     .booksLoadOnModeChange = false,
     .layout = Layout::CallOrCallItem1,
     .drawsSerial = false,
     .points = Points::Rdac,
     .total = Total::PointsTimesMults,
     .scoreNeeds = Setting::District,
     .needsCountryFile = true,
     .cabrillo = "RDAC",
     .cabrilloSent = reportOwn,
     .cabrilloRcvd = reportCopy1,
     .adif = "RDAC"},
    {.mode = 5,
     .menu = u"RAEM",
     .menuObjectName = nullptr,
     .title = u"RAEM",
     .caption1 = u"Номер Связи",
     .caption2 = u"Координаты",
     .reportFixed = false,
     .secondEditable = true,
     .fileShown = false,
     .columns = {u"Num", u"UBN", u"QTH", u"UBN"},
     .cells = bothItems,
     .csvColumns = csvRaem,
     .item1 = Item::Serial,
     .item2 = Item::Coordinates,
     .item1From = Field::Box2,
     .item2From = Field::Box3,
     .keepsCallField = true,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"TEST ",
     .cqOnModeChange = false,
     .own = Setting::Coordinates,
     .ownLength = -1,
     .sends = OperatorSends::SerialThenOwn,
     .answers = StationSends::ItemsApart,
     .books = raemBook,
     .booksLoadOnModeChange = false,
     .layout = Layout::CallItem2,
     .drawsSerial = true,
     .points = Points::Raem,
     .total = Total::PolarBonus,
     .scoreNeeds = Setting::Coordinates,
     .needsCountryFile = false,
     .cabrillo = "RAEM",
     .cabrilloSent = raemSent,
     .cabrilloRcvd = raemRcvd,
     .adif = "RAEM"},
    {.mode = 6,
     .menu = u"Кубок РФ",
     .menuObjectName = nullptr,
     .title = u"Кубок РФ",
     .caption1 = u"Номер Связи",
     .caption2 = u"QTH-Loc (4 знака)",
     .reportFixed = false,
     .secondEditable = true,
     .fileShown = false,
     .columns = {u"Num", u"UBN", u"LOC", u"UBN"},
     .cells = bothItems,
     .csvColumns = csvRfCup,
     .item1 = Item::Serial,
     .item2 = Item::Locator,
     .item1From = Field::Box2,
     .item2From = Field::Box3,
     .keepsCallField = false,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"WSEM ",
     .cqOnModeChange = false,
     .own = Setting::Locator,
     .ownLength = 4,
     .sends = OperatorSends::SerialThenOwn,
     .answers = StationSends::ItemsApart,
     .books = rfCupBook,
     .booksLoadOnModeChange = false,
     .layout = Layout::CallItem2,
     .drawsSerial = true,
     .points = Points::RfCup,
     .total = Total::PointsPlus100Mults,
     .scoreNeeds = Setting::Locator,
     .needsCountryFile = false,
     .cabrillo = "RF-CUP-CW",
     .cabrilloSent = rfCupSent,
     .cabrilloRcvd = rfCupRcvd,
     .adif = "RF-CUP-CW"},
    {.mode = 7,
     .menu = u"EurAasia HF",
     .menuObjectName = nullptr,
     .title = u"EurAsia HF",
     .caption1 = u"RST",
     .caption2 = u"QTH-Loc (6 знаков)",
     .reportFixed = true,
     .secondEditable = true,
     .fileShown = false,
     .columns = {u"RST", u"LOC", u"UBN", u""},
     .cells = reportItem2,
     .csvColumns = csvEurAsia,
     .item1 = Item::None,
     .item2 = Item::Locator,
     .item1From = Field::None,
     .item2From = Field::Box3,
     .keepsCallField = false,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"TEST ",
     .cqOnModeChange = false,
     .own = Setting::Locator,
     .ownLength = -1,
     .sends = OperatorSends::ReportThenOwn,
     .answers = StationSends::RogerItem2Joined,
     .books = eurAsiaBook,
     .booksLoadOnModeChange = false,
     .layout = Layout::CallItem2,
     .drawsSerial = false,
     .points = Points::EurAsia,
     .total = Total::PointsTimesMults,
     .scoreNeeds = Setting::Locator,
     .needsCountryFile = false,
     .cabrillo = "EURASIA-CHAMP",
     .cabrilloSent = reportOwn,
     .cabrilloRcvd = reportCopy2,
     .adif = "EURASIA-CHAMP"},
    {.mode = 8,
     .menu = u"CWT - Мини Тест",
     .menuObjectName = nullptr,
     .title = u"CWT",
     .caption1 = u"Имя",
     .caption2 = u"Номер или Префикс",
     .reportFixed = false,
     .secondEditable = true,
     .fileShown = false,
     .columns = {u"Nаме", u"UBN", u"Pref", u"UBN"},
     .cells = bothItems,
     .csvColumns = csvCwt,
     .item1 = Item::Name,
     .item2 = Item::NumberOrPrefix,
     .item1From = Field::Box2,
     .item2From = Field::Box3,
     .keepsCallField = false,
     .emptiesBox3OnDraw = true,
     .focusesCallOnDraw = false,
     .cq = u"CQ CWT ",
     .cqOnModeChange = false,
     .own = {},
     .ownLength = -1,
     .sends = OperatorSends::ReportBetweenBlanks,
     .answers = StationSends::ItemsApart,
     .books = cwtBook,
     .booksLoadOnModeChange = false,
     .layout = Layout::CallItem1Item2,
     .drawsSerial = false,
     .points = Points::OneEachCallAMult,
     .total = Total::QsosTimesMults,
     .scoreNeeds = {},
     .needsCountryFile = false,
     .cabrillo = "CW-OPS",
     .cabrilloSent = cwtSent,
     .cabrilloRcvd = cwtRcvd,
     .adif = "CWOPS-CWT"},
};

#ifdef DASHWELL_TEST_NINTH_CONTEST
constexpr Contest ninth[] = {
    // A made-up contest for the test that adds a contest by its row alone: a serial number
    // each way, one point a contact.
    {.mode = 13,
     .menu = u"Ninth",
     .menuObjectName = nullptr,
     .title = u"Ninth",
     .caption1 = u"RST",
     .caption2 = u"Номер Связи",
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
    for (std::size_t i = 0; i < B; ++i)
        out[A + i] = b[i];
    return out;
}

#ifdef DASHWELL_TEST_NINTH_CONTEST
constexpr auto table = join(join(std::to_array(described), world_rows::rows), ninth);
#else
constexpr auto table = join(std::to_array(described), world_rows::rows);
#endif

} // namespace

std::span<const Contest> all() {
    return table;
}

const Contest* byMode(int mode) {
    for (const Contest& c : table)
        if (c.mode == mode) return &c;
    return nullptr;
}

} // namespace contests
