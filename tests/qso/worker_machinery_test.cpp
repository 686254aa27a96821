// The workers under the dialogue: started apart from the window thread, reaped when finished,
// ended by closing; and the dialogue's waits.

#include "audio/wave_player.h"
#include "support/form_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace contest;
using namespace std::chrono_literals;
using testing_support::FormRig;

namespace {

// A player whose sounds last until shutdown, like a long transmission.
class EndlessPlayer : public audio::WavePlayer {
  public:
    void playImage(const std::uint8_t*, std::size_t) override {
        std::unique_lock lock(mtx);
        ++playing;
        cv.notify_all();
        cv.wait(lock, [this] { return stopped; });
    }
    void shutdown() override {
        {
            std::lock_guard lock(mtx);
            stopped = true;
        }
        cv.notify_all();
    }
    bool waitPlaying(int n) {
        std::unique_lock lock(mtx);
        return cv.wait_for(lock, 10s, [&] { return playing >= n; });
    }

  private:
    std::mutex mtx;
    std::condition_variable cv;
    int playing = 0;
    bool stopped = false;
};

struct InstalledPlayer {
    explicit InstalledPlayer(audio::WavePlayer* p) { audio::installWavePlayer(p); }
    ~InstalledPlayer() { audio::installWavePlayer(nullptr); }
};

void soundForever() {
    const std::int16_t samples[4] = {};
    audio::installedWavePlayer()->playImage(reinterpret_cast<const std::uint8_t*>(samples), sizeof samples);
}

} // namespace

TEST(Workers, PauseWaitsItsTimeAndEndsAtOnceOnClosing) {
    FormRig rig;
    mainForm& f = rig.build();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(f.pause(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);

    std::atomic<int> result{-1};
    std::thread waiter([&] { result = f.pause(600000) ? 1 : 0; });
    std::this_thread::sleep_for(20ms);
    f.shutdown();
    waiter.join(); // would hang for ten minutes if closing did not end the wait
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(f.pause(600000));
}

TEST(Workers, WorkersRunApartAndAreReapedWhenTheyHaveFinished) {
    FormRig rig;
    mainForm& f = rig.build();
    std::atomic<int> ran{0};
    std::thread::id workerId;
    f.startWorker(f.machinery.rxThread, [&] {
        workerId = std::this_thread::get_id();
        ++ran;
    });
    ASSERT_TRUE(f.machinery.rxThread);
    const WorkerRef first = f.machinery.rxThread;
    while (!first->done)
        std::this_thread::sleep_for(1ms);
    EXPECT_NE(workerId, std::this_thread::get_id());
    f.startWorker(f.machinery.txThread, [&] { ++ran; });
    EXPECT_NE(f.machinery.txThread, first);
    EXPECT_EQ(f.machinery.rxThread, first);
    {
        std::lock_guard lock(f.machinery.workerMtx);
        // The first one had finished: it was joined and dropped when the second started.
        EXPECT_EQ(std::count(f.machinery.workerList.begin(), f.machinery.workerList.end(), first), 0);
        EXPECT_FALSE(first->thread.joinable());
    }
    f.shutdown();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(f.machinery.workerList.empty());
}

TEST(Workers, ShutdownEndsSoundingAndWaitingWorkersQuickly) {
    EndlessPlayer player;
    InstalledPlayer installed(&player);
    FormRig rig;
    mainForm& f = rig.build();
    f.cbNoise_SelectedIndexChanged(1);
    std::atomic<int> finished{0};
    f.startWorker(f.machinery.rxThread, [&] {
        soundForever();
        ++finished;
    });
    f.startWorker(f.machinery.txThread, [&] {
        soundForever();
        ++finished;
    });
    f.startWorker(f.machinery.rxThread, [&] {
        f.pause(600000);
        f.textBox3_Focus(); // refused: the window is closing
        ++finished;
    });
    f.startWorker(f.machinery.rxThread, [&] {
        f.textBox2_Focus(); // pending on the window thread until closing releases it
        ++finished;
    });
    ASSERT_TRUE(player.waitPlaying(2));
    rig.noise.clear();

    const auto start = std::chrono::steady_clock::now();
    f.shutdown();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(finished, 4);
    EXPECT_LT(took, 2s); // generous: closing must not wait for the sounds
    EXPECT_TRUE(rig.noise.calls().contains("stop"));
    EXPECT_EQ(f.focus, Focus::Call);

    f.shutdown(); // a second close changes nothing
    f.startWorker(f.machinery.rxThread, [&] { ++finished; });
    EXPECT_TRUE(f.machinery.workerList.empty());
    EXPECT_EQ(finished, 4);
}
