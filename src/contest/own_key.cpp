#include "contest/own_key.h"

#include <QtGlobal>

namespace contest {

const char* keyModeText(KeyMode m) {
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
