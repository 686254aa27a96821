#pragma once
// What a transmission needs once it has left the lock: the sending parameters of one side,
// a copy of the station as it stood when a worker looked at it, and the three ways of sounding.
//
// The snapshot functions read mainForm fields and must be called with mtx held; the sounding
// functions must be called without it (a sound lasts as long as it plays).

#include "pileup/station.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>

class mainForm;

namespace SoundBld {
class Sound;
}

namespace qso {

// Dot length (ms), pitch (Hz), peak amplitude and edge time (ms) of one side.
struct Voice {
    std::int32_t dot = 0;
    std::int32_t freq = 0;
    std::int16_t vol = 0;
    std::int32_t front = 0;
    bool operator==(const Voice&) const = default;
};

// The station being worked as a worker copies it (pileup::Station, under mtx): a worker that
// finds the station no longer sounding like its copy (pileup::soundsAlike) knows its station has
// gone (a mode change or a new draw) and sounds nothing of it.
using pileup::Station;

// The keying of a station.
Voice voiceOf(const Station& s);

// One keyed character of the operator, with the sending it goes out with.
struct KeyStroke {
    QChar c;
    Voice voice;
    bool speed = false;
};

// The text with data of its own (null stays null), for what crosses between threads.
QString ownCopy(const QString& text);

Voice stationVoice(const mainForm& f);             // mtx held
Voice operatorVoice(const mainForm& f);            // mtx held
Station currentStation(const mainForm& f);         // mtx held
Station lockedStation(const mainForm& f);          // takes mtx itself
KeyStroke operatorKey(const mainForm& f, QChar c); // mtx held

// A whole text on one tone generator (so two parts of one reply keep the tone's phase).
// Sounds nothing once the form is closing.
void sendText(const mainForm& f, SoundBld::Sound& sound, const QString& text, const Voice& v);
// A text of the station s, as sendText but received (over the station's path, never the
// sidetone); once it has been heard, and while s is still the station being worked, notes when
// its last tone ended (the trailing silence not counted).
void sendStation(mainForm& f, SoundBld::Sound& sound, const QString& text, const Station& s);
// One keyed character of the operator, with its own tone generator. Returns the silent samples
// after its last tone (0 when nothing sounded).
int keyChar(const mainForm& f, const KeyStroke& k);

} // namespace qso
