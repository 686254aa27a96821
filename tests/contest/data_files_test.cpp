// The callbooks and noise recordings that come with the program, read from the top of the
// repository (the tests' working directory) with the real loader: every file is there, big
// enough, and every record can be copied by the operator; the stations say the same things in
// every contest; the noise recordings are what the player expects and leave the weakest
// station well above the noise.

#include "contest/data_files.h"
#include "contest/main_form.h"
#include "support/fake_ports.h"
#include "support/fake_window_thread.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

using namespace contest;

namespace {

// The shipped files only: the installed data folder must not stand in for a missing one.
class ShippedData : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDataDir = installedDataDir();
        setInstalledDataDir(QStringLiteral("/nonexistent/dashwell-data"));
        Ports p;
        p.windowThread = &windowThread;
        p.messageBox = &messages;
        p.seed = 1;
        ASSERT_TRUE(QFile::exists(QStringLiteral("Data/russia"))) << "run from the top of the repository";
        form = std::make_unique<mainForm>(p);
    }
    void TearDown() override {
        form.reset();
        setInstalledDataDir(previousDataDir);
    }

    // The station records of a file, loaded as the mode menu loads it.
    QStringList records(const QString& name) {
        form->loadFile(name);
        EXPECT_TRUE(form->callbookFound) << name.toStdString();
        EXPECT_TRUE(messages.messages().empty()) << name.toStdString();
        QStringList out;
        for (std::size_t i = 0; i < form->callBook.size(); ++i)
            out.append(form->callBook.at(i));
        return out;
    }

    testing_support::FakeWindowThread windowThread;
    testing_support::RecordingMessageBox messages;
    std::unique_ptr<mainForm> form;
    QString previousDataDir;
};

const QRegularExpression copyable(QStringLiteral("^[A-Z0-9/]+$"));
const QRegularExpression russianCall(QStringLiteral("^(R|R[A-Z]|U[A-I])[0-9][A-Z]{1,3}(/P|/M)?$"));

struct FileRules {
    const char* name;
    int minRows;
    std::vector<int> parts;  // the numbers of ";"-separated parts a record may have
    const char* itemPattern; // every exchange item matches it (item 1 and 2 alike)
    const char* lastPattern; // the last item of three (CWT), else nullptr
};

const FileRules fileRules[] = {
    {"Data/russia", 5000, {1}, nullptr, nullptr},
    {"Data/Europe", 5000, {1}, nullptr, nullptr},
    {"Data/All", 10000, {1}, nullptr, nullptr},
    {"User.txt", 10, {1}, nullptr, nullptr},
    {"Data/rdxc", 2000, {1, 2}, "^[A-Z]{2}$", nullptr},
    {"Data/rdacru", 2000, {2}, "^[A-Z]{2}[0-9]{2}$", nullptr},
    {"Data/rdacall", 2000, {1, 2}, "^[A-Z]{2}[0-9]{2}$", nullptr},
    {"Data/raem", 2000, {2}, "^[0-9]{1,2}[NS][0-9]{1,3}[EW]$", nullptr},
    {"Data/rfcup", 2000, {2}, "^[A-R]{2}[0-9]{2}$", nullptr},
    {"Data/euasc", 2000, {2}, "^[A-R]{2}[0-9]{2}[A-X]{2}$", nullptr},
    {"Data/cwt", 2000, {3}, "^[A-Z]{2,8}$", "^([0-9]{1,4}|[A-Z0-9]*[A-Z][A-Z0-9]*)$"},
};

TEST_F(ShippedData, EveryCallbookLoadsAndEveryRecordCanBeCopied) {
    for (const FileRules& rules : fileRules) {
        SCOPED_TRACE(rules.name);
        const QStringList recs = records(QString::fromLatin1(rules.name));
        EXPECT_GE(recs.size(), rules.minRows);
        EXPECT_EQ(form->stringFile, recs.size());
        QFile file(QString::fromLatin1(rules.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_GT(text.count(' ') + text.count('\t'), 0) << "some lines carry a remark";
        std::map<int, int> shapes;
        const QRegularExpression item(QString::fromLatin1(rules.itemPattern ? rules.itemPattern : "^$"));
        const QRegularExpression lastItem(QString::fromLatin1(rules.lastPattern ? rules.lastPattern : "^$"));
        for (const QString& rec : recs) {
            const QStringList parts = rec.split(u';');
            ++shapes[int(parts.size())];
            ASSERT_TRUE(std::find(rules.parts.begin(), rules.parts.end(), parts.size()) != rules.parts.end())
                << rec.toStdString();
            ASSERT_LE(parts[0].size(), 12) << rec.toStdString();
            ASSERT_TRUE(copyable.match(parts[0]).hasMatch()) << rec.toStdString();
            for (qsizetype i = 1; i < parts.size(); ++i) {
                const bool last = rules.lastPattern && i == parts.size() - 1;
                ASSERT_LE(parts[i].size(), 8) << rec.toStdString();
                ASSERT_TRUE(copyable.match(parts[i]).hasMatch()) << rec.toStdString();
                ASSERT_TRUE((last ? lastItem : item).match(parts[i]).hasMatch()) << rec.toStdString();
            }
        }
        // Files that mix Russian stations with foreign ones carry both kinds.
        EXPECT_EQ(shapes.size(), rules.parts.size());
    }
}

TEST_F(ShippedData, RussianStationsHaveRussianCallsigns) {
    for (const char* name : {"Data/russia", "Data/rdacru", "Data/rfcup"}) {
        SCOPED_TRACE(name);
        for (const QString& rec : records(QString::fromLatin1(name)))
            ASSERT_TRUE(russianCall.match(rec.section(u';', 0, 0)).hasMatch()) << rec.toStdString();
    }
    // In R-DX-C only the Russian stations send a region; everybody else a serial number.
    for (const QString& rec : records(QStringLiteral("Data/rdxc")))
        ASSERT_EQ(rec.contains(u';'), russianCall.match(rec.section(u';', 0, 0)).hasMatch())
            << rec.toStdString();
}

TEST_F(ShippedData, RegionDistrictPositionAndLocatorAgreeAcrossContests) {
    auto exchange = [&](const char* name) {
        std::map<QString, QString> byCall;
        for (const QString& rec : records(QString::fromLatin1(name)))
            if (rec.contains(u';')) byCall[rec.section(u';', 0, 0)] = rec.section(u';', 1);
        return byCall;
    };
    const auto region = exchange("Data/rdxc");
    const auto district = exchange("Data/rdacru");
    const auto coords = exchange("Data/raem");
    const auto loc4 = exchange("Data/rfcup");
    const auto loc6 = exchange("Data/euasc");

    int regionPairs = 0, positionPairs = 0, locatorPairs = 0;
    for (const auto& [call, d] : district) {
        if (auto r = region.find(call); r != region.end()) {
            ++regionPairs;
            EXPECT_EQ(d.left(2), r->second) << call.toStdString();
        }
    }
    static const QRegularExpression latLon(QStringLiteral("^([0-9]+)([NS])([0-9]+)([EW])$"));
    for (const auto& [call, square] : loc4) {
        if (auto c = coords.find(call); c != coords.end()) {
            // Whole degrees north and east fall into the locator's square of 2 by 1 degrees.
            const auto m = latLon.match(c->second);
            ASSERT_TRUE(m.hasMatch());
            ASSERT_EQ(m.captured(2), "N");
            ASSERT_EQ(m.captured(4), "E");
            const int lat = m.captured(1).toInt(), lon = m.captured(3).toInt();
            const int squareLon = (square[0].unicode() - 'A') * 20 + (square[2].unicode() - '0') * 2 - 180;
            const int squareLat = (square[1].unicode() - 'A') * 10 + (square[3].unicode() - '0') - 90;
            EXPECT_EQ(lat, squareLat) << call.toStdString();
            EXPECT_TRUE(lon == squareLon || lon == squareLon + 1) << call.toStdString();
            ++positionPairs;
        }
        if (auto l = loc6.find(call); l != loc6.end()) {
            EXPECT_EQ(l->second.left(4), square) << call.toStdString();
            ++locatorPairs;
        }
    }
    // The files share enough stations for the comparison to mean something.
    EXPECT_GT(regionPairs, 500);
    EXPECT_GT(positionPairs, 500);
    EXPECT_GT(locatorPairs, 500);
}

// ---- call areas and prefixes ------------------------------------------------------------------

// The Russian call areas and region letters: the digit is the call area, and the first letter
// after it tells the region. The South (6 and 7) and the Urals with Western Siberia (9 and 8)
// share their letters between two digits; area 2 is Kaliningrad's alone.
struct RegionLetters {
    const char* region;
    std::vector<const char*> areas; // digit followed by the region's letters
};

const RegionLetters regionLetters[] = {
    {"SP", {"1AB"}},
    {"LO", {"1CD"}},
    {"KL", {"1N"}},
    {"AR", {"1O"}},
    {"NO", {"1P"}},
    {"VO", {"1QR"}},
    {"NV", {"1T"}},
    {"PS", {"1W"}},
    {"MU", {"1Z"}},
    {"KA", {"2FK"}},
    {"MA", {"3ABC"}},
    {"MO", {"3DFH"}},
    {"OR", {"3E"}},
    {"LP", {"3G"}},
    {"TV", {"3I"}},
    {"SM", {"3L"}},
    {"YR", {"3M"}},
    {"KS", {"3N"}},
    {"TL", {"3P"}},
    {"VR", {"3Q"}},
    {"TB", {"3R"}},
    {"RA", {"3S"}},
    {"NN", {"3T"}},
    {"IV", {"3U"}},
    {"VL", {"3V"}},
    {"KU", {"3W"}},
    {"KG", {"3X"}},
    {"BR", {"3Y"}},
    {"BO", {"3Z"}},
    {"VG", {"4AB"}},
    {"SR", {"4CD"}},
    {"PE", {"4FG"}},
    {"SA", {"4HI"}},
    {"UL", {"4LM"}},
    {"KI", {"4NO"}},
    {"TA", {"4PQR"}},
    {"MR", {"4ST"}},
    {"MD", {"4UV"}},
    {"UD", {"4WX"}},
    {"CU", {"4YZ"}},
    {"KR", {"6ABCD", "7ABCD"}},
    {"KC", {"6E", "7E"}},
    {"ST", {"6FGH", "7FGH"}},
    {"KM", {"6I", "7I"}},
    {"SO", {"6J", "7J"}},
    {"RO", {"6LMN", "7LMN"}},
    {"CN", {"6P", "7P"}},
    {"IN", {"6Q", "7Q"}},
    {"AO", {"6UV", "7UV"}},
    {"DA", {"6W", "7W"}},
    {"KB", {"6X", "7X"}},
    {"AD", {"6Y", "7Y"}},
    {"CB", {"9AB", "8AB"}},
    {"SV", {"9CDE", "8CDE"}},
    {"PM", {"9FG", "8FG"}},
    {"TO", {"9HI", "8HI"}},
    {"HM", {"9J", "8J"}},
    {"YN", {"9K", "8K"}},
    {"TN", {"9L", "8L"}},
    {"OM", {"9MN", "8MN"}},
    {"NS", {"9OP", "8OP"}},
    {"KN", {"9QR", "8QR"}},
    {"OB", {"9ST", "8ST"}},
    {"KE", {"9UV", "8UV"}},
    {"BA", {"9W", "8W"}},
    {"KO", {"9X", "8X"}},
    {"AL", {"9Y", "8Y"}},
    {"GA", {"9Z", "8Z"}},
    {"KK", {"0AB"}},
    {"HA", {"0C"}},
    {"EA", {"0D"}},
    {"SL", {"0F"}},
    {"MG", {"0I"}},
    {"AM", {"0J"}},
    {"CK", {"0K"}},
    {"PK", {"0LMN"}},
    {"BU", {"0O"}},
    {"YA", {"0Q"}},
    {"IR", {"0ST"}},
    {"CT", {"0UV"}},
    {"HK", {"0W"}},
    {"TU", {"0Y"}},
    {"KT", {"0XZ"}},
};

// The region of a call area and its letter; "" when no region has that pair.
QString regionOf(QChar area, QChar letter) {
    static const std::map<std::pair<char16_t, char16_t>, QString> table = [] {
        std::map<std::pair<char16_t, char16_t>, QString> t;
        for (const RegionLetters& r : regionLetters)
            for (const char* a : r.areas)
                for (const char* l = a + 1; *l; ++l)
                    t[{char16_t(a[0]), char16_t(*l)}] = QString::fromLatin1(r.region);
        return t;
    }();
    const auto at = table.find({area.unicode(), letter.unicode()});
    return at == table.end() ? QString() : at->second;
}

const QRegularExpression
    russianParts(QStringLiteral("^(?:R|R[A-Z]|U[A-I])([0-9])([A-Z])[A-Z]{0,2}(?:/P|/M)?$"));

// Where a region lies, as far as its call area tells: Kaliningrad alone lies west of 23 degrees
// east; the European call areas (1 to 7) lie west of 60, the Asian ones (8, 9, 0) east of 45.
bool areaFitsLongitude(QChar area, double westEdge, double eastEdge) {
    const int digit = area.digitValue();
    if (digit == 2) return westEdge < 23;
    if (eastEdge <= 27) return false;
    return (digit >= 1 && digit <= 7) ? westEdge < 60 : eastEdge > 45;
}

TEST_F(ShippedData, RussianCallAreaAndRegionLettersAgreeWithTheRegion) {
    static const QRegularExpression latLon(QStringLiteral("^([0-9]+)([NS])([0-9]+)([EW])$"));
    int russians = 0, withRegion = 0, withPosition = 0;
    for (const FileRules& rules : fileRules) {
        SCOPED_TRACE(rules.name);
        const QString name = QString::fromLatin1(rules.name);
        for (const QString& rec : records(name)) {
            const QString call = rec.section(u';', 0, 0);
            const QString rest = rec.section(u';', 1);
            const auto m = russianParts.match(call);
            if (!m.hasMatch()) {
                ASSERT_FALSE(russianCall.match(call).hasMatch()) << rec.toStdString();
                continue;
            }
            ++russians;
            const QChar area = m.captured(1)[0], letter = m.captured(2)[0];
            const QString region = regionOf(area, letter);
            ASSERT_FALSE(region.isEmpty()) << "no region has call area and letter: " << rec.toStdString();
            if (rest.isEmpty()) continue;
            if (name == "Data/rdxc" || name == "Data/rdacru" || name == "Data/rdacall") {
                ++withRegion;
                ASSERT_EQ(rest.left(2), region) << rec.toStdString();
            } else if (name == "Data/raem") {
                ++withPosition;
                const auto p = latLon.match(rest);
                ASSERT_TRUE(p.hasMatch()) << rec.toStdString();
                const double lon = p.captured(3).toInt() * (p.captured(4) == "E" ? 1 : -1);
                ASSERT_TRUE(areaFitsLongitude(area, lon, lon + 1)) << rec.toStdString();
            } else if (name == "Data/rfcup" || name == "Data/euasc") {
                ++withPosition;
                const double west = (rest[0].unicode() - 'A') * 20 + (rest[2].unicode() - '0') * 2 - 180;
                ASSERT_TRUE(areaFitsLongitude(area, west, west + 2)) << rec.toStdString();
            }
        }
    }
    EXPECT_GT(russians, 20000);
    EXPECT_GT(withRegion, 10000);
    EXPECT_GT(withPosition, 10000);
}

// Prefixes of one country: the everyday ones, and those kept for special events, contests and
// clubs, which are heard only now and then.
struct CountryPrefixes {
    const char* country;
    std::vector<const char*> everyday, special;
};

const CountryPrefixes countryPrefixes[] = {
    {"Czechia", {"OK"}, {"OL"}},
    {"Romania", {"YO"}, {"YP"}},
    {"Denmark", {"OZ"}, {"5P"}},
    {"Finland", {"OH"}, {"OG", "OF"}},
    {"Belgium", {"ON"}, {"OQ"}},
    {"Sweden", {"SM"}, {"SA", "SK"}},
    {"Spain", {"EA", "EB", "EC"}, {"ED"}},
    {"Portugal", {"CT"}, {"CS"}},
    {"Greece", {"SV"}, {"SZ"}},
    {"Poland", {"SP", "SQ", "SO"}, {"SN"}},
    {"Ukraine", {"UR", "UT", "UX", "UY", "US", "UW", "UZ"}, {"EM", "EO"}},
};

// The call begins with the prefix, and the call area's digit follows it.
bool hasPrefix(const QString& call, const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    return call.startsWith(p) && call.size() > p.size() && call[p.size()].isDigit();
}

TEST_F(ShippedData, EverydayPrefixesDominateAndSpecialOnesAreRare) {
    // Every station once, whichever files it is in.
    std::set<QString> calls;
    for (const FileRules& rules : fileRules)
        for (const QString& rec : records(QString::fromLatin1(rules.name)))
            calls.insert(rec.section(u';', 0, 0).section(u'/', 0, 0));
    int specials = 0;
    for (const CountryPrefixes& c : countryPrefixes) {
        SCOPED_TRACE(c.country);
        int everyday = 0, total = 0;
        std::map<std::string, int> special;
        for (const QString& call : calls) {
            const bool usual = std::any_of(c.everyday.begin(), c.everyday.end(),
                                           [&](const char* p) { return hasPrefix(call, p); });
            everyday += usual;
            total += usual;
            for (const char* p : c.special)
                if (hasPrefix(call, p)) {
                    ++special[p];
                    ++total;
                }
        }
        ASSERT_GT(total, 40) << "enough stations to tell";
        EXPECT_GE(everyday, 0.8 * total);
        for (const auto& [prefix, n] : special) {
            EXPECT_LE(n, 0.05 * total) << prefix;
            specials += n;
        }
    }
    EXPECT_GT(specials, 0) << "special prefixes are rare, not gone";
}

// ---- the noise recordings -------------------------------------------------------------------

struct Pcm {
    int rate = 0, channels = 0, bits = 0;
    std::vector<double> samples;
};

std::uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Reads a RIFF/WAVE file chunk by chunk; empty samples when it is not one.
Pcm readWav(const QString& path) {
    Pcm pcm;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return pcm;
    const QByteArray b = file.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return pcm;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) return pcm;
        if (id == "fmt " && size >= 16 && le(b, at + 8, 2) == 1) {
            pcm.channels = int(le(b, at + 10, 2));
            pcm.rate = int(le(b, at + 12, 4));
            pcm.bits = int(le(b, at + 22, 2));
        } else if (id == "data" && pcm.bits == 16) {
            for (qsizetype i = 0; i + 1 < size; i += 2)
                pcm.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

// Mean power between low and high Hz: Welch average of Hann-windowed blocks, half overlap.
double bandPower(const std::vector<double>& x, int rate, double low, double high) {
    constexpr int n = 1024;
    std::vector<double> window(n), cosT(n), sinT(n);
    double wsum = 0;
    for (int i = 0; i < n; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
        wsum += window[i] * window[i];
        cosT[i] = std::cos(2 * std::numbers::pi * i / n);
        sinT[i] = std::sin(2 * std::numbers::pi * i / n);
    }
    const int kLo = int(std::ceil(low * n / rate)), kHi = int(std::floor(high * n / rate));
    double total = 0;
    int blocks = 0;
    std::vector<double> w(n);
    for (std::size_t start = 0; start + n <= x.size(); start += n / 2, ++blocks) {
        for (int i = 0; i < n; ++i)
            w[i] = x[start + i] * window[i];
        for (int k = kLo; k <= kHi; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < n; ++i) {
                const int j = (k * i) % n;
                re += w[i] * cosT[j];
                im -= w[i] * sinT[j];
            }
            total += re * re + im * im;
        }
    }
    return 2 * total / (double(blocks) * n * wsum);
}

double rms(const std::vector<double>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / double(count));
}

TEST(NoiseRecordings, SixteenBitMonoOfTenToThirtySecondsThatLoopSmoothly) {
    for (const char* name : {"Data/low.wav", "Data/hig.wav"}) {
        SCOPED_TRACE(name);
        const Pcm pcm = readWav(QString::fromLatin1(name));
        ASSERT_EQ(pcm.bits, 16);
        ASSERT_EQ(pcm.channels, 1);
        ASSERT_GT(pcm.rate, 0);
        const double seconds = double(pcm.samples.size()) / pcm.rate;
        EXPECT_GE(seconds, 10.0);
        EXPECT_LE(seconds, 30.0);

        // No click at the wrap: the step from the last sample to the first is an ordinary
        // step of the noise, and the level runs on without a jump.
        const auto& s = pcm.samples;
        double meanStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            meanStep += std::abs(s[i] - s[i - 1]);
        meanStep /= double(s.size() - 1);
        EXPECT_LT(std::abs(s.front() - s.back()), 4 * meanStep);
        const std::size_t tenth = pcm.rate / 10;
        const double ratio = rms(s, s.size() - tenth, tenth) / rms(s, 0, tenth);
        EXPECT_GT(ratio, 0.5);
        EXPECT_LT(ratio, 2.0);
    }
}

TEST(NoiseRecordings, WeakestStationStandsTenDecibelsAboveTheNoise) {
    // The weakest station: a tone of peak 10922. The player mixes the noise at half its level.
    const double tone = 10922.0 * 10922.0 / 2;
    const double noiseGain = 0.5;
    const Pcm two[] = {readWav(QStringLiteral("Data/low.wav")), readWav(QStringLiteral("Data/hig.wav"))};
    for (const Pcm& pcm : two) {
        ASSERT_FALSE(pcm.samples.empty());
        for (int pitch = 500; pitch <= 900; pitch += 100) {
            const double noise =
                bandPower(pcm.samples, pcm.rate, pitch - 250, pitch + 250) * noiseGain * noiseGain;
            EXPECT_GE(10 * std::log10(tone / noise), 10.0) << "pitch " << pitch;
        }
    }
}

TEST(NoiseRecordings, TwoDifferentCharacters) {
    // The dark one carries more of its power low, the bright one more of it high.
    const Pcm low = readWav(QStringLiteral("Data/low.wav")), high = readWav(QStringLiteral("Data/hig.wav"));
    ASSERT_FALSE(low.samples.empty());
    ASSERT_FALSE(high.samples.empty());
    auto tilt = [](const Pcm& p) {
        return bandPower(p.samples, p.rate, 1800, 3000) / bandPower(p.samples, p.rate, 300, 1000);
    };
    EXPECT_GT(tilt(high), 4 * tilt(low));
}

} // namespace
