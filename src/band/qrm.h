#pragma once
// QRM: other stations that turn up on or near the operator's frequency. One arrives at a mean
// interval the operator sets (gaps drawn uniform in 0.5-1.5 times the mean, so the count over
// ten minutes keeps close to the rate), 50-400 Hz off the pitch, sending at 20-45 WPM with its
// own strength and fading, what one hears on a busy band, and then goes away:
//   - someone looking for a clear frequency: "QRL?", perhaps again, then a CQ or two;
//   - a station calling CQ, two to five times;
//   - fragments of another contact's exchange ("5NN 123", "TU");
//   - someone asking "QSY?".
// This is the plan only: each transmission is a text at a sample position of the stream; the
// sound itself is rendered by the trainer's Morse generator and scheduled on the stream clock.

#include "band/conditions.h"
#include "band/fading.h"
#include "band/random.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace band {

struct QrmTransmission {
    std::int64_t startSample = 0;
    std::int64_t lengthSamples = 0; // at PARIS timing for wpm
    int interferer = 0;             // which station, counted from 0
    double pitchOffsetHz = 0.0;     // signed, 50..400 Hz either side of the operator's pitch
    int wpm = 0;
    double snrDb = 0.0;
    PathSetting qsb;     // spreadHz 0: no fading
    PathSetting flutter; // spreadHz 0: no flutter
    std::string text;
};

class QrmSource {
  public:
    // Gives a callsign from the callbooks for a CQ.
    using CallSource = std::function<std::string()>;

    QrmSource(const Conditions& conditions, std::uint64_t seed, CallSource call, double sampleRate = 8000.0);

    // The next transmission starting before endSample, in order of start; false when there is
    // none yet. The plan is the same however finely it is polled. Allocates (texts): call it
    // outside the audio callback, ahead of the stream.
    bool next(std::int64_t endSample, QrmTransmission& out);

    // Interfering stations arrived (planned) so far.
    int interferers() const { return count_; }

    // The length of a text in Morse at wpm (PARIS: a dot is 1.2 / wpm s), in samples.
    static std::int64_t lengthOf(const std::string& text, int wpm, double sampleRate);

  private:
    void planArrival();
    void add(QrmTransmission t);

    Conditions conditions_;
    Random random_;
    CallSource call_;
    double rate_;
    double meanGap_; // samples; 0: no interference
    std::int64_t nextArrival_ = 0;
    int count_ = 0;
    std::deque<QrmTransmission> pending_; // sorted by start
};

} // namespace band
