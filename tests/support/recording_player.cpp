#include "support/recording_player.h"

#include "support/wave_image.h"

#include <algorithm>

namespace support {

RecordingPlayer::RecordingPlayer(double timeScale) : timeScale_(std::max(timeScale, 0.0)) {}

void RecordingPlayer::playImage(const std::uint8_t* image, std::size_t bytes) {
    std::optional<WaveImage> parsed = parseWaveImage(image, bytes);
    if (!parsed) return;
    const auto start = std::chrono::steady_clock::now();
    const double seconds =
        parsed->samples.empty()
            ? 0.0
            : timeScale_ * static_cast<double>(parsed->samples.size()) / parsed->sampleRate;
    const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(seconds));

    std::unique_lock lock(mutex_);
    const std::uint64_t generation = generation_;
    const std::size_t index = plays_.size();
    plays_.push_back(
        {std::move(parsed->samples), parsed->sampleRate, std::this_thread::get_id(), start, end, false});
    changed_.wait_until(lock, end, [this] { return shutdown_; });
    if (generation == generation_) {
        plays_[index].end = std::chrono::steady_clock::now();
        plays_[index].finished = true;
    }
    changed_.notify_all();
}

void RecordingPlayer::shutdown() {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
    changed_.notify_all();
}

std::vector<RecordedPlay> RecordingPlayer::plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
}

void RecordingPlayer::clear() {
    std::lock_guard lock(mutex_);
    plays_.clear();
    ++generation_;
}

std::size_t RecordingPlayer::finishedCount() const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [](const RecordedPlay& p) { return p.finished; }));
}

bool RecordingPlayer::waitForPlays(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return finishedCount() >= n; });
}

ScopedPlayer::ScopedPlayer(audio::WavePlayer& player) : previous_(audio::installedWavePlayer()) {
    audio::installWavePlayer(&player);
}

ScopedPlayer::~ScopedPlayer() {
    audio::installWavePlayer(previous_);
}

} // namespace support
