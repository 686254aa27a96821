// Interference on the band: the plan's transmissions are played as received voices, each at its
// exact place on the stream, over a long session with no drift, and they end with the player.

#include "band/fading.h"
#include "band/qrm.h"
#include "contest/qrm_scheduler.h"
#include "contest/signal_level.h"
#include "support/form_rig.h"
#include "support/morse_decoder.h"
#include "support/recording_player.h"
#include "support/wave_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using audio::StreamTime;

// A player whose stream runs `scale` times slower on the wall clock than sound does (0.004: ten
// minutes of sound in 2.4 seconds), so that a long session of interference plays quickly. A
// sound asked for at a place starts there unless that has passed (then it is late). The stream
// can be moved on at once by a stretch of silence.
class StreamPlayer : public audio::WavePlayer {
  public:
    struct Played {
        std::vector<std::int16_t> samples;
        std::optional<StreamTime> asked;
        StreamTime start{0};
        bool received = false;
        audio::Reception reception;
        bool cut = false; // returned before its end (shutdown)
        bool finished = false;
    };

    static constexpr std::chrono::milliseconds kReturnEarly{20};

    explicit StreamPlayer(double scale) : scale_(scale), origin_(Clock::now()) {}

    void playImage(const std::uint8_t* image, std::size_t bytes) override { playImageAt(image, bytes, {}); }
    std::optional<StreamTime> playImageAt(const std::uint8_t* image, std::size_t bytes,
                                          std::optional<StreamTime> at) override {
        auto parsed = support::parseWaveImage(image, bytes);
        if (!parsed) return std::nullopt;
        const StreamTime length(static_cast<std::int64_t>(parsed->samples.size()) * 125);
        std::unique_lock lock(mutex_);
        const StreamTime now = nowLocked();
        const StreamTime start = at && *at >= now ? *at : now;
        const audio::Reception* r = audio::thisThreadReception();
        const std::size_t index = played_.size();
        played_.push_back({std::move(parsed->samples), at, start, r != nullptr, r ? *r : audio::Reception{}});
        cv_.notify_all();
        // Returns a hand-over lead before the end, as the real output does, so that what follows
        // on the same thread can be handed over in time however fast the stream runs.
        const auto end = std::max(wallOf(start), wallOf(start + length) - kReturnEarly);
        const bool cut = cv_.wait_until(lock, end, [this] { return shutdown_; });
        played_[index].cut = cut && Clock::now() < end;
        played_[index].finished = true;
        cv_.notify_all();
        return start + length;
    }
    std::optional<StreamTime> streamNow() override {
        std::lock_guard lock(mutex_);
        return nowLocked();
    }
    Clock::time_point handOverTime(StreamTime at) override {
        std::lock_guard lock(mutex_);
        return wallOf(at);
    }
    std::optional<double> bandNoisePower500(double) override { return 1.0e6; }
    void shutdown() override {
        std::lock_guard lock(mutex_);
        shutdown_ = true;
        cv_.notify_all();
    }

    void skip(StreamTime silence) {
        std::lock_guard lock(mutex_);
        skipped_ += silence;
    }
    std::vector<Played> played() const {
        std::lock_guard lock(mutex_);
        return played_;
    }
    // Waits (on the wall clock) until the stream has come to `at`.
    bool waitStream(StreamTime at, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        const auto deadline = Clock::now() + timeout;
        while (nowLocked() < at)
            if (cv_.wait_until(lock, std::min(deadline, Clock::now() + 5ms)) == std::cv_status::timeout &&
                Clock::now() >= deadline)
                return false;
        return true;
    }
    // Waits until `pred` holds of what has been played (checked as plays come and go).
    bool waitFor(const std::function<bool(const std::vector<Played>&)>& pred,
                 std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, [&] { return pred(played_); });
    }

  private:
    StreamTime nowLocked() const {
        return std::chrono::duration_cast<StreamTime>((Clock::now() - origin_) / scale_) + skipped_;
    }
    Clock::time_point wallOf(StreamTime at) const {
        return origin_ + std::chrono::duration_cast<Clock::duration>((at - skipped_) * scale_);
    }

    const double scale_;
    const Clock::time_point origin_;
    StreamTime skipped_{0};
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Played> played_;
    bool shutdown_ = false;
};

// Callsigns for the CQs, the same sequence for each source that asks.
band::QrmSource::CallSource calls() {
    auto n = std::make_shared<int>(0);
    return [n] {
        static const char* const list[] = {"DL1AA", "OK2BB", "SP3CC", "G4DD"};
        return std::string(list[(*n)++ % 4]);
    };
}

band::Conditions interference(double meanS) {
    band::Conditions c;
    c.qrmMeanIntervalS = meanS;
    c.qsbShare = 1.0;
    return c;
}

double pitchOf(const std::vector<std::int16_t>& s) {
    long crossings = 0, tone = 0;
    int last = 0;
    for (std::int16_t v : s) {
        if (v == 0) continue;
        ++tone;
        if (last != 0 && (v > 0) != (last > 0)) ++crossings;
        last = v;
    }
    return tone ? crossings / 2.0 * 8000.0 / static_cast<double>(tone) : 0.0;
}

} // namespace

// The stream's speed against the wall clock in the long sessions: slower under a sanitizer,
// whose instrumentation makes each sound several times longer to render.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kFast = 0.01;
#else
constexpr double kFast = 0.004;
#endif

TEST(QrmScheduler, PlaysThePlanAtItsExactPlacesWithNoDriftOverALongSession) {
    StreamPlayer player(kFast);
    support::ScopedPlayer installed(player);
    const band::Conditions c = interference(30.0);
    contest::QrmScheduler::Setup setup;
    setup.conditions = c;
    setup.seed = 42;
    setup.call = calls();
    setup.operatorPitch = [] { return 650.0; };
    // In time of sound: with the stream this fast, a generous lead is still a few wall-clock ms.
    setup.lead = 8s;
    setup.horizon = 40s;
    constexpr auto span = std::chrono::minutes(25);
    StreamTime origin{0};
    {
        contest::QrmScheduler qrm(setup);
        origin = qrm.origin();
        ASSERT_TRUE(player.waitStream(origin + span, 60s));
        player.shutdown();
    }
    // The plan as the source makes it, up to what must have been handed over by then.
    band::QrmSource plan(c, 42, calls());
    std::vector<band::QrmTransmission> planned;
    band::QrmTransmission t;
    const std::int64_t due =
        std::chrono::duration_cast<std::chrono::seconds>(span).count() * 8000 - 8000 * 60;
    while (plan.next(due, t))
        planned.push_back(t);
    ASSERT_GT(plan.interferers(), 35);

    std::vector<StreamPlayer::Played> played = player.played();
    std::map<std::int64_t, const StreamPlayer::Played*> byPlace;
    for (const auto& p : played) {
        ASSERT_TRUE(p.asked);
        byPlace[(*p.asked - origin).count()] = &p;
    }
    std::map<int, std::shared_ptr<band::Fading>> paths;
    std::set<band::Fading*> distinct;
    int decoded = 0;
    for (const band::QrmTransmission& q : planned) {
        SCOPED_TRACE(q.text + " of interferer " + std::to_string(q.interferer));
        const auto it = byPlace.find(q.startSample * 125);
        ASSERT_NE(it, byPlace.end()) << "not played at its place " << q.startSample;
        const StreamPlayer::Played& p = *it->second;
        EXPECT_EQ(p.start, *p.asked) << "played late";
        EXPECT_TRUE(p.received);
        ASSERT_NE(p.reception.path, nullptr);
        auto [known, added] = paths.emplace(q.interferer, p.reception.path);
        EXPECT_EQ(known->second, p.reception.path) << "one path for all of an interferer's sounds";
        if (added) distinct.insert(p.reception.path.get());
        const contest::RenderLevel level = contest::levelFor(&player, q.snrDb, 650.0 + q.pitchOffsetHz);
        EXPECT_EQ(p.reception.gain, level.gain);
        // (Counting zero crossings over the gaps too reads a few per cent high.)
        EXPECT_NEAR(pitchOf(p.samples), 650.0 + q.pitchOffsetHz, 0.04 * (650.0 + q.pitchOffsetHz));
        const double hz = 650.0 + q.pitchOffsetHz;
        if (hz >= 400 && hz <= 950 && level.vol >= 10000) {
            EXPECT_EQ(support::decodeMorse(p.samples).toStdString(), q.text);
            ++decoded;
        }
    }
    EXPECT_EQ(distinct.size(), paths.size()) << "each interferer has a path of its own";
    EXPECT_GT(decoded, 10);
}

TEST(QrmScheduler, EndsAtOnceWithThePlayersShutdownEvenMidTransmission) {
    StreamPlayer player(1.0);
    support::ScopedPlayer installed(player);
    contest::QrmScheduler::Setup setup;
    setup.conditions = interference(30.0);
    setup.seed = 7;
    setup.call = calls();
    setup.operatorPitch = [] { return 600.0; };
    band::QrmSource plan(setup.conditions, 7, calls());
    band::QrmTransmission first;
    ASSERT_TRUE(plan.next(8000LL * 3600, first));
    contest::QrmScheduler qrm(setup);
    // Straight on to just before the first interferer.
    player.skip(StreamTime(first.startSample * 125) - (*player.streamNow() - qrm.origin()) - 500ms);
    ASSERT_TRUE(player.waitFor([](const auto& p) { return !p.empty(); }, 10s));
    player.shutdown();
    qrm.stop();
    qrm.join();
    EXPECT_TRUE(qrm.finished());
    const auto played = player.played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].cut) << "the transmission under way ended with the player";
}

TEST(QrmOnTheBand, InterferersCallCqWithCallsFromTheLoadedCallbookAndGoWithTheConditions) {
    StreamPlayer player(kFast);
    support::ScopedPlayer installed(player);
    testing_support::FormRig rig;
    mainForm& f = rig.build(3);
    band::Conditions c = interference(30.0);
    c.snrOn = true;
    c.snrMinDb = c.snrMaxDb = 30.0;
    f.setConditions(c);
    ASSERT_NE(f.bandState.qrm, nullptr);
    const QStringList book{"RA3AAA", "UA9BBB"}; // the start-up callbook of the rig
    bool cqWithBookCall = false;
    ASSERT_TRUE(player.waitFor(
        [&](const auto& played) {
            for (const auto& p : played) {
                if (!p.finished) continue;
                const QString text = support::decodeMorse(p.samples);
                if (text.startsWith("CQ") && (text.contains(book[0]) || text.contains(book[1])))
                    cqWithBookCall = true;
            }
            return cqWithBookCall;
        },
        60s));
    for (const auto& p : player.played())
        EXPECT_TRUE(p.received);
    // A clean band stops the interference: nothing more is handed over.
    f.setConditions(band::Conditions{});
    EXPECT_EQ(f.bandState.qrm, nullptr);
    const StreamTime stopped = *player.streamNow();
    const std::size_t before = player.played().size();
    ASSERT_TRUE(player.waitStream(stopped + std::chrono::minutes(10), 60s));
    std::size_t later = 0;
    for (const auto& p : player.played())
        if (p.start > stopped + 1min) ++later;
    EXPECT_EQ(later, 0u) << before << " before the stop";
}

TEST(QrmOnTheBand, OnlyAChangeOfWhatThePlanIsDrawnFromStartsANewPlan) {
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    testing_support::FormRig rig;
    mainForm& f = rig.build(5);
    band::Conditions c = interference(60.0);
    f.setConditions(c);
    const contest::QrmScheduler* running = f.bandState.qrm.get();
    ASSERT_NE(running, nullptr);
    // The receiver's own settings leave the interferers on the air.
    c.filterOn = true;
    c.filterWidthHz = 300;
    c.agcOn = true;
    c.qrnPerMinute = 10;
    f.setConditions(c);
    EXPECT_EQ(f.bandState.qrm.get(), running);
    // Another rate, or other strengths, bring on another plan.
    c.qrmMeanIntervalS = 120;
    f.setConditions(c);
    ASSERT_NE(f.bandState.qrm, nullptr);
    EXPECT_NE(f.bandState.qrm.get(), running);
    running = f.bandState.qrm.get();
    c.snrOn = true;
    f.setConditions(c);
    EXPECT_NE(f.bandState.qrm.get(), running);
}
