// The tone generator against recordings of its own earlier sound (tests/audio/data/
// sound_golden.zz, made with a std::sin oscillator): every sample within one step of 16 bits,
// every silence exactly silent, every sound exactly as long.

#include "audio/sound_golden_cases.h"

#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using Samples = std::vector<std::int16_t>;

std::map<std::string, Samples> loadRecordings() {
    std::map<std::string, Samples> out;
    QFile file("tests/audio/data/sound_golden.zz");
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QByteArray data = qUncompress(file.readAll());
    if (!data.startsWith("DWSG1\n")) return out;
    qsizetype at = 6;
    const auto u32 = [&](std::uint32_t& v) {
        if (at + 4 > data.size()) return false;
        std::memcpy(&v, data.constData() + at, 4);
        at += 4;
        return true;
    };
    for (std::uint32_t n = 0, count = 0; u32(n) && at + n <= data.size();) {
        std::string name(data.constData() + at, n);
        at += n;
        if (!u32(count) || at + 2 * qsizetype(count) > data.size()) break;
        Samples s(count);
        std::memcpy(s.data(), data.constData() + at, 2 * std::size_t(count));
        at += 2 * qsizetype(count);
        out.emplace(std::move(name), std::move(s));
    }
    return out;
}

const std::map<std::string, Samples>& recordings() {
    static const std::map<std::string, Samples> all = loadRecordings();
    return all;
}

class GoldenSound : public ::testing::TestWithParam<golden::Case> {};

TEST_P(GoldenSound, SoundsAsRecordedWithinOneStep) {
    const golden::Case& c = GetParam();
    const auto recorded = recordings().find(c.name);
    ASSERT_NE(recorded, recordings().end()) << "no recording of " << c.name;
    const Samples& want = recorded->second;

    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    golden::render(c);
    Samples got;
    for (const auto& p : player.plays())
        got.insert(got.end(), p.samples.begin(), p.samples.end());

    ASSERT_EQ(got.size(), want.size());
    std::size_t off = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const int d = std::abs(int(got[i]) - int(want[i]));
        ASSERT_LE(d, 1) << "sample " << i << ": " << got[i] << ", recorded " << want[i];
        if (want[i] == 0 && got[i] != 0) {
            // A tone sample may land one step off zero; silence never does.
            const bool inTone = (i > 0 && want[i - 1] != 0) || (i + 1 < want.size() && want[i + 1] != 0);
            ASSERT_TRUE(inTone) << "sample " << i << " sounds in a silence";
        }
        off += d;
    }
    // Off by a step only where a sample lay within rounding of a step: under one in a thousand.
    EXPECT_LE(off, got.size() / 1000) << off << " samples one step off";
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenSound, ::testing::ValuesIn(golden::cases()),
                         [](const ::testing::TestParamInfo<golden::Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST(GoldenSound, EveryCaseHasItsRecording) {
    EXPECT_EQ(recordings().size(), golden::cases().size());
}

} // namespace
