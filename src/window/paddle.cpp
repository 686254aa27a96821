#include "window/paddle.h"

#include "audio/wave_player.h"
#include "contest/main_form.h"
#include "window/key_entry.h"
#include "window/own_key_dialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace dashwin {

namespace {

// X keysyms and keycodes of the keys an adapter presents (evdev's keycodes, for a keyboard
// layout whose keysyms are other ones: "[" and "]" are Cyrillic letters in the Russian layout).
constexpr std::uint32_t kControlL = 0xffe3, kControlR = 0xffe4;
constexpr std::uint32_t kControlLCode = 37, kControlRCode = 105;
constexpr std::uint32_t kBracketLeftCode = 34, kBracketRightCode = 35;
// How often the decoder looks at what the keyer keyed.
constexpr int kReadMs = 5;
constexpr int kRate = 8000;

bool sameKey(const contest::KeyCode& k, const QKeyEvent& e) {
    if (k.scanCode != 0 && e.nativeScanCode() != 0) return k.scanCode == e.nativeScanCode();
    if (k.keysym != 0 && e.nativeVirtualKey() != 0) return k.keysym == e.nativeVirtualKey();
    return k.key != 0 && k.key == e.key();
}

keyer::Mode keyerMode(contest::KeyMode m) {
    switch (m) {
    case contest::KeyMode::IambicA:
        return keyer::Mode::IambicA;
    case contest::KeyMode::IambicB:
        return keyer::Mode::IambicB;
    default:
        return keyer::Mode::Straight;
    }
}

Qt::Key keyOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') return static_cast<Qt::Key>(Qt::Key_A + (u - u'A'));
    if (u >= u'0' && u <= u'9') return static_cast<Qt::Key>(Qt::Key_0 + (u - u'0'));
    if (u == u'/') return Qt::Key_Slash;
    if (u == u'?') return Qt::Key_Question;
    return Qt::Key_unknown;
}

} // namespace

Paddle::Paddle(QWidget* window, QWidget* callField, mainForm& form, Forward forward)
    : QObject(window), window_(window), callField_(callField), form_(form), forward_(std::move(forward)) {
    timer_.setInterval(kReadMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    // The key the training history brought back.
    const contest::OwnKeySettings kept = form.snapshot([](const mainForm& f) { return f.ownKey.settings; });
    if (kept.mode != contest::KeyMode::Off) choose(kept);
}

std::optional<keyer::Lever> Paddle::leverOf(const contest::OwnKeySettings& s, const QKeyEvent& e) {
    switch (s.pair) {
    case contest::KeyPair::Ctrl:
        if (e.key() != Qt::Key_Control) return std::nullopt;
        if (e.nativeVirtualKey() == kControlL ||
            (e.nativeVirtualKey() == 0 && e.nativeScanCode() == kControlLCode))
            return keyer::Lever::Dot;
        if (e.nativeVirtualKey() == kControlR ||
            (e.nativeVirtualKey() == 0 && e.nativeScanCode() == kControlRCode))
            return keyer::Lever::Dash;
        return std::nullopt;
    case contest::KeyPair::Brackets:
        if (e.key() == Qt::Key_BracketLeft || e.nativeScanCode() == kBracketLeftCode)
            return keyer::Lever::Dot;
        if (e.key() == Qt::Key_BracketRight || e.nativeScanCode() == kBracketRightCode)
            return keyer::Lever::Dash;
        return std::nullopt;
    case contest::KeyPair::Chosen:
        if (sameKey(s.dot, e)) return keyer::Lever::Dot;
        // A straight key is the dot key alone.
        if (s.mode != contest::KeyMode::Straight && sameKey(s.dash, e)) return keyer::Lever::Dash;
        return std::nullopt;
    }
    return std::nullopt;
}

void Paddle::wire(QAction* item, const Scale& scale) {
    connect(item, &QAction::triggered, this, [this, scale] {
        if (const std::optional<contest::OwnKeySettings> s = OwnKeyDialog::ask(window_, scale, s_))
            choose(*s);
        window_->activateWindow();
    });
}

void Paddle::choose(const contest::OwnKeySettings& s) {
    s_ = s;
    forward_.now([s](mainForm& f) { f.chooseOwnKey(s); });
    decoder_ = keyer::Decoder(s.wpm, kRate);
    noted_ = -1;
    down_ = false;
    lastUp_ = -1;
    callKeyed_ = false;
    fresh_ = true;
    configurePlayer();
    if (s.mode == contest::KeyMode::Off)
        timer_.stop();
    else
        timer_.start();
}

void Paddle::follow() {
    if (s_.mode == contest::KeyMode::Off) return;
    const auto [tone, level, front] = form_.snapshot([](const mainForm& f) {
        return std::tuple{f.ownSending.txFreq, int(f.ownSending.txVol), f.ownSending.txFront};
    });
    if (tone != toneHz_ || level != amplitude_ || front != frontMs_) configurePlayer();
}

void Paddle::configurePlayer() {
    const auto [tone, level, front] = form_.snapshot([](const mainForm& f) {
        return std::tuple{f.ownSending.txFreq, int(f.ownSending.txVol), f.ownSending.txFront};
    });
    toneHz_ = tone;
    amplitude_ = level;
    frontMs_ = front;
    audio::OwnKeySettings a;
    a.on = s_.mode != contest::KeyMode::Off;
    a.keyer = {keyerMode(s_.mode), double(s_.wpm), s_.weight, kRate};
    a.toneHz = tone;
    a.amplitude = static_cast<std::int16_t>(level);
    a.front = std::max(1, front * kRate / 1000);
    // The band is muted over the spaces of the sending, up to a word's space and a little more.
    a.hang = static_cast<int>(9 * keyer::unitSamples(s_.wpm, kRate));
    if (audio::WavePlayer* player = audio::installedWavePlayer()) player->configureOwnKey(a);
}

bool Paddle::takes(const QKeyEvent& e) const {
    return s_.mode != contest::KeyMode::Off && leverOf(s_, e).has_value();
}

bool Paddle::keyEvent(const QKeyEvent& e) {
    if (s_.mode == contest::KeyMode::Off) return false;
    if (e.type() != QEvent::KeyPress && e.type() != QEvent::KeyRelease) return false;
    const std::optional<keyer::Lever> lever = leverOf(s_, e);
    if (!lever) return false;
    // A held key's repeats are no new presses.
    if (e.isAutoRepeat()) return true;
    if (audio::WavePlayer* player = audio::installedWavePlayer())
        player->ownLever(*lever, e.type() == QEvent::KeyPress);
    return true;
}

void Paddle::tick() {
    audio::WavePlayer* player = audio::installedWavePlayer();
    if (!player) return;
    edges_.clear();
    player->takeOwnKeyEdges(edges_);
    const std::optional<std::int64_t> now = player->ownKeyNow();
    if (!now) return;
    read(edges_, *now);
}

void Paddle::read(const std::vector<keyer::Edge>& edges, std::int64_t now) {
    for (const keyer::Edge& e : edges) {
        decoder_.idle(e.at);
        decoder_.key(e);
        down_ = e.down;
        if (!e.down) lastUp_ = e.at;
    }
    if (!down_) decoder_.idle(std::max(now, lastUp_));
    for (const QChar c : QString::fromLatin1(decoder_.take()))
        if (c != QChar(' ')) type(c);
    const keyer::SendingCount& count = decoder_.count();
    if (count.elements != noted_) {
        noted_ = count.elements;
        const keyer::SendingCount copy = count;
        const double wpm = decoder_.wpm();
        forward_.now([copy, wpm](mainForm& f) { f.noteKeyed(copy, wpm); });
    }
    // The call keyed into the callsign field is over once the key has rested two word spaces.
    const double dot = keyer::unitSamples(decoder_.wpm(), kRate);
    if (callKeyed_ && !down_ && lastUp_ >= 0 && double(now - lastUp_) >= contest::kKeyedCallEndDots * dot) {
        callKeyed_ = false;
        fresh_ = true;
        forward_.sounding([](mainForm& f) { f.keyedCall(); });
    }
}

void Paddle::type(QChar c) {
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != window_) return;
    if (to == callField_) {
        // A call keyed anew takes the place of the one the field holds.
        if (fresh_)
            if (auto* entry = qobject_cast<KeyEntry*>(to)) entry->selectAll();
        callKeyed_ = true;
    }
    fresh_ = false;
    if (c == QChar('*')) {
        // What the decoder could not read goes in as it is, past the field's filter (which takes
        // only the characters of a call or an exchange): the copy shows it, and it is no call.
        if (auto* entry = qobject_cast<KeyEntry*>(to); entry && !entry->isReadOnly())
            if (entry->typingLimit() <= 0 || entry->text().size() < entry->typingLimit())
                entry->insert(QStringLiteral("*"));
        return;
    }
    // The same way as a typed key: the window holds it while the operator's line sounds, the
    // field's key handler and its filter take it or refuse it.
    QKeyEvent press(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
    QApplication::sendEvent(to, &release);
}

} // namespace dashwin
