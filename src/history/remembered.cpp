/*
 * Turns the remembered settings into a flat map of text keys and values, fit for the store's
 * settings table, and back again. settingsOf and rememberedOf mirror each other: both walk one
 * table for the four station settings and name the other keys by hand, so a key added to one has
 * to be added to the other. Reading is lenient: a number that does not parse falls back to the
 * default in Remembered, a bad window place is dropped, and the rest still loads. The "mode" key
 * alone decides whether anything counts as remembered.
 */
#include "history/remembered.h"

#include "history/conditions_text.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace history {

namespace {

QString key(const char* name) {
    return rememberedPrefix + QString::fromLatin1(name);
}

// Ties two key names to the member they describe, so that writing and reading loop over one list
// and cannot disagree on a name.
struct StationKeys {
    const char* value;
    const char* ticked;
    Remembered::StationSetting Remembered::*setting;
};

const StationKeys stations[] = {
    {"call", "call.ticked", &Remembered::call},
    {"qth", "qth.ticked", &Remembered::qth},
    {"loc", "loc.ticked", &Remembered::loc},
    {"rda", "rda.ticked", &Remembered::rda},
};

// "trainer.window.statsForm" = "x,y,width,height"
const QString windowKey = QStringLiteral("window.");
// "trainer.key.keyCq" = "F9"
const QString keyKey = QStringLiteral("key.");

// QRect(10, 20, 800, 600) becomes "10,20,800,600", the form placeOf takes apart.
QString placeText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A place as written, with a size a screen can hold and a corner near one; none otherwise.
std::optional<QRect> placeOf(const QString& text) {
    const QStringList parts = text.split(QChar(','));
    // Empty parts are kept by split, so "1,2,3" fails here by its count, while "1,,3,4" passes and
    // fails at toInt below.
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // The corner may be negative, as on a monitor left of the main one: "-1200,50,800,600" is
    // accepted, "0,0,0,600" is refused for its zero width.
    const bool corner = std::abs(v[0]) <= 100000 && std::abs(v[1]) <= 100000;
    const bool size = v[2] > 0 && v[3] > 0 && v[2] <= 100000 && v[3] <= 100000;
    if (!corner || !size) return std::nullopt;
    return QRect(v[0], v[1], v[2], v[3]);
}

QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::map<QString, QString> settingsOf(const Remembered& r) {
    std::map<QString, QString> m;
    for (const StationKeys& s : stations) {
        const Remembered::StationSetting& v = r.*s.setting;
        // An unset setting is kept as an empty value (a set one is never empty), so that it
        // takes the place of a value remembered before.
        m[key(s.value)] = v.value.isNull() ? QString("") : v.value;
        m[key(s.ticked)] = flag(v.ticked);
    }
    m[key("fixedExchange")] = r.fixedExchange;
    m[key("mode")] = r.modeItem;
    m[key("level")] = r.level;
    m[key("levelCycle")] = QString::number(r.levelCycle);
    m[key("fixedSpeed")] = flag(r.fixedSpeed);
    m[key("fixedSpeedIndex")] = QString::number(r.fixedSpeedIndex);
    m[key("noise")] = QString::number(r.noise);
    m[key("tone")] = QString::number(r.tone);
    m[key("conditions")] = conditionsText(r.conditions);
    m[key("pileUps")] = flag(r.pileUps);
    m[key("pileUpActivity")] = QString::number(r.pileUpActivity);
    m[key("realCalls")] = flag(r.realCalls);
    m[key("partialCheck")] = flag(r.partialCheck);
    // A key left out of the map keeps its stored value, because Store::setSettings touches only
    // the keys it is given. An empty language therefore does not erase an earlier one; the same
    // goes for a window without a valid place.
    if (!r.language.isEmpty()) m[key("language")] = r.language;
    for (const auto& [name, place] : r.windows)
        if (!name.isEmpty() && place.isValid()) m[rememberedPrefix + windowKey + name] = placeText(place);
    m[key("keySet")] = r.keySet;
    m[key("ownKey")] = r.ownKey;
    // An empty key text is written too: it means the set's own key and must replace an operator's
    // key stored before.
    for (const auto& [action, k] : r.keys)
        if (!action.isEmpty()) m[rememberedPrefix + keyKey + action] = k;
    return m;
}

std::optional<Remembered> rememberedOf(const std::map<QString, QString>& m) {
    const auto get = [&m](const char* name) -> QString {
        const auto it = m.find(key(name));
        return it == m.end() ? QString() : it->second;
    };
    // settingsOf writes "mode" on every call, so a map without it holds no saved settings. The
    // test is for null: an empty value that is present still counts.
    if (get("mode").isNull()) return std::nullopt;
    Remembered r;
    // A missing key gives a null string, which toInt refuses, so absent and malformed numbers both
    // end in the fallback. The callers pass the member's initial value: without a "tone" key the
    // tone stays 4.
    const auto number = [&](const char* name, int fallback) {
        bool ok = false;
        const int v = get(name).toInt(&ok);
        return ok ? v : fallback;
    };
    for (const StationKeys& s : stations) {
        Remembered::StationSetting& v = r.*s.setting;
        v.value = get(s.value);
        if (v.value.isEmpty()) v.value = QString(); // unset, as no key at all
        v.ticked = get(s.ticked) == QStringLiteral("1");
    }
    r.fixedExchange = get("fixedExchange");
    if (r.fixedExchange.isNull()) r.fixedExchange = QString("");
    r.modeItem = get("mode");
    r.level = get("level");
    r.levelCycle = number("levelCycle", r.levelCycle);
    r.fixedSpeed = get("fixedSpeed") == QStringLiteral("1");
    r.fixedSpeedIndex = number("fixedSpeedIndex", r.fixedSpeedIndex);
    r.noise = number("noise", r.noise);
    r.tone = number("tone", r.tone);
    r.conditions = conditionsOf(get("conditions"));
    // Stores kept before pile-ups were remembered hold none of these keys: pile-ups stay off.
    r.pileUps = get("pileUps") == QStringLiteral("1");
    // A stored 9 becomes 6 and a 0 becomes 1; with no key the default 3 passes unchanged.
    r.pileUpActivity = std::clamp(number("pileUpActivity", r.pileUpActivity), 1, 6);
    r.realCalls = get("realCalls") == QStringLiteral("1");
    r.partialCheck = get("partialCheck") == QStringLiteral("1");
    r.language = get("language");
    const QString windows = rememberedPrefix + windowKey;
    // The map is sorted, so keys sharing a prefix stand together: start at the first and stop at
    // the first that differs. "trainer.window.statsForm" yields the name "statsForm".
    for (auto it = m.lower_bound(windows); it != m.end() && it->first.startsWith(windows); ++it) {
        const QString name = it->first.mid(windows.size());
        if (const std::optional<QRect> place = placeOf(it->second); place && !name.isEmpty())
            r.windows[name] = *place;
    }
    r.keySet = get("keySet");
    if (r.keySet.isNull()) r.keySet = QString("");
    r.ownKey = get("ownKey");
    if (r.ownKey.isNull()) r.ownKey = QString("");
    const QString keys = rememberedPrefix + keyKey;
    // The prefix ends in a dot, so "trainer.keySet" is not taken for an action's key.
    for (auto it = m.lower_bound(keys); it != m.end() && it->first.startsWith(keys); ++it)
        if (!it->first.mid(keys.size()).isEmpty()) r.keys[it->first.mid(keys.size())] = it->second;
    return r;
}

} // namespace history
