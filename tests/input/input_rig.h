#pragma once
// A trainer for the input tests: a form in a temporary working directory with a recording
// WAV player that returns at once, and a few readers of what the operator sees and hears.

#include "support/form_rig.h"
#include "support/morse_decoder.h"
#include "support/recording_player.h"

#include <thread>
#include <vector>

namespace input_rig_tests {

using contest::Focus;
using contest::Rgb;

inline constexpr Rgb active{240, 240, 240};
inline constexpr Rgb inactive{200, 210, 255};

struct InputRig {
    support::RecordingPlayer player{0.0}; // outlives the form, which shuts it down
    support::ScopedPlayer installed{player};
    testing_support::FormRig rig;
    mainForm& f;

    InputRig() : f(rig.build()) {}

    // What the field backgrounds show: callsign, first and second exchange field.
    std::vector<Rgb> backs() const {
        const auto lock = f.lockForTests();
        return {f.textBoxCall.back, f.textBox2.back, f.textBox3.back};
    }
    Focus focus() const {
        const auto lock = f.lockForTests();
        return f.focus;
    }

    // The sounds made on the test's own thread (the window thread), decoded one by one.
    QStringList windowThreadTexts() const {
        QStringList out;
        for (const support::RecordedPlay& p : player.plays())
            if (p.thread == std::this_thread::get_id())
                out.append(support::decodeMorse(p.samples, p.sampleRate));
        return out;
    }
};

// The highlight each focus operation leaves.
inline std::vector<Rgb> highlightOf(Focus target) {
    return {target == Focus::Call ? active : inactive, target == Focus::Box2 ? active : inactive,
            target == Focus::Box3 ? active : inactive};
}

} // namespace input_rig_tests
