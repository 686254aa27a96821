#pragma once
// The operator's own key ("Установки › Ключ…"): a paddle or a straight key on the keyboard (the
// USB adapters that present a paddle as two keys: left and right Ctrl, "[" and "]", or any two
// keys the operator chooses; a straight key on one of them), the keyer's mode, its speed and its
// weight; and what the operator has keyed with it, as the decoder read it. Off at start-up: the
// operator's sending is keyed from the fields by the program.

#include "keyer/decoder.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace contest {

enum class KeyMode { Off, Straight, IambicA, IambicB };
enum class KeyPair { Ctrl, Brackets, Chosen };

// A key as the window system names it: its native code (the X server's keycode), its keysym and
// the toolkit's key, and what the operator sees of it.
struct KeyCode {
    std::uint32_t scanCode = 0;
    std::uint32_t keysym = 0;
    int key = 0;
    QString name;
    bool operator==(const KeyCode&) const = default;
};

struct OwnKeySettings {
    KeyMode mode = KeyMode::Off;
    KeyPair pair = KeyPair::Ctrl;
    KeyCode dot, dash; // the chosen keys (KeyPair::Chosen); a straight key is the dot key alone
    int wpm = 25;      // the keyer's speed, and the speed the decoder starts from
    int weight = 50;   // the mark's share of a dot's period, per cent
    bool operator==(const OwnKeySettings&) const = default;
};

// What the operator has keyed since the key was chosen: the decoder's counts and its speed.
struct OwnKey {
    OwnKeySettings settings;
    keyer::SendingCount sent;
    double wpm = 0; // the operator's speed as read (0: nothing keyed yet)

    bool on() const { return settings.mode != KeyMode::Off; }
};

// The key as the training history remembers it, and back (none: a text no key was written as).
QString ownKeyText(const OwnKeySettings& s);
std::optional<OwnKeySettings> ownKeyOf(const QString& text);

// The texts the dialog lists (Russian source texts, translated by the window).
const char* keyModeText(KeyMode m);
const char* keyPairText(KeyPair p);

// The transmission keyed into the callsign field ends once the key has rested this many dots
// (two word spaces): the station answers the call as decoded.
constexpr int kKeyedCallEndDots = 14;

} // namespace contest
