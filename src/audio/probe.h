#pragma once
// An opt-in timing probe for measurements of the whole program: when DASHWELL_PROBE names a
// file, the program appends one line per event to it ("key <ns>" when a key event reaches the
// window, "voice <ns>" when the first sample of a sound is in the stream (the device callback's
// time plus the sample's place in its buffer), "row<TAB>cells..." when
// a log row is shown; times on the monotonic clock in nanoseconds; "callbacks ..." every quarter
// second while the device plays, the device callbacks' times so far, see callback_timing.h). Without the
// variable nothing is written and each call costs one test of a flag.

#include <chrono>
#include <string>

namespace probe {

bool enabled();
// Appends one line (thread-safe). Never call it from the audio callback: it writes a file.
void write(const std::string& line);
long long nanoseconds(std::chrono::steady_clock::time_point t);

} // namespace probe
