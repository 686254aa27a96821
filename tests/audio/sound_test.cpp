/*
 * Checks the Morse sound that SoundBld::Sound hands to the player, by sample count or sample by
 * sample. The tests make a Sound, call SoundGen or oneSymbGen, and read the result back from the
 * recording player their shared fixture installs. Expected waves come from a small reference
 * oscillator under a trapezoid envelope; expected lengths are counted from the dot at 8000 samples
 * a second, so 40 ms is 320 samples. A Sound carries its phase from one call to the next, so the
 * order of calls on one object matters wherever samples are compared.
 */
#include "audio/sound.h"

#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.141592653589793;

// The samples the generator must produce for a run of envelope values (0 meaning silence is
// written out as a separate count), with the oscillator advancing only on tone samples.
class ExpectedSound {
  public:
    // The phase grows by 2 pi f / 8000 per tone sample: at 600 Hz that is 0.15 pi, or 40 samples
    // for three cycles.
    explicit ExpectedSound(double frequency, double startPhase = 0.0)
        : delta_(2.0 * frequency * kPi / 8000), phase_(startPhase) {}

    // One element: the rising edge 0, step, 2 step ... below peak, flat samples at the peak,
    // then peak down to step.
    ExpectedSound& element(int step, int peak, int flat) {
        // step must be above 0 or this loop never ends, and peak must be a whole multiple of it
        // for the edges to match. With 1365 and 32760 the rise is 24 samples starting at 0, and
        // the fall 24 samples ending at 1365.
        for (int a = 0; a < peak; a += step)
            tone(a);
        for (int i = 0; i < flat; ++i)
            tone(peak);
        for (int a = peak; a > 0; a -= step)
            tone(a);
        return *this;
    }
    // Kept out of line: GCC 12 sees a false out-of-bounds copy in the inlined growth at -O1.
    [[gnu::noinline]] ExpectedSound& silence(int count) {
        // The zeros leave phase_ alone, so the next element goes on from where the last tone
        // stopped.
        samples.resize(samples.size() + static_cast<std::size_t>(count), 0);
        return *this;
    }

    // Public so that a test can clear it between two calls while phase_ runs on.
    std::vector<std::int16_t> samples;

  private:
    void tone(int a) {
        // The phase moves before the sample is taken, so the first sample of a new oscillator lies
        // at delta_, not at 0. Samples under a zero envelope move it too.
        phase_ = delta_ + phase_;
        // The cast to int cuts toward zero. The tests compare for equality, so rounding to nearest
        // here would make them fail.
        samples.push_back(static_cast<std::int16_t>(static_cast<int>(std::sin(phase_) * a)));
    }
    double delta_;
    double phase_;
};

class SoundTest : public ::testing::Test {
  protected:
    // EXPECT is used because ASSERT needs a function returning void; the empty check then keeps
    // plays[0] in range. A sound without samples still counts as a play.
    std::vector<std::int16_t> onlyPlay() const {
        const auto plays = player.plays();
        EXPECT_EQ(plays.size(), 1u);
        if (plays.empty()) return {};
        EXPECT_EQ(plays[0].sampleRate, 8000);
        return plays[0].samples;
    }

    // Declared before installed: members are destroyed in reverse order, so the player outlives
    // its installation.
    support::RecordingPlayer player{0.0};
    support::ScopedPlayer installed{player};
};

// samples is the length of the whole play, silences included.
struct TextCase {
    const char* text;
    double dotMs;
    std::int16_t amplitude;
    int frontMs;
    std::size_t samples;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    out << '"';
    // Works on UTF-8 bytes, so one Cyrillic letter prints as two tildes.
    for (const char* p = c.text; *p != '\0'; ++p)
        out << (static_cast<unsigned char>(*p) < 0x80 ? *p : '~'); // test names stay plain ASCII
    return out << "\" " << c.dotMs << "ms/" << c.amplitude << "/" << c.frontMs << "ms";
}

class SoundGenLength : public SoundTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SoundGenLength, SoundsTheTextWithItsSpacing) {
    const TextCase& c = GetParam();
    SoundBld::Sound sound;
    const QString text = QString::fromUtf8(c.text);
    // The count is in UTF-16 units of the QString, not in bytes of c.text.
    sound.SoundGen(text, static_cast<std::int32_t>(text.size()), c.dotMs, 600, c.amplitude, c.frontMs);
    EXPECT_EQ(onlyPlay().size(), c.samples);
    EXPECT_TRUE(sound.samples.empty());
}

// A sounded character closes with three dots of silence and a blank adds five: "E E" is 320 + 960
// + 1600 + 320 + 960 = 4160. At amplitude 10 with 9 ms edges the envelope climbs by 1, so an edge
// takes 10 samples instead of 72, while the flat part stays 320 - 2 x 72 = 176.
INSTANTIATE_TEST_SUITE_P(
    Texts, SoundGenLength,
    ::testing::Values(TextCase{"E", 40, 32767, 3, 1280}, TextCase{"T", 40, 32767, 3, 1920},
                      TextCase{"E E", 40, 32767, 3, 4160}, TextCase{"PARIS ", 40, 32767, 3, 51 * 320},
                      TextCase{"E  E", 40, 32767, 3, 4160 + 1600},
                      // Nothing outside the table sounds, not even a gap; the sound is still played.
                      TextCase{"e", 40, 32767, 3, 0}, TextCase{"+", 40, 32767, 3, 0},
                      TextCase{":", 40, 32767, 3, 0}, TextCase{"Я", 40, 32767, 3, 0},
                      TextCase{"", 40, 32767, 3, 0}, TextCase{"E+E", 40, 32767, 3, 2560},
                      // A dash from a truncated dot: 162 samples, dash 486.
                      TextCase{"T", 20.3, 32767, 3, 486 + 162 + 324},
                      // Elements shorter than their two edges last as long as the edges.
                      TextCase{"E", 20, 10922, 9, 160 + 480}, TextCase{"E", 10, 10922, 9, 144 + 240},
                      // Edges the trainer never asks for are keyed, not divided by.
                      TextCase{"E", 40, 32767, 0, 1280}, TextCase{"E", 40, 32767, -2, 1280},
                      TextCase{"E", 40, 10, 9, 10 + 176 + 10 + 960}, TextCase{"E", 40, 0, 3, 272 + 960}));

// step, peak and flat describe the one element of the letter; trailingSilence is its three closing
// dots.
struct ShapeCase {
    const char* text;
    double dotMs;
    std::int16_t amplitude;
    int frontMs;
    int step, peak, flat, trailingSilence;
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) {
    return out << c.text << " " << c.dotMs << "ms/" << c.amplitude << "/" << c.frontMs << "ms";
}

class SoundGenShape : public SoundTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SoundGenShape, EveryElementIsATrapezoidOfWholeSteps) {
    const ShapeCase& c = GetParam();
    SoundBld::Sound sound;
    sound.SoundGen(QString::fromLatin1(c.text), 1, c.dotMs, 600, c.amplitude, c.frontMs);
    const auto samples = onlyPlay();
    // Must be a copy: the temporary ExpectedSound is gone after this statement, and a reference to
    // its samples would dangle.
    const auto expected =
        ExpectedSound(600).element(c.step, c.peak, c.flat).silence(c.trailingSilence).samples;
    // Stops the test on a length mismatch, which keeps front() and the indexing below in range.
    ASSERT_EQ(samples.size(), expected.size());
    EXPECT_EQ(samples.front(), 0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], expected[i]) << "sample " << i;
    EXPECT_EQ(sound.ampStep, c.step);
}

// A 3 ms edge is 24 samples: 32767 / 24 cut down gives step 1365, 24 steps give peak 32760, and
// 320 - 48 leaves 272 flat. With a 10 ms dot and 9 ms edges, 80 - 144 is negative, so flat is 0
// and the element lasts 144.
INSTANTIATE_TEST_SUITE_P(Elements, SoundGenShape,
                         ::testing::Values(ShapeCase{"E", 40, 32767, 3, 1365, 32760, 272, 320 + 640},
                                           ShapeCase{"T", 40, 32767, 3, 1365, 32760, 912, 960},
                                           ShapeCase{"E", 20, 10922, 9, 151, 10872, 16, 480},
                                           ShapeCase{"E", 10, 10922, 9, 151, 10872, 0, 240}));

TEST_F(SoundTest, SilenceHoldsThePhaseAndASecondCallContinuesIt) {
    SoundBld::Sound sound;
    sound.SoundGen("EE", 2, 40, 600, 32767, 3);
    sound.SoundGen("E", 1, 40, 600, 32767, 3);
    const auto plays = player.plays();
    ASSERT_EQ(plays.size(), 2u);

    ExpectedSound expected(600);
    expected.element(1365, 32760, 272).silence(960).element(1365, 32760, 272).silence(960);
    EXPECT_EQ(plays[0].samples, expected.samples);
    // Drops the samples but keeps the phase, so the next element is what a second call on the same
    // Sound must give.
    expected.samples.clear();
    expected.element(1365, 32760, 272).silence(960);
    EXPECT_EQ(plays[1].samples, expected.samples);

    // A new generator starts again from phase 0.
    SoundBld::Sound fresh;
    fresh.SoundGen("E", 1, 40, 600, 32767, 3);
    EXPECT_EQ(player.plays()[2].samples, ExpectedSound(600).element(1365, 32760, 272).silence(960).samples);
}

TEST_F(SoundTest, OnlyTheGivenCountOfCharactersIsSounded) {
    SoundBld::Sound sound;
    sound.SoundGen("ET", 1, 40, 600, 32767, 3);
    // A count beyond the end of the text sounds just the characters there are.
    sound.SoundGen("E", 7, 40, 600, 32767, 3);
    const auto plays = player.plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].samples.size(), 1280u);
    EXPECT_EQ(plays[1].samples.size(), 1280u);
}

TEST_F(SoundTest, ClampedEdgesStayWithinTheAmplitude) {
    for (const auto& [amplitude, frontMs] : {std::pair<std::int16_t, int>{10, 9}, {32767, 0}, {100, 9}}) {
        // onlyPlay expects a single play, so the previous round's must go.
        player.clear();
        SoundBld::Sound sound;
        sound.SoundGen("T", 1, 40, 600, amplitude, frontMs);
        const auto samples = onlyPlay();
        ASSERT_FALSE(samples.empty());
        const auto loudest = std::max_element(samples.begin(), samples.end(),
                                              [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_LE(std::abs(*loudest), amplitude);
        // The margin allows for the cut toward zero: at amplitude 10 a peak may come out as 9.
        EXPECT_GE(std::abs(*loudest), amplitude * 9 / 10);
    }
}

// leadingSilence, tone and trailingSilence are sample counts that add up to the whole play.
struct SymbolCase {
    char16_t symbol;
    double dotMs;
    bool speed;
    std::size_t leadingSilence, tone, trailingSilence;
};

std::ostream& operator<<(std::ostream& out, const SymbolCase& c) {
    return out << "code " << static_cast<int>(c.symbol) << " " << c.dotMs << "ms"
               << (c.speed ? " speed" : "");
}

class OneSymbGen : public SoundTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(OneSymbGen, LeadsEachElementWithADotOfSilence) {
    const SymbolCase& c = GetParam();
    SoundBld::Sound sound;
    sound.oneSymbGen(QChar(c.symbol), c.dotMs, 600.0, 32767, 3, c.speed);
    const auto samples = onlyPlay();
    ASSERT_EQ(samples.size(), c.leadingSilence + c.tone + c.trailingSilence);
    const auto zero = [](std::int16_t s) { return s == 0; };
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + c.leadingSilence, zero));
    EXPECT_TRUE(std::all_of(samples.end() - c.trailingSilence, samples.end(), zero));
    if (c.tone > 0) {
        // The first tone sample is 0 because the envelope starts there, so the second is the first
        // that can show the tone has begun.
        EXPECT_NE(samples[c.leadingSilence + 1], 0);
    }
}

// With speed set, one more dot of silence follows, even for a blank or a character that has no
// elements.
INSTANTIATE_TEST_SUITE_P(Symbols, OneSymbGen,
                         ::testing::Values(SymbolCase{u'E', 40, false, 320, 320, 0},
                                           SymbolCase{u'E', 40, true, 320, 320, 320},
                                           SymbolCase{u' ', 40, true, 0, 0, 320},
                                           SymbolCase{u' ', 40, false, 0, 0, 0},
                                           SymbolCase{u'e', 40, true, 0, 0, 320},
                                           // The dash comes from the unrounded dot: 3 x 162.4.
                                           SymbolCase{u'T', 20.3, false, 162, 487, 0}));

TEST_F(SoundTest, OneSymbGenKeysTheSameElementsAsSoundGen) {
    SoundBld::Sound a, b;
    a.oneSymbGen(u'A', 40, 600.0, 32767, 3, false);
    b.SoundGen("A", 1, 40, 600, 32767, 3);
    const auto plays = player.plays();
    ASSERT_EQ(plays.size(), 2u);
    ExpectedSound expected(600);
    expected.silence(320).element(1365, 32760, 272).silence(320).element(1365, 32760, 912);
    EXPECT_EQ(plays[0].samples, expected.samples);
    ASSERT_EQ(plays[1].samples.size(), 320u + 320 + 960 + 960);
    // SoundGen has no leading dot of silence, so its first element is compared from sample 320 of
    // the other. The phases agree because silence does not advance them.
    EXPECT_TRUE(
        std::equal(plays[1].samples.begin(), plays[1].samples.begin() + 320, expected.samples.begin() + 320));
}

} // namespace

namespace {

// Left out, the silence a text closes with is not played, and nothing else changes: the same
// samples up to the last tone, and the next sound keeps the tone's phase.
TEST_F(SoundTest, ADroppedSilentTailEndsTheSoundAtItsLastTone) {
    // Both generators live through the whole loop, so a phase lost in one round would show in the
    // next.
    SoundBld::Sound kept, dropped;
    dropped.dropSilentTail = true;
    for (const char* text : {"WSEM ", " TU", "E"}) {
        SCOPED_TRACE(text);
        player.clear();
        kept.SoundGen(QString::fromLatin1(text), 5, 40, 600, 32767, 3);
        const int tail = kept.silentTail;
        dropped.SoundGen(QString::fromLatin1(text), 5, 40, 600, 32767, 3);
        const auto plays = player.plays();
        ASSERT_EQ(plays.size(), 2u);
        // Without a tail to drop, the comparisons below would prove nothing.
        ASSERT_GT(tail, 0);
        const std::vector<std::int16_t>& whole = plays[0].samples;
        ASSERT_EQ(plays[1].samples.size() + static_cast<std::size_t>(tail), whole.size());
        EXPECT_TRUE(std::equal(plays[1].samples.begin(), plays[1].samples.end(), whole.begin()));
        // Zeros at the foot of the last falling edge count as tail too, so the shortened sound
        // ends on a sample that is heard.
        EXPECT_NE(plays[1].samples.back(), 0);
        EXPECT_EQ(dropped.silentTail, 0);
        EXPECT_DOUBLE_EQ(dropped.phase, kept.phase);
    }
    // "WSEM ": the closing gaps of M and the blank, eight dots of 320 samples (and a sample or
    // two at the foot of the last edge that round to nothing).
    kept.SoundGen(QStringLiteral("WSEM "), 5, 40, 600, 32767, 3);
    EXPECT_GE(kept.silentTail, 8 * 320);
    EXPECT_LE(kept.silentTail, 8 * 320 + 2);
}

} // namespace
