/*
 * Records the sounds it is given and blocks the playing thread on a condition variable until their
 * scaled time is up. Stream positions and wall-clock times convert through one fixed origin and
 * the shared offset ahead_, which a blocking play moves forward if the stream lags behind its
 * sound. One mutex guards the offset, the recorded plays and the settings; the wait releases it,
 * so other threads can play, schedule or query meanwhile. Shutdown wakes the waiting plays, and
 * clear() bumps a generation count so that they leave the emptied list alone.
 */
#include "support/recording_player.h"

#include "support/wave_image.h"

#include <algorithm>

namespace support {

// A negative scale counts as 0, so a sound's scaled end never comes before its start.
RecordingPlayer::RecordingPlayer(double timeScale)
    : timeScale_(std::max(timeScale, 0.0)), origin_(Clock::now()) {}

audio::StreamTime RecordingPlayer::streamAt(Clock::time_point t) const {
    return std::chrono::duration_cast<audio::StreamTime>(t - origin_) + ahead_;
}

// The inverse of streamAt for the present ahead_: a time worked out here no longer matches its
// stream position once a returning play has moved the offset.
RecordingPlayer::Clock::time_point RecordingPlayer::wallAt(audio::StreamTime s) const {
    return origin_ + std::chrono::duration_cast<Clock::duration>(s - ahead_);
}

void RecordingPlayer::playImage(const std::uint8_t* image, std::size_t bytes) {
    playImageAt(image, bytes, std::nullopt);
}

std::optional<audio::StreamTime> RecordingPlayer::playImageAt(const std::uint8_t* image, std::size_t bytes,
                                                              std::optional<audio::StreamTime> at) {
    std::optional<WaveImage> parsed = parseWaveImage(image, bytes);
    if (!parsed) return std::nullopt;
    // In microseconds, multiplied in 64 bits before dividing: 4000 samples at 8000 Hz give 500000.
    // An empty sound skips the division.
    const audio::StreamTime length =
        parsed->samples.empty() ? audio::StreamTime(0)
                                : audio::StreamTime(static_cast<std::int64_t>(parsed->samples.size()) *
                                                    1'000'000 / parsed->sampleRate);
    const auto scaled = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::micro>(timeScale_ * static_cast<double>(length.count())));

    std::unique_lock lock(mutex_);
    const audio::StreamTime now = streamAt(Clock::now());
    // A position already passed gives way to now, so a late sound keeps its full length and ends
    // later.
    const audio::StreamTime streamStart = at && *at > now ? *at : now;
    const auto start = wallAt(streamStart);
    // Returns the hand-over lead before its (scaled) end, which for a sound of no length or
    // one scaled to nothing is before its start.
    const auto end = start + scaled - std::chrono::duration_cast<Clock::duration>(kLead);
    const std::uint64_t generation = generation_;
    // The list only grows between clears, so the index stays right through the wait, where a
    // reference could dangle once another play makes the vector reallocate.
    const std::size_t index = plays_.size();
    const audio::Reception* reception = audio::thisThreadReception();
    plays_.push_back({std::move(parsed->samples), parsed->sampleRate, std::this_thread::get_id(), start,
                      start + scaled, false, streamStart, streamStart + length, reception != nullptr,
                      reception ? *reception : audio::Reception{}});
    // Only shutdown ends this early: a notification from another play finds the predicate false
    // and the wait goes on. An end already past returns at once.
    changed_.wait_until(lock, end, [this] { return shutdown_; });
    // The stream never falls behind a sound that has returned (less the hand-over lead).
    const audio::StreamTime reached = streamStart + length - kLead;
    // At scale 0.1 a 1000 ms sound from position 0 waits 80 ms; the stream then reads about 80 ms
    // but must have reached 980, so ahead_ grows by about 900 ms. After a shutdown the sound was
    // not played out, so the stream is left where it is.
    if (!shutdown_ && reached > streamAt(Clock::now())) ahead_ += reached - streamAt(Clock::now());
    // After a clear() the index would point past the list or at somebody else's play.
    if (generation == generation_) {
        // Played out: it ends where it was planned to (a hand-over lead after this return);
        // cut short: now.
        if (shutdown_) plays_[index].end = std::min(plays_[index].end, Clock::now());
        plays_[index].finished = true;
    }
    changed_.notify_all();
    return streamStart + length;
}

std::optional<audio::StreamTime> RecordingPlayer::scheduleImageAt(const std::uint8_t* image,
                                                                  std::size_t bytes, audio::StreamTime at) {
    std::optional<WaveImage> parsed = parseWaveImage(image, bytes);
    if (!parsed) return std::nullopt;
    const audio::StreamTime length =
        parsed->samples.empty() ? audio::StreamTime(0)
                                : audio::StreamTime(static_cast<std::int64_t>(parsed->samples.size()) *
                                                    1'000'000 / parsed->sampleRate);
    const auto scaled = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::micro>(timeScale_ * static_cast<double>(length.count())));
    std::lock_guard lock(mutex_);
    const audio::StreamTime now = streamAt(Clock::now());
    const audio::StreamTime streamStart = at > now ? at : now;
    const auto start = wallAt(streamStart);
    const audio::Reception* reception = audio::thisThreadReception();
    // Marked finished from the start, so waitForPlays counts it at once, even if its start is
    // still to come. The stream offset is not touched, since nobody waited.
    RecordedPlay play{std::move(parsed->samples),
                      parsed->sampleRate,
                      std::this_thread::get_id(),
                      start,
                      start + scaled,
                      true,
                      streamStart,
                      streamStart + length,
                      reception != nullptr,
                      reception ? *reception : audio::Reception{}};
    play.scheduled = true;
    plays_.push_back(std::move(play));
    changed_.notify_all();
    return streamStart + length;
}

std::optional<audio::StreamTime> RecordingPlayer::streamNow() {
    std::lock_guard lock(mutex_);
    return streamAt(Clock::now());
}

std::chrono::steady_clock::time_point RecordingPlayer::handOverTime(audio::StreamTime at) {
    std::lock_guard lock(mutex_);
    return wallAt(at - kLead);
}

// The flag is not reset, not even by clear(), so the player stays shut down for good.
void RecordingPlayer::shutdown() {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
    changed_.notify_all();
}

void RecordingPlayer::setReceiver(const audio::Receiver& receiver) {
    std::lock_guard lock(mutex_);
    receivers_.push_back(receiver);
}

std::vector<audio::Receiver> RecordingPlayer::receivers() const {
    std::lock_guard lock(mutex_);
    return receivers_;
}

void RecordingPlayer::setBandHeard(bool heard) {
    std::lock_guard lock(mutex_);
    bandHeard_.emplace_back(heard, streamAt(Clock::now()));
}

void RecordingPlayer::setSidetoneLevel(double gain) {
    std::lock_guard lock(mutex_);
    sidetoneLevels_.push_back(gain);
}

std::vector<double> RecordingPlayer::sidetoneLevels() const {
    std::lock_guard lock(mutex_);
    return sidetoneLevels_;
}

std::vector<std::pair<bool, audio::StreamTime>> RecordingPlayer::bandHeard() const {
    std::lock_guard lock(mutex_);
    return bandHeard_;
}

std::optional<double> RecordingPlayer::bandNoisePower500(double centreHz) {
    std::lock_guard lock(mutex_);
    noiseAskedAt_.push_back(centreHz);
    return noisePower_;
}

void RecordingPlayer::setBandNoisePower500(std::optional<double> power) {
    std::lock_guard lock(mutex_);
    noisePower_ = power;
}

std::vector<double> RecordingPlayer::noiseAskedAt() const {
    std::lock_guard lock(mutex_);
    return noiseAskedAt_;
}

std::vector<RecordedPlay> RecordingPlayer::plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
}

// Only the plays go; the stream offset, receivers, levels and noise settings stay.
void RecordingPlayer::clear() {
    std::lock_guard lock(mutex_);
    plays_.clear();
    ++generation_;
}

// Takes no lock because waitForPlays calls it with mutex_ held, and locking the same mutex again
// would deadlock.
std::size_t RecordingPlayer::finishedCount() const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [](const RecordedPlay& p) { return p.finished; }));
}

// False means the timeout passed first. Plays in flight at a clear() never count towards n.
bool RecordingPlayer::waitForPlays(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return finishedCount() >= n; });
}

// The earlier player is read before the new one goes in. Only pointers are kept, so the player
// must outlive the scope, and nested scopes must end in reverse order.
ScopedPlayer::ScopedPlayer(audio::WavePlayer& player) : previous_(audio::installedWavePlayer()) {
    audio::installWavePlayer(&player);
}

ScopedPlayer::~ScopedPlayer() {
    audio::installWavePlayer(previous_);
}

} // namespace support
