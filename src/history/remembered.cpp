#include "history/remembered.h"

#include "history/conditions_text.h"

#include <algorithm>

namespace history {

namespace {

QString key(const char* name) {
    return rememberedPrefix + QString::fromLatin1(name);
}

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
    return m;
}

std::optional<Remembered> rememberedOf(const std::map<QString, QString>& m) {
    const auto get = [&m](const char* name) -> QString {
        const auto it = m.find(key(name));
        return it == m.end() ? QString() : it->second;
    };
    if (get("mode").isNull()) return std::nullopt;
    Remembered r;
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
    r.pileUpActivity = std::clamp(number("pileUpActivity", r.pileUpActivity), 1, 6);
    r.realCalls = get("realCalls") == QStringLiteral("1");
    return r;
}

} // namespace history
