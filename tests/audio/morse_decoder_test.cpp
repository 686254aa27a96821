/*
 * Checks that keyed Morse sound can be read back as the text it was made from. SoundBld::Sound
 * plays into a RecordingPlayer, and the recorded samples go to the support decoder, first clean,
 * then with artificial hiss, and at the end mixed with recorded air noise. A few patterns are
 * built by hand without the generator, to test the decoder on its own. The recording player must
 * be installed before any sound is made, and it is cleared before each sound that is read as play
 * 0. Sample counts are based on 8000 samples a second.
 */
#include "audio/sound.h"

#include "support/morse_decoder.h"
#include "support/recording_player.h"
#include "support/wave_image.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

struct Keying {
    double dotMs;
    int frequency;
    // Peak on the 16-bit scale, where 32767 is full strength; 10922 is a third of it.
    std::int16_t amplitude;
    int frontMs;
};

// GoogleTest finds this operator when it prints a test's parameter, so a failure names the keying
// in readable form.
std::ostream& operator<<(std::ostream& out, const Keying& k) {
    return out << k.dotMs << "ms/" << k.frequency << "Hz/" << k.amplitude << "/" << k.frontMs << "ms";
}

// The operator's keying, and the fastest, slowest, weakest and softest-edged stations.
const Keying kKeyings[] = {
    {40, 600, 32767, 3}, {20, 950, 10922, 9}, {20, 400, 10000, 1}, {90, 500, 10000, 9},
    {89, 899, 32766, 1}, {35, 700, 20000, 5}, {70, 450, 15000, 2},
};

// Taken from the generator's own list, so a character added there is tested here too.
const QString kAllCharacters = QString::fromLatin1(SoundBld::mix);

// Records what the generator plays under the keying given as the test parameter.
class MorseRoundTrip : public ::testing::TestWithParam<Keying> {
  protected:
    // Clearing first makes play 0 the one just generated, even when a test calls this many times.
    std::vector<std::int16_t> soundGen(const QString& text) {
        player.clear();
        SoundBld::Sound sound;
        sound.SoundGen(text, static_cast<std::int32_t>(text.size()), GetParam().dotMs, GetParam().frequency,
                       GetParam().amplitude, GetParam().frontMs);
        return player.plays().at(0).samples;
    }

    std::vector<std::int16_t> oneSymbGen(QChar c, bool speed) {
        player.clear();
        SoundBld::Sound sound;
        sound.oneSymbGen(c, GetParam().dotMs, GetParam().frequency, GetParam().amplitude, GetParam().frontMs,
                         speed);
        return player.plays().at(0).samples;
    }

    // Must stay declared before installed: members are destroyed in reverse order, so the player
    // outlives the object that installs it.
    support::RecordingPlayer player{0.0};
    support::ScopedPlayer installed{player};
};

TEST_P(MorseRoundTrip, EveryCharacterSentAsTextReadsBack) {
    // The loop below would pass on an empty list, so the count is pinned first.
    ASSERT_EQ(kAllCharacters.size(), 42);
    for (QChar c : kAllCharacters)
        EXPECT_EQ(support::decodeMorse(soundGen(QString(c))), QString(c)) << "character " << c.toLatin1();
}

// Both values of speed must give exactly the one character, so an added space or mark would fail
// too.
TEST_P(MorseRoundTrip, EveryCharacterKeyedAloneReadsBack) {
    for (bool speed : {false, true})
        for (QChar c : kAllCharacters)
            EXPECT_EQ(support::decodeMorse(oneSymbGen(c, speed)), QString(c))
                << "character " << c.toLatin1() << (speed ? " with the extra dot" : "");
}

TEST_P(MorseRoundTrip, TextsReadBackWithTheirWordGaps) {
    // Includes hard cases for telling dots from dashes: words made of one kind of mark, such as
    // "EEE" and "TTT", and single characters standing as whole words.
    for (const char* text : {"CQ TEST DE RA3XYZ", "599 001 = 5NN TT1", "TU RW1A/P ?", "EEE TTT IM MI",
                             "5 0 E T", "RZ3DX, UA9.*"}) {
        const QString sent = QString::fromLatin1(text);
        EXPECT_EQ(support::decodeMorse(soundGen(sent)), sent);
    }
}

TEST_P(MorseRoundTrip, SilenceAroundTheSignalAndNoiseBelowItAreIgnored) {
    // Half a second of silence goes before the text and 5000 samples, 0.625 s, after it; neither
    // may turn into spaces or characters.
    std::vector<std::int16_t> samples(4000, 0);
    const auto text = soundGen("UA3A 73");
    samples.insert(samples.end(), text.begin(), text.end());
    samples.resize(samples.size() + 5000, 0);
    EXPECT_EQ(support::decodeMorse(samples), "UA3A 73");

    // The fixed seed makes the hiss repeatable from run to run.
    std::mt19937 random(7);
    // The spread is a tenth of the keying's own amplitude, so weak and strong keyings face the
    // same ratio of signal to noise.
    std::normal_distribution<double> hiss(0.0, GetParam().amplitude / 10.0);
    // At full strength the sum can leave the 16-bit range: 32767 + 3000 would wrap to -29769 in
    // the cast without the clamp.
    for (std::int16_t& s : samples)
        s = static_cast<std::int16_t>(std::clamp(s + hiss(random), -32768.0, 32767.0));
    EXPECT_EQ(support::decodeMorse(samples), "UA3A 73");
}

// The player isn't cleared between characters, so it collects seven plays, and decodePlays has to
// join them into one call without gaps.
TEST_P(MorseRoundTrip, ACallKeyedOneCharacterPerPlayReadsBack) {
    player.clear();
    SoundBld::Sound sound;
    for (QChar c : QString("RA3/XYZ"))
        sound.oneSymbGen(c, GetParam().dotMs, GetParam().frequency, GetParam().amplitude, GetParam().frontMs,
                         true);
    EXPECT_EQ(support::decodePlays(player.plays()), "RA3/XYZ");
}

INSTANTIATE_TEST_SUITE_P(Keyings, MorseRoundTrip, ::testing::ValuesIn(kKeyings));

// Hand-keyed marks of a pattern, 600 Hz, 40 ms dots, hard edges.
std::vector<std::int16_t> keyed(const std::string& pattern) {
    std::vector<std::int16_t> out;
    for (char element : pattern) {
        // A dot is 320 samples, 40 ms at 8000 a second, and a dash is three times that.
        const int length = element == '.' ? 320 : 960;
        for (int i = 0; i < length; ++i)
            out.push_back(
                static_cast<std::int16_t>(20000 * std::sin(2 * 3.141592653589793 * 600 * i / 8000.0)));
        // One dot of silence separates the marks; the 640 samples after the loop stretch the last
        // gap to 960, three dots, the standard gap between letters.
        out.resize(out.size() + 320, 0);
    }
    out.resize(out.size() + 640, 0);
    return out;
}

TEST(MorseDecoder, UnknownPatternsAndSilence) {
    // An unknown pattern gives one "#" for the whole character, not one per mark. The ".-" case
    // shows that the hand-made sound itself is readable.
    EXPECT_EQ(support::decodeMorse(keyed("......")), "#");
    EXPECT_EQ(support::decodeMorse(keyed("..--")), "#");
    EXPECT_EQ(support::decodeMorse(keyed(".-")), "A");
    // A second of silence and an input with no samples at all both give an empty text.
    EXPECT_EQ(support::decodeMorse(std::vector<std::int16_t>(8000, 0)), "");
    EXPECT_EQ(support::decodeMorse({}), "");
}

} // namespace

namespace {

// The shipped air noise, at the player's half volume, under the weakest stations.
std::vector<std::int16_t> airNoise(const char* name) {
    // The path is relative, so the tests must run from the directory that holds Data. A file that
    // can't be opened or parsed gives an empty vector, which both tests assert against.
    QFile file(QString("Data/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    auto image = support::parseWaveImage(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size()));
    return image ? image->samples : std::vector<std::int16_t>{};
}

class MorseUnderAirNoise : public ::testing::TestWithParam<const char*> {};

TEST_P(MorseUnderAirNoise, TheWeakestStationsReadBack) {
    const auto noise = airNoise(GetParam());
    // Asks for more than ten seconds of noise, which also keeps the modulo below from dividing by
    // zero.
    ASSERT_GT(noise.size(), 8000u * 10);
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    // Runs on across the keyings, so each one meets a different stretch of the noise.
    std::size_t from = 0;
    for (const Keying& k :
         {Keying{20, 950, 10922, 9}, Keying{89, 500, 10922, 1}, Keying{45, 700, 10922, 5}}) {
        player.clear();
        SoundBld::Sound sound;
        sound.SoundGen("RA3XYZ 599 017", 14, k.dotMs, k.frequency, k.amplitude, k.frontMs);
        auto samples = player.plays().at(0).samples;
        // Puts 250 ms of noise alone ahead of the first mark, so the decoder doesn't start on a
        // signal.
        samples.insert(samples.begin(), 2000, 0);
        // The noise is halved and added in int, then clamped: a noise sample of 10000 adds 5000.
        for (std::int16_t& s : samples)
            s = static_cast<std::int16_t>(
                std::clamp(s + noise[from++ % noise.size()] * 50 / 100, -32768, 32767));
        EXPECT_EQ(support::decodeMorse(samples).toStdString(), "RA3XYZ 599 017") << k;
    }
}

// Speed, pitch and strength change within one capture, so a decoder that settled on one setting
// for the whole recording would fail.
TEST_P(MorseUnderAirNoise, AContactOfTwoStationsAtTheirOwnSpeedsReadsBack) {
    const auto noise = airNoise(GetParam());
    ASSERT_FALSE(noise.empty());
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    struct Over {
        const char* text;
        Keying keying;
        int pauseMs;
    };
    // The operator's call, the station's answer and exchange (fast and soft), the operator's
    // reply at the station's pitch but its own strength, the station at its pitch once more.
    const Over overs[] = {{"CQ TEST", {40, 600, 32767, 3}, 0},
                          {"RA3XYZ", {25, 750, 14000, 7}, 100},
                          {"599 017", {25, 750, 14000, 7}, 200},
                          {"TU", {40, 750, 32767, 3}, 100},
                          {"73", {85, 750, 14000, 2}, 100}};
    std::vector<std::int16_t> capture;
    for (const Over& over : overs) {
        player.clear();
        SoundBld::Sound sound;
        sound.SoundGen(over.text, static_cast<std::int32_t>(std::strlen(over.text)), over.keying.dotMs,
                       over.keying.frequency, over.keying.amplitude, over.keying.frontMs);
        // pauseMs * 8 turns milliseconds into samples, so 100 ms is 800. The pause goes in before
        // the over's own samples.
        capture.resize(capture.size() + static_cast<std::size_t>(over.pauseMs * 8), 0);
        const auto samples = player.plays().at(0).samples;
        capture.insert(capture.end(), samples.begin(), samples.end());
    }
    // Mixed in after the overs are joined, so the noise also fills the pauses and runs on without
    // a break.
    for (std::size_t i = 0; i < capture.size(); ++i)
        capture[i] = static_cast<std::int16_t>(
            std::clamp(capture[i] + noise[i % noise.size()] * 50 / 100, -32768, 32767));
    // No over starts or ends with a space, so the spaces between them must come from the decoder
    // reading the gaps.
    EXPECT_EQ(support::decodeMorse(capture).toStdString(), "CQ TEST RA3XYZ 599 017 TU 73");
}

INSTANTIATE_TEST_SUITE_P(ShippedRecordings, MorseUnderAirNoise, ::testing::Values("low.wav", "hig.wav"));

} // namespace
