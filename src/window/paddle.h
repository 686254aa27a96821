#pragma once
// The operator's own key in the window: the two keys of a paddle adapter (or one of a straight
// key) taken out of the keyboard as they are pressed and let go, each handed to the player with
// the stream position heard then; the keyer and its sidetone run in the audio callback. What the
// keyer keyed comes back as edges on the stream, which the decoder reads as characters: each goes
// into the field that has the focus as if typed (a word's space types nothing: the space bar
// moves between the fields). A call keyed into the callsign field goes out once the key has
// rested for two word spaces: the station hears the call as the field then holds it. The next
// call keyed there takes the place of the one before (as the operator sends it anew).
//
// Off at start-up: no key is taken and the player is told nothing.

#include "contest/own_key.h"
#include "keyer/decoder.h"
#include "window/look.h"
#include "window/window_state.h"

#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

namespace dashwin {

class Paddle : public QObject {
    Q_OBJECT
  public:
    // window: the main window (the keys taken are its own); callField: the callsign field.
    Paddle(QWidget* window, QWidget* callField, mainForm& form, Forward forward);

    // "Ключ…" opens the key's dialog; what the operator chooses there is chosen.
    void wire(QAction* item, const Scale& s);
    // The operator's choice ("Ключ…"): the trainer, the player and the decoder follow it.
    void choose(const contest::OwnKeySettings& s);
    // After a change of the trainer's state: the sidetone follows the operator's tone and level.
    void follow();
    // A key event meant for the main window: true when it is a lever of the key (it is taken,
    // and goes no further).
    bool keyEvent(const QKeyEvent& e);
    // Whether the key of a key event is a lever of the key chosen (none while off).
    bool takes(const QKeyEvent& e) const;
    // The lever a key event is, with the key as chosen.
    static std::optional<keyer::Lever> leverOf(const contest::OwnKeySettings& s, const QKeyEvent& e);

    // The edges keyed up to stream position `now` (samples): read, typed, and the transmission
    // ended when the key has rested long enough. The timer gives it what the player keyed.
    void read(const std::vector<keyer::Edge>& edges, std::int64_t now);

  private:
    void tick();
    void configurePlayer();
    void type(QChar c);

    QWidget* window_;
    QWidget* callField_;
    mainForm& form_;
    Forward forward_;
    contest::OwnKeySettings s_;
    int toneHz_ = 0, amplitude_ = 0, frontMs_ = 0; // as the player was told
    QTimer timer_;
    keyer::Decoder decoder_;
    std::vector<keyer::Edge> edges_;
    bool down_ = false;
    std::int64_t lastUp_ = -1;
    bool callKeyed_ = false; // a character of this transmission went into the callsign field
    bool fresh_ = true;      // no character keyed since the last transmission ended
    int noted_ = -1;         // the decoder's elements the trainer has been told of
};

} // namespace dashwin
