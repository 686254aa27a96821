#pragma once
// The SDL library, opened at the first use rather than linked: the trainer starts without
// loading it (and the sound and video back ends it brings), and the first sound, or the first
// recording that needs converting, opens it. Only the few functions the output and the decoder
// use are looked up; the types and constants are SDL's own headers'.

#include <SDL.h>

namespace audio::sdl {

struct Library {
    int (*AudioInit)(const char* driver);
    void (*AudioQuit)();
    SDL_AudioDeviceID (*OpenAudioDevice)(const char* device, int isCapture, const SDL_AudioSpec* desired,
                                         SDL_AudioSpec* obtained, int allowedChanges);
    void (*CloseAudioDevice)(SDL_AudioDeviceID device);
    void (*PauseAudioDevice)(SDL_AudioDeviceID device, int pauseOn);
    const char* (*GetCurrentAudioDriver)();
    const char* (*GetError)();
    int (*BuildAudioCVT)(SDL_AudioCVT* cvt, SDL_AudioFormat srcFormat, Uint8 srcChannels, int srcRate,
                         SDL_AudioFormat dstFormat, Uint8 dstChannels, int dstRate);
    int (*ConvertAudio)(SDL_AudioCVT* cvt);
};

// The library, opened and looked up on the first call (thread-safe); null, with why() telling,
// where it is missing or lacks one of the functions.
const Library* library();
// Why library() gave null.
const char* why();
// Whether the library has been opened in this process (by library(), or by anything else).
bool loaded();

} // namespace audio::sdl
