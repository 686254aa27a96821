/*
 * Appends lines to one log opened on first use; an unset, empty or unopenable path leaves it null,
 * and writes then do nothing.
 */
#include "audio/probe.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace probe {
namespace {

struct File {
    std::mutex mtx;
    std::FILE* out = nullptr;
    File() {
        if (const char* path = std::getenv("DASHWELL_PROBE"); path && *path) out = std::fopen(path, "a");
    }
};

File& file() {
    static File f;
    return f;
}

} // namespace

bool enabled() {
    return file().out != nullptr;
}

void write(const std::string& line) {
    File& f = file();
    // Tested before locking: out is set only in the constructor, which finishes before any thread
    // gets f.
    if (!f.out) return;
    std::lock_guard lock(f.mtx);
    std::fputs(line.c_str(), f.out);
    std::fputc('\n', f.out);
    std::fflush(f.out);
}

long long nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

} // namespace probe
