#pragma once
// The process-wide player of WAV images. The program installs the SDL output at start-up;
// tests install a recording player. Every Morse sound of the trainer ends up here.

#include <cstddef>
#include <cstdint>

namespace audio {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Plays a complete RIFF/WAVE image and returns once its last sample has been heard.
    // A malformed image is refused and the call returns at once.
    virtual void playImage(const std::uint8_t* image, std::size_t bytes) = 0;
    // Makes every pending and every later play return at once (program shutdown).
    virtual void shutdown() = 0;
};

// Installs the player used by WaveBld::Wave::SaveWave; nullptr uninstalls it
// (sounds are then dropped at once). The caller keeps ownership.
void installWavePlayer(WavePlayer* player);
WavePlayer* installedWavePlayer();

} // namespace audio
