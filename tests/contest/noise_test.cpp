// The air-noise selector and the gating of the noise by the contact.

#include "band/conditions.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace contest;
using testing_support::FormRig;

TEST(Noise, SelectorItemsLoadTheirFileColourAndGate) {
    FormRig rig;
    rig.workdir.write("Data/low.wav", "RIFF");
    rig.workdir.write("Data/hig.wav", "RIFF");
    mainForm& f = rig.build();
    struct Case {
        int index;
        QStringList calls;
        Rgb color;
        bool on;
    };
    const Case cases[] = {
        {1, {"stop", "setFile Data/low.wav", "setLoop 1", "setLoop 1"}, colors::green, true}, // "ВЧ"
        {2, {"stop", "setFile Data/hig.wav", "setLoop 1", "setLoop 1"}, colors::blue, true},  // "НЧ"
        {0, {"stop", "stop"}, colors::red, false},                                            // "Выкл."
    };
    for (const Case& c : cases) {
        rig.noise.clear();
        f.cbNoise_SelectedIndexChanged(c.index);
        EXPECT_EQ(rig.noise.calls(), c.calls) << c.index;
        EXPECT_EQ(f.comboBoxNoise.color, c.color) << c.index;
        EXPECT_EQ(f.comboBoxNoise.index, c.index);
        EXPECT_EQ(f.backgroundNoise.noiseOn, c.on);
    }
}

TEST(Noise, AirNoiseActsOnlyWhileNoiseIsChosenFromAnyThread) {
    FormRig rig;
    mainForm& f = rig.build();
    f.airNoise(true);
    f.airNoise(false);
    EXPECT_TRUE(rig.noise.calls().isEmpty()); // "Выкл." at start: nothing to gate

    f.cbNoise_SelectedIndexChanged(1);
    rig.noise.clear();
    f.airNoise(false);                              // the operator sends
    std::thread station([&] { f.airNoise(true); }); // a worker: the station answers
    station.join();
    EXPECT_EQ(rig.noise.calls(), (QStringList{"stop", "play"}));

    f.cbNoise_SelectedIndexChanged(0);
    rig.noise.clear();
    f.airNoise(true);
    EXPECT_TRUE(rig.noise.calls().isEmpty()); // switched off for good
}

// The player is handed no file (silence) for a recording that is missing, or whose name is
// something else than a regular file: a FIFO would hold the window in its open for ever.
TEST(Noise, NoRegularRecordingMeansNoFileAndTheInstalledOneIsFound) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make; // Data/low.wav, below the working folder
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormRig rig;
        rig.workdir.write("installed/Data/hig.wav", "RIFF");
        std::filesystem::create_directories(rig.workdir.path() / "Data");
        c.make(rig.workdir.path() / "Data/low.wav");
        mainForm& f = rig.build();
        f.cbNoise_SelectedIndexChanged(1);
        EXPECT_TRUE(rig.noise.calls().contains("setFile ")) << rig.noise.calls().join(", ").toStdString();
        EXPECT_TRUE(f.backgroundNoise.noiseOn);
        rig.noise.clear();
        f.cbNoise_SelectedIndexChanged(2);
        const QString installed =
            QString::fromStdString((rig.workdir.path() / "installed/Data/hig.wav").string());
        EXPECT_TRUE(rig.noise.calls().contains("setFile " + installed))
            << rig.noise.calls().join(", ").toStdString();
    }
}

TEST(Noise, NoPlayerMeansNoNoiseButTheSelectorStillWorks) {
    FormRig rig;
    contest::Ports ports = rig.ports();
    ports.noise = nullptr;
    mainForm f(ports);
    f.cbNoise_SelectedIndexChanged(2);
    EXPECT_TRUE(f.backgroundNoise.noiseOn);
    EXPECT_EQ(f.comboBoxNoise.color, colors::blue);
    f.airNoise(true);
    f.shutdown();
}

namespace {

// A noise player whose play() is held on its way in, so that a test can choose an item while
// a station's play is under way; it keeps whether the noise would sound.
class HeldNoise : public audio::NoisePlayer {
  public:
    void setFile(const QString&) override { set(true); }
    void setLoop(bool) override {}
    void play() override {
        {
            std::unique_lock lock(mtx);
            entered = true;
            cv.notify_all();
            cv.wait(lock, [this] { return released; });
        }
        set(true);
    }
    void stop() override { set(false); }

    void waitEntered() {
        std::unique_lock lock(mtx);
        cv.wait(lock, [this] { return entered; });
    }
    void release() {
        std::lock_guard lock(mtx);
        released = true;
        cv.notify_all();
    }
    bool sounding() {
        std::lock_guard lock(mtx);
        return on;
    }

  private:
    void set(bool v) {
        std::lock_guard lock(mtx);
        on = v;
    }
    std::mutex mtx;
    std::condition_variable cv;
    bool entered = false, released = false, on = false;
};

} // namespace

// "Выкл." chosen, or the trainer closed, while a station's worker is turning the noise on: the
// noise is silent afterwards, whichever of the two reaches the player last.
TEST(Noise, OffChosenWhileAStationTurnsItOnStaysOff) {
    for (bool closeInstead : {false, true}) {
        FormRig rig;
        HeldNoise noise;
        contest::Ports ports = rig.ports();
        ports.noise = &noise;
        mainForm f(ports);
        f.cbNoise_SelectedIndexChanged(1);
        ASSERT_TRUE(noise.sounding());
        std::thread station([&] { f.airNoise(true); });
        noise.waitEntered(); // the station has seen the noise chosen and is about to play it
        if (closeInstead)
            f.shutdown();
        else
            f.cbNoise_SelectedIndexChanged(0);
        noise.release();
        station.join();
        EXPECT_FALSE(noise.sounding()) << (closeInstead ? "closed" : "\"Выкл.\" chosen");
        EXPECT_EQ(f.comboBoxNoise.index, closeInstead ? 1 : 0);
        f.shutdown();
    }
}

// Any conditions but the clean band bring band noise: the recording chosen under "Эфир", or with
// "Выкл." the receiver's own synthetic noise; and the band is muted and heard again with the
// noise, the same calls, whether a recording plays or not. QSK keeps the recording playing while
// the operator sends (the band stays heard in the receiver, see the mixer's tests).
TEST(Noise, ConditionsBringBandNoiseMutedWithTheNoise) {
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    FormRig rig;
    mainForm& f = rig.build();
    const band::Conditions crowded = band::presets().back().conditions;
    ASSERT_FALSE(crowded.synthNoise);
    f.setConditions(crowded);
    ASSERT_FALSE(player.receivers().empty());
    EXPECT_TRUE(player.receivers().back().conditions.synthNoise) << "\"Выкл.\": the receiver's own noise";
    f.cbNoise_SelectedIndexChanged(1);
    EXPECT_FALSE(player.receivers().back().conditions.synthNoise) << "\"ВЧ\": the recording";
    f.cbNoise_SelectedIndexChanged(0);
    EXPECT_TRUE(player.receivers().back().conditions.synthNoise);
    // The clean band stays as it was: no synthetic noise is asked for.
    f.setConditions(band::Conditions{});
    EXPECT_FALSE(player.receivers().back().conditions.synthNoise);

    for (int noise : {0, 1}) {
        f.cbNoise_SelectedIndexChanged(noise);
        rig.noise.clear();
        const std::size_t from = player.bandHeard().size();
        f.airNoise(false);
        f.airNoise(true);
        const auto heard = player.bandHeard();
        ASSERT_EQ(heard.size(), from + 2);
        EXPECT_FALSE(heard[from].first);
        EXPECT_TRUE(heard[from + 1].first);
        EXPECT_EQ(rig.noise.calls(), noise ? QStringList({"stop", "play"}) : QStringList());
    }
    band::Conditions qsk = crowded;
    qsk.qskListening = true;
    f.setConditions(qsk);
    rig.noise.clear();
    f.airNoise(false);
    f.airNoise(true);
    EXPECT_EQ(rig.noise.calls(), QStringList({"play"})) << "QSK: the recording plays on";
    f.shutdown();
}
