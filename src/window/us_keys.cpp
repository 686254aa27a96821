#include "window/us_keys.h"

#include <QKeyEvent>

#include <array>
#include <map>

namespace dashwin {

namespace {

// X keycodes 10 to 61: the digit row, the three letter rows and their punctuation.
constexpr unsigned firstKey = 10;
constexpr char16_t plain[] = u"1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./";
constexpr char16_t shifted[] = u"!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?";
constexpr unsigned keyCount = sizeof(plain) / sizeof(plain[0]) - 1;
static_assert(sizeof(plain) == sizeof(shifted));

// Whether each layout group types non-Latin letters, as learnt from the letters typed so far.
std::map<unsigned, bool>& nonLatinGroups() {
    static std::map<unsigned, bool> groups;
    return groups;
}

} // namespace

QChar usCharacter(unsigned scanCode, bool shift) {
    if (scanCode < firstKey || scanCode >= firstKey + keyCount) return {};
    const char16_t c = (shift ? shifted : plain)[scanCode - firstKey];
    return c ? QChar(c) : QChar();
}

QString callsignText(const QKeyEvent* e) {
    const QString text = e->text();
    if (text.size() != 1) return text;
    const QChar c = text.front();
    const unsigned group = (e->nativeModifiers() >> 13) & 3u; // XKB's group in the core state
    if (c.isLetter()) nonLatinGroups()[group] = c.script() != QChar::Script_Latin;
    const auto known = nonLatinGroups().find(group);
    if (known == nonLatinGroups().end() || !known->second) return text;
    const QChar us = usCharacter(e->nativeScanCode(), e->modifiers().testFlag(Qt::ShiftModifier));
    return us.isNull() ? text : QString(us);
}

} // namespace dashwin
