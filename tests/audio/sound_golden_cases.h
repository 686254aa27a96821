#pragma once
// The sounds kept in tests/audio/data/sound_golden.bin, rendered by the tone generator as it
// sounded when they were recorded: the operator's calls at each level's speed, stations at the
// ends of their ranges of speed, pitch, amplitude and edge, single characters as the operator's
// callsign is sent, and consecutive calls on one generator (the phase runs on between them).

#include "audio/sound.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace golden {

struct Call {
    bool oneSymbol = false;
    const char16_t* text = u""; // oneSymbGen: the first character
    double dotMs = 40;
    double frequency = 600;
    std::int16_t amplitude = 32767;
    std::int32_t frontMs = 3;
    bool speed = false;
};

struct Case {
    const char* name;
    // Made on one generator, one after the other; the recording is all their samples in turn.
    std::vector<Call> calls;
};

inline const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // The operator at each level: 70, 40 and 35 ms dots, 600 Hz, full scale, 3 ms edges.
        {"operator-easy", {{false, u"CQ RA3XYZ", 70}}},
        {"operator-medium", {{false, u"CQ RA3XYZ", 40}}},
        {"operator-master", {{false, u"CQ RA3XYZ", 35}}},
        {"operator-tones", {{false, u"5NN 001", 40, 400}, {false, u"TU", 40, 950}}},
        // The operator's callsign one character at a time, as each level keys it.
        {"callsign-easy",
         {{true, u"R", 70, 600, 32767, 3, true},
          {true, u"A", 70, 600, 32767, 3, true},
          {true, u"3", 70, 600, 32767, 3, true}}},
        {"callsign-master",
         {{true, u"U", 35, 750, 32767, 3, false},
          {true, u"/", 35, 750, 32767, 3, false},
          {true, u"?", 35, 750, 32767, 3, false}}},
        // Stations at the ends of their ranges.
        {"station-fast-soft", {{false, u"UA9ABC 599 001", 20, 899, 10922, 9}}},
        {"station-slow-loud", {{false, u"DL1 TU", 89, 500, 32766, 1}}},
        {"station-odd", {{false, u"W1AW/P 5NN 73", 27.3, 731, 21845, 5}}},
        // A long text at a slow speed: the phase grows large and the tone must not drift.
        {"station-long", {{false, u"CQ DE RW3ABC RW3ABC K", 75, 877, 30000, 4}}},
        // Two parts of one reply on one generator, and characters outside the table.
        {"reply-in-two-parts", {{false, u"RA3XYZ", 45, 650, 25000, 6}, {false, u"5NN ", 45, 650, 25000, 6}}},
        {"outside-the-table", {{false, u"e+E:Я ,*", 40, 600, 32767, 3}}},
    };
    return all;
}

// Makes the case's calls on one generator; every sound played meanwhile is recorded by the
// installed player.
inline void render(const Case& c) {
    SoundBld::Sound sound;
    for (const Call& call : c.calls) {
        const QString text = QString::fromUtf16(call.text);
        if (call.oneSymbol)
            sound.oneSymbGen(text.at(0), call.dotMs, call.frequency, call.amplitude, call.frontMs,
                             call.speed);
        else
            sound.SoundGen(text, static_cast<std::int32_t>(text.size()), call.dotMs,
                           static_cast<std::int32_t>(call.frequency), call.amplitude, call.frontMs);
    }
}

} // namespace golden
