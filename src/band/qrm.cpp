/*
 * Turns random draws into a queue of timed Morse texts. next() plans stations until none still to
 * come could start before the front of the queue, then hands out that front; planArrival() draws
 * one station with its whole script and passes each text to add(), which keeps the queue sorted by
 * start. Everything comes from one generator, so the order of the draws is part of the result: a
 * draw added or moved changes what the same seed gives from there on.
 */
#include "band/qrm.h"

#include "morse/morse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace band {

// meanGap_ is computed from the clamped conditions_, so conditions_ has to stay declared ahead of
// it.
QrmSource::QrmSource(const Conditions& conditions, std::uint64_t seed, CallSource call, double sampleRate)
    : conditions_(conditions.clamped()), random_(seed), call_(std::move(call)), rate_(sampleRate),
      meanGap_(conditions_.qrmMeanIntervalS > 0.0 ? conditions_.qrmMeanIntervalS * sampleRate : 0.0) {
    if (meanGap_ > 0.0) nextArrival_ = std::llround(meanGap_ * random_.uniform(0.5, 1.5));
}

std::int64_t QrmSource::lengthOf(const std::string& text, int wpm, double sampleRate) {
    // At 24 WPM a dot is 0.05 s, 400 samples at 8000 Hz. wpm must not be 0.
    return std::llround(static_cast<double>(morse::lengthInDots(text)) * 1.2 / wpm * sampleRate);
}

void QrmSource::add(QrmTransmission t) {
    t.lengthSamples = lengthOf(t.text, t.wpm, rate_);
    // Equal starts go in behind those already queued, so ties keep the order of planning.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), t.startSample,
                               [](std::int64_t s, const QrmTransmission& x) { return s < x.startSample; });
    pending_.insert(at, std::move(t));
}

void QrmSource::planArrival() {
    QrmTransmission base;
    base.startSample = nextArrival_;
    base.interferer = count_++;
    const double side = random_.uniform() < 0.5 ? -1.0 : 1.0;
    base.pitchOffsetHz = side * random_.uniform(50.0, 400.0);
    base.wpm = static_cast<int>(std::floor(random_.uniform(20.0, 46.0)));
    const double lo = conditions_.snrOn ? conditions_.snrMinDb : 6.0;
    const double hi = conditions_.snrOn ? conditions_.snrMaxDb : 25.0;
    base.snrDb = random_.uniform(lo, hi);
    // The deciding draw is spent whether or not the station fades, the spread's only when it does.
    if (random_.uniform() < conditions_.qsbShare)
        base.qsb = {random_.uniform(conditions_.qsbSpreadMinHz, conditions_.qsbSpreadMaxHz),
                    conditions_.qsbRicianK};
    if (random_.uniform() < conditions_.flutterShare)
        base.flutter = {random_.uniform(conditions_.flutterSpreadMinHz, conditions_.flutterSpreadMaxHz), 0.0};

    std::int64_t at = base.startSample;
    auto send = [&](std::string text, double gapLoS, double gapHiS) {
        QrmTransmission t = base;
        t.startSample = at;
        t.text = std::move(text);
        // Measured before add(), which takes the text away with t.
        const std::int64_t length = lengthOf(t.text, t.wpm, rate_);
        add(std::move(t));
        // The pause is counted from the end of the text, so a station never overlaps itself.
        at += length + std::llround(random_.uniform(gapLoS, gapHiS) * rate_);
    };
    auto cq = [&](const std::string& call) {
        return random_.uniform() < 0.5 ? "CQ TEST " + call + " " + call + " TEST"
                                       : "CQ CQ DE " + call + " " + call + " K";
    };
    auto serial = [&] {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(random_.uniform(1.0, 1000.0)));
        return std::string(buf);
    };

    const double kind = random_.uniform();
    if (kind < 0.3) {
        // Looking for a clear frequency, then calling on it.
        const int asks = random_.uniform() < 0.5 ? 1 : 2;
        for (int i = 0; i < asks; ++i)
            send("QRL?", 1.5, 3.0);
        // Asked once, so each CQ of the station carries the same call.
        const std::string call = call_ ? call_() : std::string("DL1AA");
        const int cqs = 1 + static_cast<int>(random_.uniform(0.0, 2.0));
        for (int i = 0; i < cqs; ++i)
            send(cq(call), 2.0, 4.0);
    } else if (kind < 0.65) {
        const std::string call = call_ ? call_() : std::string("DL1AA");
        const int cqs = 2 + static_cast<int>(random_.uniform(0.0, 4.0));
        for (int i = 0; i < cqs; ++i)
            send(cq(call), 2.0, 5.0);
    } else if (kind < 0.9) {
        // Another contact's exchange, heard in pieces.
        const int pieces = 1 + static_cast<int>(random_.uniform(0.0, 3.0));
        for (int i = 0; i < pieces; ++i) {
            const double which = random_.uniform();
            if (which < 0.4)
                send("5NN " + serial(), 1.0, 3.0);
            else if (which < 0.7)
                send("TU 5NN " + serial(), 1.0, 3.0);
            else if (which < 0.85)
                send("R 5NN " + serial(), 1.0, 3.0);
            else
                send("TU", 1.0, 3.0);
        }
    } else {
        const int asks = random_.uniform() < 0.6 ? 1 : 2;
        for (int i = 0; i < asks; ++i)
            send("QSY?", 2.0, 4.0);
    }
    // Counted from arrival to arrival, not from the end of a script, so stations can overlap. The
    // minimum of one sample keeps arrivals moving on, which the loop in next() needs to end.
    nextArrival_ += std::max<std::int64_t>(1, std::llround(meanGap_ * random_.uniform(0.5, 1.5)));
}

bool QrmSource::next(std::int64_t endSample, QrmTransmission& out) {
    if (meanGap_ > 0.0) {
        // Every station arriving before the earliest pending start is planned first, in order
        // of arrival: the random draws then come in the same order however it is polled.
        while (nextArrival_ < endSample && (pending_.empty() || nextArrival_ <= pending_.front().startSample))
            planArrival();
    }
    // A start at endSample itself waits for a later call; out is then left untouched.
    if (pending_.empty() || pending_.front().startSample >= endSample) return false;
    out = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

} // namespace band
