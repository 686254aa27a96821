#pragma once
// The background-noise player of the SDL output: a recording decoded with SDL and looped
// by the output's mixer under the Morse.

#include "audio/noise_player.h"

namespace audio {

class VoiceMixer;

class SdlNoise : public NoisePlayer {
  public:
    SdlNoise(VoiceMixer& mixer, int rate);

    // Decodes the file and starts it from its beginning; a missing or unreadable file
    // stops the noise that was playing and gives silence, without a message.
    void setFile(const QString& path) override;
    void setLoop(bool loop) override;
    // After stop, play resumes the recording where it was stopped.
    void play() override;
    void stop() override;

  private:
    VoiceMixer& mixer_;
    int rate_;
};

} // namespace audio
