#pragma once
// Callsigns are Latin. A Russian contester types them without switching the keyboard layout,
// as the loggers allow: a key pressed under a non-Latin layout is taken as the character of
// the same physical key on the US layout (й gives Q, ф gives A, the key of "." gives "/"),
// and the field's own rules then apply to it. Under a Latin layout nothing changes.
//
// The physical key is the key event's native scan code (an X keycode: the evdev code + 8, on
// X11 and on Wayland alike). Whether the layout in use is Latin shows in the letters it types;
// it is remembered for each layout group the event's native modifiers name (XKB's group
// bits), so that a key of the layout that types no letter ("." on the Russian one) is known too.

#include <QString>

class QKeyEvent;

namespace dashwin {

// The character the key gives on the US layout, shifted or not; a null QChar for keys outside
// the main block of letters, digits and punctuation.
QChar usCharacter(unsigned scanCode, bool shift);

// What a key event types in a callsign field: its own text, or under a non-Latin layout the
// US character of its key.
QString callsignText(const QKeyEvent* e);

} // namespace dashwin
