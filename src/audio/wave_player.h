#pragma once
// The process-wide player of WAV images. The program installs the SDL output at start-up;
// tests install a recording player. Every Morse sound of the trainer ends up here.
//
// A player may keep a stream: one line of samples on which every sound has its place, so that
// a sound can be asked for at an exact distance from the end of another (a station answers
// exactly 100 ms after the operator stops, however long it took to render the answer).

#include "audio/own_key.h"
#include "audio/reception.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace audio {

// A place on a player's stream: the time of sound since the stream began.
using StreamTime = std::chrono::microseconds;

class WavePlayer {
  public:
    virtual ~WavePlayer() = default;
    // Plays a complete RIFF/WAVE image as soon as possible and returns once its last sample
    // has been heard (or is all but heard). A malformed image is refused and the call returns
    // at once.
    virtual void playImage(const std::uint8_t* image, std::size_t bytes) = 0;
    // Makes every pending and every later play return at once (program shutdown).
    virtual void shutdown() = 0;
    // The operator's own sounds being played stop at once (the operator's Esc): each falls to
    // silence within a few milliseconds, without a click, and its play returns then. Received
    // sounds go on. A player that cannot stop a sound lets it play out.
    virtual void cutOwnSound() {}

    // The stream, for players that keep one. A player without a stream plays every image as
    // soon as possible and has no present position.
    //
    // Plays the image with its first sample at `at` (as soon as possible when absent or
    // already passed), returns as playImage does, and gives where the sound ends on the stream.
    virtual std::optional<StreamTime> playImageAt(const std::uint8_t* image, std::size_t bytes,
                                                  std::optional<StreamTime> at) {
        (void)at;
        playImage(image, bytes);
        return std::nullopt;
    }
    // Places the image with its first sample at `at` (as soon as possible once that has
    // passed) and returns at once, giving where it ends: the sound plays on its own, no thread
    // waits for it (the callers of a pile-up, each at its own moment). Nothing when the player
    // cannot place a sound without waiting for it.
    virtual std::optional<StreamTime> scheduleImageAt(const std::uint8_t* image, std::size_t bytes,
                                                      StreamTime at) {
        (void)image;
        (void)bytes;
        (void)at;
        return std::nullopt;
    }
    // The stream position being heard now.
    virtual std::optional<StreamTime> streamNow() { return std::nullopt; }
    // The wall time by which a sound meant to start at `at` must be handed over.
    virtual std::chrono::steady_clock::time_point handOverTime(StreamTime at) {
        (void)at;
        return std::chrono::steady_clock::now();
    }

    // The receiver for everything received from now on (see reception.h). A player without a
    // receiver plays every sound as it is.
    virtual void setReceiver(const Receiver& receiver) { (void)receiver; }
    // Whether the band is heard now: the receiver mutes it (its noise, static and interference,
    // not the stations' own sounds) while the operator sends, unless it listens between the
    // elements (QSK).
    virtual void setBandHeard(bool heard) { (void)heard; }
    // The level of the operator's own sounds (the sidetone: CQ, the call, TU, and any keyer's),
    // as a gain on their samples; 1: as rendered, sample for sample.
    virtual void setSidetoneLevel(double gain) { (void)gain; }
    // The power of the band noise as the operator hears it now (the recording at the level it
    // plays at, or the synthetic noise) in a 500 Hz band centred on centreHz: what a station's
    // signal-to-noise ratio is drawn against. Empty when the player does not know it.
    virtual std::optional<double> bandNoisePower500(double centreHz) {
        (void)centreHz;
        return std::nullopt;
    }

    // The operator's own key on the stream (own_key.h), for players that keep one: its settings,
    // each lever's press or release at the stream position heard now, the edges the keyer has
    // keyed since the last look (positions in samples of the stream), and the position heard now
    // in the same samples. A player without a stream keys nothing.
    virtual void configureOwnKey(const OwnKeySettings& s) { (void)s; }
    virtual void ownLever(keyer::Lever which, bool down) {
        (void)which;
        (void)down;
    }
    virtual void takeOwnKeyEdges(std::vector<keyer::Edge>& out) { (void)out; }
    virtual std::optional<std::int64_t> ownKeyNow() { return std::nullopt; }
};

// Installs the player used by WaveBld::Wave::SaveWave; nullptr uninstalls it
// (sounds are then dropped at once). The caller keeps ownership.
void installWavePlayer(WavePlayer* player);
WavePlayer* installedWavePlayer();
// Counts the installations, so that a place on one player's stream is never taken for a
// place on the next one's.
std::uint64_t installedWavePlayerGeneration();

} // namespace audio
