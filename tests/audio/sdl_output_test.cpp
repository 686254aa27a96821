#include "audio/reception.h"
#include "audio/sdl_decode.h"
#include "audio/sdl_library.h"
#include "audio/sdl_output.h"
#include "audio/timeline.h"
#include "audio/wave.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::int16_t>;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A recognisable sound: never zero, so that it can be found in a capture.
Samples pattern(std::size_t n, int seed, int scale = 9000) {
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int v = static_cast<int>((i * 7919 + static_cast<std::size_t>(seed) * 104729) % 20001) - 10000;
        s[i] = static_cast<std::int16_t>(v * scale / 10000 == 0 ? seed : v * scale / 10000);
    }
    return s;
}

// Plays the sound at `at` on the stream (as soon as possible without); gives where it ends.
std::optional<audio::StreamTime> play(audio::SdlOutput& out, const Samples& s,
                                      std::optional<audio::StreamTime> at = std::nullopt) {
    const QByteArray image = WaveBld::Wave::buildImage(s.data(), static_cast<std::int32_t>(s.size()), 8000);
    return out.playImageAt(reinterpret_cast<const std::uint8_t*>(image.constData()),
                           static_cast<std::size_t>(image.size()), at);
}

// A play returns a hand-over lead before the sound's end, so that the next one can be placed.
std::chrono::duration<double> soundLess(const audio::SdlOutput& out, std::size_t samples) {
    return std::chrono::duration<double>(static_cast<double>(samples) / 8000.0 -
                                         static_cast<double>(out.latency()) / 8000.0);
}

void playBytes(audio::SdlOutput& out, const QByteArray& bytes) {
    out.playImage(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
}

std::chrono::duration<double> timed(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::steady_clock::now() - start;
}

// The output with the disk driver, writing what the operator would hear into a file.
class DiskCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        out = audio::SdlOutput::open();
        ASSERT_EQ(out->driver(), "disk");
    }

    // Lets the device take everything asked for so far, closes it and reads the capture.
    Samples finish(std::int64_t extra = 0) {
        const std::int64_t until = out->position() + out->latency() + 3 * out->period() + extra;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (out->position() < until && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        out.reset();
        QFile file(QString::fromStdString(path()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        Samples captured(static_cast<std::size_t>(raw.size()) / 2);
        std::memcpy(captured.data(), raw.constData(), captured.size() * 2);
        return captured;
    }

    std::string path() const { return (dir.path() + "/capture.raw").toStdString(); }

    QTemporaryDir dir;
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", path()};
    std::unique_ptr<audio::SdlOutput> out;
};

std::size_t firstNonZero(const Samples& s, std::size_t from = 0) {
    while (from < s.size() && s[from] == 0)
        ++from;
    return from;
}

bool silentExcept(const Samples& s, std::size_t begin, std::size_t end) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((i < begin || i >= end) && s[i] != 0) return false;
    return true;
}

TEST(SdlOutput, APlayTakesNoLessThanItsSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = audio::SdlOutput::open();
    EXPECT_EQ(out->period(), 64);
    for (std::size_t n : {1u, 800u, 4000u}) {
        const auto took = timed([&] { play(*out, pattern(n, 3)); });
        EXPECT_GE(took, soundLess(*out, n)) << n << " samples";
        EXPECT_LT(took, std::chrono::duration<double>(n / 8000.0) + 10s) << n << " samples";
    }
    EXPECT_EQ(out->driver(), "dummy");
    EXPECT_EQ(out->period(), 64);
    EXPECT_LT(timed([&] { play(*out, {}); }), 1s);
}

TEST(SdlOutput, WithoutAWorkingDriverFallsBackToTheDummyOneWithOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // The device is first opened by the first sound, which falls back and says so.
    testing::internal::CaptureStderr();
    auto out = audio::SdlOutput::open();
    EXPECT_GE(timed([&] { play(*out, pattern(1600, 1)); }), soundLess(*out, 1600));
    EXPECT_GE(timed([&] { play(*out, pattern(1600, 1)); }), soundLess(*out, 1600));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out->driver(), "dummy");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// SDL is not loaded at start-up: the window comes up without it. The trainer's own images are
// read without it, and the first sound loads it. (In a process of its own, where nothing has
// loaded SDL before.)
TEST(SdlOutputDeathTest, SdlIsLoadedByTheFirstSoundNotAtStartUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (audio::sdl::loaded()) std::_Exit(1);
        auto out = audio::SdlOutput::open();
        const Samples sound = pattern(800, 2);
        const QByteArray image =
            WaveBld::Wave::buildImage(sound.data(), static_cast<std::int32_t>(sound.size()), 8000);
        const auto decoded =
            audio::sdl::decodeWaveImage(reinterpret_cast<const std::uint8_t*>(image.constData()),
                                        static_cast<std::size_t>(image.size()), 8000);
        if (!decoded || *decoded != sound) std::_Exit(2);
        if (audio::sdl::loaded() || out->driver() != "") std::_Exit(3);
        play(*out, sound);
        if (!audio::sdl::loaded() || out->driver() != "dummy") std::_Exit(4);
        out.reset();
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(SdlOutput, ShutdownReleasesPendingAndLaterPlays) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = audio::SdlOutput::open();
    std::thread pending([&] { play(*out, pattern(8000 * 600, 5)); }); // ten minutes
    std::this_thread::sleep_for(100ms);
    out->shutdown();
    pending.join();
    EXPECT_LT(timed([&] { play(*out, pattern(8000 * 600, 5)); }), 5s);
    out->noise().play();
    out.reset(); // closes without hanging
}

// The disk driver writing into a FIFO whose reader takes nothing: SDL's audio thread sits in
// its write, as with a sound server that has stopped. Closing gives up after its two seconds;
// once the reader goes, the close that was left behind comes to its end.
TEST(SdlOutput, ClosingAStalledDeviceGivesUpAfterTwoSeconds) {
    QTemporaryDir dir;
    const std::string fifo = (dir.path() + "/device").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", fifo);
    // Read back only once the device writes again: capturing flushes every stream, SDL's too.
    testing::internal::CaptureStderr();
    auto out = audio::SdlOutput::open();
    ASSERT_EQ(out->driver(), "disk");
    const int capacity = ::fcntl(reader, F_GETPIPE_SZ);
    int held = 0;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end &&
           (::ioctl(reader, FIONREAD, &held) != 0 || held < capacity))
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(held, capacity);
    std::this_thread::sleep_for(300ms); // the driver now waits in its write

    bool closed = true;
    const auto took = timed([&] { closed = out->close(); });
    EXPECT_FALSE(closed);
    EXPECT_GE(took, 1900ms) << "the device was given its time";
    EXPECT_LT(took, 10s);

    // The reader takes everything until the driver's file is closed: the close left behind ends.
    std::vector<char> buffer(65536);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end + 20s) {
        const ssize_t n = ::read(reader, buffer.data(), buffer.size());
        ended = n == 0;
        if (n < 0) std::this_thread::sleep_for(5ms);
    }
    ::close(reader);
    EXPECT_TRUE(ended) << "SDL closed its file once it could write again";
    out.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("dashwell: the sound device does not respond; closing without it\n"),
              std::string::npos)
        << said;
}

TEST_F(DiskCapture, OneSoundIsCapturedSampleForSample) {
    const Samples sound = pattern(2000, 11, 10000);
    play(*out, sound);
    const Samples captured = finish();
    const std::size_t at = firstNonZero(captured);
    ASSERT_LE(at + sound.size(), captured.size());
    EXPECT_TRUE(std::equal(sound.begin(), sound.end(), captured.begin() + static_cast<std::ptrdiff_t>(at)));
    EXPECT_TRUE(silentExcept(captured, at, at + sound.size()));
}

TEST_F(DiskCapture, SoundsOneAfterTheOtherFollowWithoutOverlap) {
    const Samples first = pattern(1200, 2), second = pattern(900, 9);
    const auto end = play(*out, first);
    ASSERT_TRUE(end);
    play(*out, second, end);
    const Samples captured = finish();
    const std::size_t a = firstNonZero(captured);
    ASSERT_LE(a + first.size(), captured.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), captured.begin() + static_cast<std::ptrdiff_t>(a)));
    const std::size_t b = firstNonZero(captured, a + first.size());
    ASSERT_LE(b + second.size(), captured.size());
    EXPECT_TRUE(std::equal(second.begin(), second.end(), captured.begin() + static_cast<std::ptrdiff_t>(b)));
    // Placed at the end of the first, it follows without a gap.
    EXPECT_EQ(b, a + first.size());
}

TEST_F(DiskCapture, SoundsFromTwoThreadsAreSummed) {
    const Samples first = pattern(4000, 4, 12000), second = pattern(3000, 6, 12000);
    std::thread a([&] { play(*out, first); });
    std::this_thread::sleep_for(100ms);
    std::thread b([&] { play(*out, second); });
    a.join();
    b.join();
    const Samples captured = finish();

    const std::size_t at = firstNonZero(captured);
    ASSERT_LE(at + first.size(), captured.size());
    std::vector<int> rest(captured.begin(), captured.end());
    for (std::size_t i = 0; i < first.size(); ++i)
        rest[at + i] -= first[i];
    std::size_t bt = 0;
    while (bt < rest.size() && rest[bt] == 0)
        ++bt;
    ASSERT_LE(bt + second.size(), rest.size());
    EXPECT_LT(bt, at + first.size()) << "the two sounds overlapped";
    for (std::size_t i = 0; i < second.size(); ++i)
        ASSERT_EQ(rest[bt + i], second[i]) << "sample " << i;
    for (std::size_t i = bt + second.size(); i < rest.size(); ++i)
        ASSERT_EQ(rest[i], 0) << "sample " << i;
}

// A thread's sounds within a ReceivedScope are received: with the receiver on, at the scope's
// gain; the ones before it are the sidetone, as they were. With the receiver clean the
// reception changes nothing.
TEST_F(DiskCapture, SoundsPlayedWithinAReceivedScopeAreReceived) {
    audio::Receiver receiver;
    receiver.conditions.snrOn = true; // the strength drawn: no filter, no noise, no fading
    out->setReceiver(receiver);
    const Samples own = pattern(1000, 3), station = pattern(1500, 5);
    std::optional<audio::StreamTime> end = play(*out, own);
    ASSERT_TRUE(end);
    {
        audio::ReceivedScope scope(audio::Reception{nullptr, 0.5f});
        end = play(*out, station, *end + 10ms);
    }
    // The received sound has been taken whole before the receiver goes clean.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (out->position() < end->count() / 125 + 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    out->setReceiver(audio::Receiver{});
    play(*out, station);
    const Samples captured = finish();
    const std::size_t a = firstNonZero(captured);
    ASSERT_LE(a + own.size() + 80 + station.size(), captured.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), captured.begin() + static_cast<std::ptrdiff_t>(a)));
    const std::size_t b = a + own.size() + 80;
    for (std::size_t i = 0; i < station.size(); ++i)
        ASSERT_EQ(captured[b + i], std::lrint(0.5f * static_cast<float>(station[i])))
            << "received sample " << i;
    const std::size_t c = firstNonZero(captured, b + station.size());
    ASSERT_LE(c + station.size(), captured.size());
    EXPECT_TRUE(std::equal(station.begin(), station.end(), captured.begin() + static_cast<std::ptrdiff_t>(c)))
        << "with the receiver clean again, as played";
}

TEST_F(DiskCapture, MalformedImagesReturnAtOnceAndSoundNothing) {
    const Samples sound = pattern(80000, 1); // ten seconds, if it were played
    const QByteArray image = WaveBld::Wave::buildImage(sound.data(), 80000, 8000);
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("RIFF"), image.left(44).replace(0, 4, "RIFX"),
          QByteArray(image).replace(8, 4, "AVI "), QByteArray(image).replace(20, 2, "\x07\x00"),
          QByteArray(4000, '\x55'), WaveBld::Wave::buildImage(nullptr, 0, 8000)})
        EXPECT_LT(timed([&] { playBytes(*out, bad); }), 2s) << bad.left(16).toHex().toStdString();
    EXPECT_TRUE(silentExcept(finish(), 0, 0));
}

// A noise recording written as a WAV file: 16-bit PCM, mono or with the same value in both channels.
QString writeNoise(const QTemporaryDir& dir, const Samples& s, int channels) {
    Samples interleaved;
    for (std::int16_t v : s)
        interleaved.insert(interleaved.end(), static_cast<std::size_t>(channels), v);
    QByteArray image =
        WaveBld::Wave::buildImage(interleaved.data(), static_cast<std::int32_t>(interleaved.size()), 8000);
    if (channels == 2) {
        image[22] = 2;                                           // channels
        image.replace(28, 4, QByteArray("\x00\x7D\x00\x00", 4)); // 32000 bytes per second
        image[32] = 4;                                           // block align
    }
    const QString name = dir.path() + QString("/noise%1.wav").arg(channels);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    return name;
}

// The capture with its silent stretches taken out, compared with the recording looped at
// half volume from its beginning (to within what a conversion through floating point rounds).
void expectLoopedFromTheStart(const Samples& captured, const Samples& recording, std::size_t atLeast,
                              int tolerance) {
    std::size_t k = 0;
    for (std::int16_t v : captured) {
        if (v == 0) continue;
        ASSERT_NEAR(v, recording[k % recording.size()] * 50 / 100, tolerance) << "noise sample " << k;
        ++k;
    }
    EXPECT_GE(k, atLeast);
}

class NoiseCapture : public DiskCapture, public ::testing::WithParamInterface<int> {};

TEST_P(NoiseCapture, TheRecordingLoopsWithoutAJoinAndResumesAfterStop) {
    const Samples recording = pattern(700, 8, 20000);
    const QString name = writeNoise(dir, recording, GetParam());
    auto& noise = out->noise();
    noise.setFile(name);
    noise.setLoop(true);
    std::this_thread::sleep_for(400ms); // more than four times round
    noise.stop();
    noise.stop();
    std::this_thread::sleep_for(100ms);
    noise.play();
    std::this_thread::sleep_for(200ms);
    const Samples captured = finish();
    expectLoopedFromTheStart(captured, recording, 3 * recording.size(), GetParam() == 1 ? 0 : 1);
}

TEST_F(DiskCapture, ARecordingThatDoesNotLoopPlaysOnce) {
    const Samples recording = pattern(700, 3, 20000);
    out->noise().setLoop(false);
    out->noise().setFile(writeNoise(dir, recording, 1));
    std::this_thread::sleep_for(400ms);
    const Samples captured = finish();
    const std::size_t at = firstNonZero(captured);
    ASSERT_LE(at + recording.size(), captured.size());
    for (std::size_t i = 0; i < recording.size(); ++i)
        ASSERT_EQ(captured[at + i], recording[i] * 50 / 100) << "sample " << i;
    EXPECT_TRUE(silentExcept(captured, at, at + recording.size()));
}

INSTANTIATE_TEST_SUITE_P(Channels, NoiseCapture, ::testing::Values(1, 2));

TEST_F(DiskCapture, AMissingOrUnreadableNoiseFileIsSilence) {
    QFile junk(dir.path() + "/junk.wav");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(3000, '\x7f'));
    junk.close();

    testing::internal::CaptureStderr();
    out->noise().setFile(writeNoise(dir, pattern(500, 2), 1));
    std::this_thread::sleep_for(100ms);
    for (const QString& name : {dir.path() + "/missing.wav", junk.fileName()}) {
        out->noise().setFile(name);
        out->noise().play();
        std::this_thread::sleep_for(100ms);
    }
    const std::int64_t quietFrom = out->position() + out->latency();
    const Samples captured = finish(800);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_GT(captured.size(), static_cast<std::size_t>(quietFrom));
    EXPECT_NE(firstNonZero(captured), captured.size()); // the good file did play ...
    EXPECT_EQ(firstNonZero(captured, static_cast<std::size_t>(quietFrom)),
              captured.size()); // ... and then stopped
}

// A thread that sounds, waits and sounds again, as a station does, over a few seconds of the
// capturing driver (which runs about 1 % slow): every wait is exactly its length in the capture.
TEST_F(DiskCapture, WaitsOnTheTimelineAreHeardExactlyTheirLength) {
    audio::installWavePlayer(out.get());
    const Samples tone = pattern(1200, 5);
    const std::vector<int> waitsMs = {100, 200, 100, 37, 100, 200, 100, 100, 200, 100};
    std::thread station([&] {
        WaveBld::Wave().SaveWave(tone.data(), 1200, 8000);
        for (int ms : waitsMs) {
            std::this_thread::sleep_until(audio::waitOnTimeline(std::chrono::milliseconds(ms)));
            std::this_thread::sleep_for(1ms); // what rendering the next sound takes, and more
            WaveBld::Wave().SaveWave(tone.data(), 1200, 8000);
        }
    });
    station.join();
    audio::installWavePlayer(nullptr);
    const Samples captured = finish();
    std::size_t at = firstNonZero(captured);
    for (std::size_t k = 0; k <= waitsMs.size(); ++k) {
        ASSERT_LE(at + tone.size(), captured.size()) << "sound " << k;
        ASSERT_TRUE(std::equal(tone.begin(), tone.end(), captured.begin() + static_cast<std::ptrdiff_t>(at)))
            << "sound " << k;
        if (k == waitsMs.size()) break;
        const std::size_t next = firstNonZero(captured, at + tone.size());
        EXPECT_EQ(next - (at + tone.size()), static_cast<std::size_t>(waitsMs[k] * 8)) << "wait " << k;
        at = next;
    }
}

// Sounds placed within a PlacedScope are handed over at once, from one thread, and heard each
// exactly at its place: a pile-up's callers after the operator's CQ.
TEST_F(DiskCapture, PlacedSoundsReturnAtOnceAndSoundAtTheirPlaces) {
    audio::installWavePlayer(out.get());
    const Samples cq = pattern(1600, 3);
    WaveBld::Wave().SaveWave(cq.data(), static_cast<std::int32_t>(cq.size()), 8000);
    const std::optional<audio::StreamTime> end = audio::thisThreadTimeline().next;
    ASSERT_TRUE(end);
    const std::vector<int> afterMs = {100, 160, 600};
    std::vector<Samples> calls;
    for (std::size_t k = 0; k < afterMs.size(); ++k)
        calls.push_back(pattern(1600, 5 + static_cast<int>(k)));
    const auto took = timed([&] {
        for (std::size_t k = 0; k < calls.size(); ++k) {
            audio::PlacedScope placed(*end + std::chrono::milliseconds(afterMs[k]));
            WaveBld::Wave().SaveWave(calls[k].data(), static_cast<std::int32_t>(calls[k].size()), 8000);
            EXPECT_EQ(placed.end(), *end + std::chrono::milliseconds(afterMs[k]) + 200ms);
        }
    });
    EXPECT_LT(took, 100ms) << "nobody waits for a placed sound";
    EXPECT_EQ(audio::thisThreadTimeline().next, end) << "the thread's own place stays";
    audio::installWavePlayer(nullptr);
    const Samples captured = finish(8000);
    const std::size_t at = firstNonZero(captured);
    ASSERT_TRUE(std::equal(cq.begin(), cq.end(), captured.begin() + static_cast<std::ptrdiff_t>(at)));
    // The first two calls overlap (200 ms long, 60 ms apart) and are summed: take each out in turn.
    std::vector<int> rest(captured.begin(), captured.end());
    for (std::size_t i = 0; i < cq.size(); ++i)
        rest[at + i] -= cq[i];
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const std::size_t from = at + cq.size() + static_cast<std::size_t>(afterMs[k] * 8);
        ASSERT_LE(from + calls[k].size(), rest.size());
        for (std::size_t i = 0; i < calls[k].size(); ++i)
            rest[from + i] -= calls[k][i];
    }
    for (std::size_t i = 0; i < rest.size(); ++i)
        ASSERT_EQ(rest[i], 0) << "sample " << i;
}

// Two full-scale sounds from two threads: where they overlap the sum is eased down instead of
// standing flat at full scale; where the first sounds alone it is captured as it was made.
TEST_F(DiskCapture, OverlappingFullScaleSoundsAreLimitedNotClipped) {
    Samples first(8000), second(4000);
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = static_cast<std::int16_t>(
            std::sin(2 * 3.141592653589793 * 600 * static_cast<double>(i) / 8000) * 32767);
    for (std::size_t i = 0; i < second.size(); ++i)
        second[i] = static_cast<std::int16_t>(
            std::sin(2 * 3.141592653589793 * 700 * static_cast<double>(i) / 8000) * 32767);
    std::thread a([&] { play(*out, first); });
    std::this_thread::sleep_for(300ms);
    std::thread b([&] { play(*out, second); });
    a.join();
    b.join();
    const Samples captured = finish();
    const std::size_t at = firstNonZero(captured) - 1; // a sine starts at 0
    ASSERT_LE(at + first.size(), captured.size());
    // Alone for its first 200 ms at least: sample for sample.
    EXPECT_TRUE(
        std::equal(first.begin(), first.begin() + 1600, captured.begin() + static_cast<std::ptrdiff_t>(at)));
    int flat = 0, longest = 0;
    for (std::size_t i = 1; i < captured.size(); ++i) {
        flat = std::abs(captured[i]) >= 32000 && captured[i] == captured[i - 1] ? flat + 1 : 0;
        longest = std::max(longest, flat);
    }
    // Two equal neighbours at a crest happen in any tone; saturation stood flat for longer.
    EXPECT_LE(longest, 1) << "a run of equal samples at full scale";
}

// After a quiet spell the device is closed; the next sound opens it again and is heard whole,
// from its first sample. How much later it starts is printed for the record.
TEST(SdlOutput, AQuietDeviceIsClosedAndTheNextSoundIsHeardWhole) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = audio::SdlOutput::open(300ms);
    ASSERT_FALSE(out->deviceOpen()) << "open before the first sound";
    play(*out, pattern(80, 2));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (out->deviceOpen() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(out->deviceOpen()) << "still open after 5 s of quiet";

    std::mutex mtx;
    Samples heard;
    std::chrono::steady_clock::time_point firstHeard{};
    out->setTap([&](const std::int16_t* s, int frames, std::chrono::steady_clock::time_point when) {
        std::lock_guard lock(mtx);
        for (int i = 0; i < frames; ++i)
            if (s[i] != 0 || !heard.empty()) {
                if (heard.empty()) firstHeard = when + std::chrono::microseconds(125 * i);
                heard.push_back(s[i]);
            }
    });
    const Samples sound = pattern(2400, 7);
    const auto asked = std::chrono::steady_clock::now();
    play(*out, sound);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(out->deviceOpen());
    out->setTap(nullptr);
    std::lock_guard lock(mtx);
    ASSERT_GE(heard.size(), sound.size());
    EXPECT_TRUE(std::equal(sound.begin(), sound.end(), heard.begin()));
    std::printf("first sample after a closed device: %.1f ms after it was asked for\n",
                std::chrono::duration<double, std::milli>(firstHeard - asked).count());
}

// The device's life with the default quiet spell: closed until the first sound, open for it,
// closed again a second after the last one while the stream's time runs on, and opened again
// by a sound placed on that time, which is heard whole.
TEST(SdlOutput, TheDeviceOpensAtTheFirstSoundAndClosesASecondAfterTheLast) {
    using Clock = std::chrono::steady_clock;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = audio::SdlOutput::open();
    EXPECT_EQ(out->driver(), "") << "a driver started before the first sound";
    EXPECT_FALSE(out->deviceOpen()) << "open before the first sound";

    // Closed, the stream's time runs by the clock.
    const auto before = out->streamNow();
    std::this_thread::sleep_for(200ms);
    const auto after = out->streamNow();
    ASSERT_TRUE(before && after);
    EXPECT_GE(*after - *before, 190ms);
    EXPECT_FALSE(out->deviceOpen());

    std::mutex mtx;
    Samples heard;
    Clock::time_point lastSounding{}, firstSounding{};
    int callbacks = 0;
    out->setTap([&](const std::int16_t* s, int frames, Clock::time_point when) {
        std::lock_guard lock(mtx);
        ++callbacks;
        bool sounding = false;
        for (int i = 0; i < frames; ++i)
            if (s[i] != 0 || !heard.empty()) {
                heard.push_back(s[i]);
                sounding = sounding || s[i] != 0;
            }
        if (sounding) lastSounding = when;
        if (sounding && firstSounding == Clock::time_point{}) firstSounding = when;
    });
    const auto waitClosed = [&] {
        const auto deadline = Clock::now() + 10s;
        while (out->deviceOpen() && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        return Clock::now();
    };

    // A second more of the device closed since start-up: the first sound still starts at once,
    // not as far behind as the device has been closed.
    std::this_thread::sleep_for(1s);
    const Samples first = pattern(2400, 3);
    const Clock::time_point firstAsked = Clock::now();
    play(*out, first);
    EXPECT_EQ(out->driver(), "dummy");
    const Clock::time_point closedAt = waitClosed();
    ASSERT_FALSE(out->deviceOpen()) << "still open 10 s after the sound";
    Clock::time_point lastOfFirst;
    {
        std::lock_guard lock(mtx);
        EXPECT_GT(callbacks, 2400 / out->period()) << "the device did not take the sound";
        ASSERT_GE(heard.size(), first.size());
        EXPECT_TRUE(std::equal(first.begin(), first.end(), heard.begin()));
        lastOfFirst = lastSounding;
        EXPECT_LT(firstSounding - firstAsked, 500ms)
            << "the first sound waited for the time the device was closed";
        heard.clear();
    }
    // Never before a second of quiet; soon after it (the keeper looks four times a second).
    EXPECT_GE(closedAt - lastOfFirst, audio::SdlOutput::kIdleClose);
    EXPECT_LT(closedAt - lastOfFirst, 5s);

    // Closed again for a while, then a sound placed 100 ms ahead on the stream's time.
    std::this_thread::sleep_for(300ms);
    const std::int64_t closedPosition = out->position();
    const auto closedSince = Clock::now();
    const auto now = out->streamNow();
    ASSERT_TRUE(now);
    const Samples second = pattern(1600, 5);
    const auto asked = Clock::now();
    const auto end = play(*out, second, *now + 100ms);
    ASSERT_TRUE(end);
    // It starts no sooner than its place: the stream's time did not stand still while closed.
    EXPECT_GE(*end - *now, 100ms + std::chrono::microseconds(125 * second.size()));
    EXPECT_GE(Clock::now() - asked, 100ms);
    const auto reopenedFor = std::chrono::duration<double>(Clock::now() - closedSince).count();
    EXPECT_GE(out->position() - closedPosition, static_cast<std::int64_t>(reopenedFor * 8000 * 0.5));
    waitClosed();
    EXPECT_FALSE(out->deviceOpen());
    out->setTap(nullptr);
    std::lock_guard lock(mtx);
    ASSERT_GE(heard.size(), second.size());
    EXPECT_TRUE(std::equal(second.begin(), second.end(), heard.begin()));
}

// A PulseAudio server is asked for a short queue ahead of its sink, unless the operator has
// asked for one already.
TEST(SdlOutput, AsksPulseAudioForAShortQueueUnlessTheOperatorHas) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        ScopedEnv latency("PULSE_LATENCY_MSEC", "");
        ::unsetenv("PULSE_LATENCY_MSEC");
        auto out = audio::SdlOutput::open();
        const char* asked = std::getenv("PULSE_LATENCY_MSEC");
        ASSERT_NE(asked, nullptr);
        EXPECT_STREQ(asked, audio::SdlOutput::kPulseLatencyMs);
        EXPECT_LT(std::atoi(asked), 8) << "no shorter than SDL's own 64-frame buffer";
        EXPECT_GT(std::atoi(asked), 0);
    }
    ScopedEnv latency("PULSE_LATENCY_MSEC", "25");
    auto out = audio::SdlOutput::open();
    EXPECT_STREQ(std::getenv("PULSE_LATENCY_MSEC"), "25");
}

TEST_F(DiskCapture, TheCapturingDeviceIsNeverClosed) {
    out.reset();
    out = audio::SdlOutput::open(100ms);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(out->deviceOpen());
}

} // namespace
