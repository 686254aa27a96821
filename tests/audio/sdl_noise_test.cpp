// The noise player of the SDL output, heard through its mixer: the recording is decoded on a
// thread of its own, what is asked meanwhile counts, and no file that is not a regular one is
// ever waited on.

#include "audio/sdl_decode.h"
#include "audio/sdl_noise.h"
#include "audio/thread_start.h"
#include "audio/voice_mixer.h"
#include "audio/wave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::int16_t>;

// Threads are started only when the test says: each start is kept until run() runs it here.
class DeferredStarts {
  public:
    DeferredStarts() {
        audio::setThreadLauncher([this](std::function<void()> body) {
            std::lock_guard lock(mtx);
            bodies.push_back(std::move(body));
            return std::thread([] {});
        });
    }
    ~DeferredStarts() { audio::setThreadLauncher({}); }
    std::size_t count() {
        std::lock_guard lock(mtx);
        return bodies.size();
    }
    void run(std::size_t i) {
        std::function<void()> body;
        {
            std::lock_guard lock(mtx);
            body = bodies.at(i);
        }
        body();
    }

  private:
    std::mutex mtx;
    std::vector<std::function<void()>> bodies;
};

// A constant level, so that what the mixer gives shows which recording sounds.
QString writeRecording(const QTemporaryDir& dir, const QString& name, std::int16_t level) {
    const Samples s(800, level);
    const QByteArray image = WaveBld::Wave::buildImage(s.data(), static_cast<std::int32_t>(s.size()), 8000);
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    return file.fileName();
}

struct Rig {
    audio::VoiceMixer mixer{8000, 128};
    audio::SdlNoise noise{mixer, 8000};
    // The level of the next buffer the device takes (the noise at half its level): 0 for silence.
    int level() {
        Samples out(128);
        mixer.render(out.data(), 128, audio::VoiceMixer::Clock::now());
        return out[0];
    }
};

constexpr std::int16_t kLow = 2000, kHigh = 6000;

} // namespace

TEST(SdlNoise, TheChoiceReturnsAtOnceAndTheLoopStartsWhenDecoded) {
    QTemporaryDir dir;
    const QString low = writeRecording(dir, "low.wav", kLow);
    DeferredStarts starts;
    Rig rig;
    rig.noise.setFile(low);
    ASSERT_EQ(starts.count(), 1u) << "decoded on a thread of its own";
    EXPECT_EQ(rig.level(), 0) << "nothing sounds before the recording is ready";
    starts.run(0);
    EXPECT_EQ(rig.level(), kLow / 2);
}

TEST(SdlNoise, WhatIsAskedWhileDecodingIsWhatCounts) {
    QTemporaryDir dir;
    const QString low = writeRecording(dir, "low.wav", kLow);
    const QString high = writeRecording(dir, "high.wav", kHigh);
    struct Case {
        const char* what;
        std::function<void(audio::SdlNoise&)> meanwhile; // after the first file is set, before it is decoded
        int level;                                       // heard once every decode has ended
        int afterPlay;                                   // heard after a play then
    };
    const Case cases[] = {
        {"nothing", [](audio::SdlNoise&) {}, kLow / 2, kLow / 2},
        {"another file", [&](audio::SdlNoise& n) { n.setFile(high); }, kHigh / 2, kHigh / 2},
        {"no file", [](audio::SdlNoise& n) { n.setFile(QString()); }, 0, 0},
        // "Выкл." while the file is decoded: it must not start when ready ...
        {"stop", [](audio::SdlNoise& n) { n.stop(); }, 0, kLow / 2},
        // ... and the station's noise on before it is ready starts it when it is.
        {"stop and play",
         [](audio::SdlNoise& n) {
             n.stop();
             n.play();
         },
         kLow / 2, kLow / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeferredStarts starts;
        Rig rig;
        rig.noise.setFile(low);
        c.meanwhile(rig.noise);
        EXPECT_EQ(rig.level(), 0);
        // The later decode ends first, the earlier one last: the earlier is stale by then.
        for (std::size_t i = starts.count(); i-- > 0;)
            starts.run(i);
        EXPECT_EQ(rig.level(), c.level);
        rig.noise.play();
        EXPECT_EQ(rig.level(), c.afterPlay);
    }
}

TEST(SdlNoise, ADecodeEndingAfterThePlayerIsGoneIsDropped) {
    QTemporaryDir dir;
    const QString low = writeRecording(dir, "low.wav", kLow);
    DeferredStarts starts;
    {
        Rig rig;
        rig.noise.setFile(low);
    }
    starts.run(0); // under the address sanitizer: no use of the mixer that is gone
}

TEST(SdlNoise, WithoutAThreadForTheDecodeTheNoiseIsSilence) {
    QTemporaryDir dir;
    const QString low = writeRecording(dir, "low.wav", kLow);
    audio::setThreadLauncher([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    Rig rig;
    testing::internal::CaptureStderr();
    rig.noise.setFile(low);
    const std::string said = testing::internal::GetCapturedStderr();
    audio::setThreadLauncher({});
    EXPECT_NE(said.find("dashwell: a thread could not be started"), std::string::npos) << said;
    rig.noise.play();
    EXPECT_EQ(rig.level(), 0);
    rig.noise.setFile(low); // threads again: the trainer goes on
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (rig.level() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(rig.level(), kLow / 2);
}

// A FIFO, a character device and a folder named like a recording: refused at once. Opening a
// FIFO the ordinary way waits for a writer for ever.
TEST(SdlNoise, ANameThatIsNoRegularFileIsSilenceAtOnce) {
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("fifo.wav").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.wav"));
    for (const std::string& name :
         {fifo, std::string("/dev/zero"), dir.filePath("folder.wav").toStdString()}) {
        SCOPED_TRACE(name);
        auto decoded = std::async(std::launch::async, [&] {
            return audio::sdl::decodeWaveFile(QString::fromStdString(name), 8000);
        });
        if (decoded.wait_for(5s) != std::future_status::ready) {
            // Free the reader that waits, so that the test can end and say so.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            decoded.wait();
            if (writer >= 0) ::close(writer);
            FAIL() << "the decode waited on " << name;
        }
        EXPECT_FALSE(decoded.get().has_value());
    }
}
