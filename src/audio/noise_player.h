#pragma once
// The looping background-noise player: one recording under the stations' signals.
// Every operation may be called from any thread and returns at once.

#include <QString>

namespace audio {

class NoisePlayer {
public:
    virtual ~NoisePlayer() = default;
    // Takes the file and starts playing it at once (automatic start). An empty path, a
    // missing or unreadable file give silence, with no message.
    virtual void setFile(const QString& path) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void play() = 0;
    // Stops at once; stopping a stopped player does nothing.
    virtual void stop() = 0;
};

} // namespace audio
