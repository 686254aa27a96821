#include "audio/sdl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace audio::sdl {
namespace {

// The runtime name of SDL 2 on every distribution that packages it (its soname).
constexpr const char* kSoname = "libSDL2-2.0.so.0";

struct Opened {
    Library functions{};
    bool ok = false;
    std::string why;
};

template <class F> bool find(void* handle, const char* name, F& into, std::string& why) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (into == nullptr && why.empty()) why = std::string(kSoname) + " has no " + name;
    return into != nullptr;
}

Opened openLibrary() {
    Opened o;
    // Kept loaded for the rest of the program: its audio thread and its buffers stay in use.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        o.why = error ? error : kSoname;
        return o;
    }
    Library& f = o.functions;
    bool all = find(handle, "SDL_AudioInit", f.AudioInit, o.why);
    all = find(handle, "SDL_AudioQuit", f.AudioQuit, o.why) && all;
    all = find(handle, "SDL_OpenAudioDevice", f.OpenAudioDevice, o.why) && all;
    all = find(handle, "SDL_CloseAudioDevice", f.CloseAudioDevice, o.why) && all;
    all = find(handle, "SDL_PauseAudioDevice", f.PauseAudioDevice, o.why) && all;
    all = find(handle, "SDL_GetCurrentAudioDriver", f.GetCurrentAudioDriver, o.why) && all;
    all = find(handle, "SDL_GetError", f.GetError, o.why) && all;
    all = find(handle, "SDL_BuildAudioCVT", f.BuildAudioCVT, o.why) && all;
    all = find(handle, "SDL_ConvertAudio", f.ConvertAudio, o.why) && all;
    o.ok = all;
    return o;
}

const Opened& opened() {
    static const Opened o = openLibrary();
    return o;
}

} // namespace

const Library* library() {
    const Opened& o = opened();
    return o.ok ? &o.functions : nullptr;
}

const char* why() {
    return opened().why.c_str();
}

bool loaded() {
    void* handle = dlopen(kSoname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle); // only the reference just taken
    return true;
}

} // namespace audio::sdl
