#pragma once
// The background-noise player of the SDL output: a recording decoded with SDL and looped
// by the output's mixer under the Morse.
//
// The recording is decoded on a thread of its own, so that choosing the noise never holds up
// the window: the loop starts once the recording is ready. What is asked meanwhile (stop,
// play, another file) is what counts when it is: a recording whose file has been replaced
// is dropped, and one that was stopped before it was ready waits for the next play.

#include "audio/noise_player.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audio {

class VoiceMixer;

class SdlNoise : public NoisePlayer {
  public:
    SdlNoise(VoiceMixer& mixer, int rate);
    // A decode still running finds no player when it ends and drops its recording.
    ~SdlNoise() override;
    SdlNoise(const SdlNoise&) = delete;
    SdlNoise& operator=(const SdlNoise&) = delete;

    // Silences the noise that was playing and returns at once; the new recording starts from
    // its beginning once decoded. An empty path, a missing or unreadable file, or a thread
    // that cannot be started give silence, without a message.
    void setFile(const QString& path) override;
    void setLoop(bool loop) override;
    // After stop, play resumes the recording where it was stopped.
    void play() override;
    void stop() override;

  private:
    // Shared with the decoding threads, which may outlive the player.
    struct State {
        std::mutex mtx;
        VoiceMixer* mixer = nullptr;  // null once the player is gone
        std::uint64_t generation = 0; // one per file set
        bool playing = false;         // what the operator last asked: play or stop
        // Decoded while stopped: handed to the mixer at the next play.
        std::shared_ptr<const std::vector<std::int16_t>> waiting;
    };
    static void decoded(const std::shared_ptr<State>& state, std::uint64_t generation,
                        std::shared_ptr<const std::vector<std::int16_t>> recording);

    VoiceMixer& mixer_;
    int rate_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace audio
