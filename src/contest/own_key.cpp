/*
 * Turns the key's settings into one line of text and back, and gives the captions for its modes
 * and key pairs. Writing joins six parts with semicolons, each key being itself four parts joined
 * by colons. Reading splits in the same order and yields either complete settings or nothing, so a
 * half-read key never gets out.
 */
#include "contest/own_key.h"

#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include <array>

namespace contest {

namespace {

// Each id stands at its enumerator's value, since both directions convert by index; reordering
// either side alone would change what a stored text means.
constexpr std::array<const char*, 4> kModeIds = {"off", "straight", "iambicA", "iambicB"};
constexpr std::array<const char*, 3> kPairIds = {"ctrl", "brackets", "chosen"};

QString codeText(const KeyCode& k) {
    // Encoding turns ";" into "%3B" and ":" into "%3A", so a key's name cannot break either split.
    // The name goes in last because its percent signs could pass for place markers in a later
    // arg().
    return QStringLiteral("%1:%2:%3:%4")
        .arg(k.scanCode)
        .arg(k.keysym)
        .arg(k.key)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(k.name)));
}

std::optional<KeyCode> codeOf(const QString& text) {
    const QStringList parts = text.split(QChar(':'));
    // An empty name still counts as a part: "0:0:0:" splits into four.
    if (parts.size() != 4) return std::nullopt;
    bool a = false, b = false, c = false;
    KeyCode k{parts[0].toUInt(&a), parts[1].toUInt(&b), parts[2].toInt(&c),
              QUrl::fromPercentEncoding(parts[3].toLatin1())};
    if (!a || !b || !c) return std::nullopt;
    return k;
}

template <class E, std::size_t N>
std::optional<E> idOf(const std::array<const char*, N>& ids, const QString& t) {
    for (std::size_t i = 0; i < N; ++i)
        if (t == QLatin1String(ids[i])) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

// "iambicB;ctrl;25;50;<dot>;<dash>", each key "scancode:keysym:key:name" (the name percent-encoded).
QString ownKeyText(const OwnKeySettings& s) {
    // Ranges are not checked here: a speed of 61 is written, but ownKeyOf refuses it.
    return QStringList{QLatin1String(kModeIds[static_cast<std::size_t>(s.mode)]),
                       QLatin1String(kPairIds[static_cast<std::size_t>(s.pair)]),
                       QString::number(s.wpm),
                       QString::number(s.weight),
                       codeText(s.dot),
                       codeText(s.dash)}
        .join(QChar(';'));
}

std::optional<OwnKeySettings> ownKeyOf(const QString& text) {
    const QStringList parts = text.split(QChar(';'));
    if (parts.size() != 6) return std::nullopt;
    const std::optional<KeyMode> mode = idOf<KeyMode>(kModeIds, parts[0]);
    const std::optional<KeyPair> pair = idOf<KeyPair>(kPairIds, parts[1]);
    bool wpmOk = false, weightOk = false;
    const int wpm = parts[2].toInt(&wpmOk), weight = parts[3].toInt(&weightOk);
    const std::optional<KeyCode> dot = codeOf(parts[4]), dash = codeOf(parts[5]);
    // Within what the dialog lets the operator choose.
    if (!mode || !pair || !wpmOk || !weightOk || wpm < 10 || wpm > 60 || weight < 25 || weight > 75 || !dot ||
        !dash)
        return std::nullopt;
    // The struct holds the keys before the numbers, unlike the text.
    return OwnKeySettings{*mode, *pair, *dot, *dash, wpm, weight};
}

const char* keyModeText(KeyMode m) {
    // The macro only marks the text for translation; the Russian source is returned.
    switch (m) {
    case KeyMode::Off:
        return QT_TRANSLATE_NOOP("OwnKey", "Выкл.");
    case KeyMode::Straight:
        return QT_TRANSLATE_NOOP("OwnKey", "Простой ключ");
    case KeyMode::IambicA:
        return QT_TRANSLATE_NOOP("OwnKey", "Ямбический A");
    case KeyMode::IambicB:
        return QT_TRANSLATE_NOOP("OwnKey", "Ямбический B");
    }
    return "";
}

const char* keyPairText(KeyPair p) {
    switch (p) {
    case KeyPair::Ctrl:
        return QT_TRANSLATE_NOOP("OwnKey", "Левый и правый Ctrl");
    case KeyPair::Brackets:
        return QT_TRANSLATE_NOOP("OwnKey", "«[» и «]»");
    case KeyPair::Chosen:
        return QT_TRANSLATE_NOOP("OwnKey", "Свои клавиши");
    }
    return "";
}

} // namespace contest
