#pragma once
// The trainer's settings as history remembers them between runs: the four station settings and
// their ticks, the mode, the level, the receive speed choice, the noise, the tone and the band
// conditions and the pile-up, and the places of the windows. Kept in the store's settings table, one key each
// ("trainer.…").

#include "band/conditions.h"

#include <QRect>
#include <QString>

#include <map>
#include <optional>

namespace history {

struct Remembered {
    struct StationSetting {
        QString value; // null: unset
        bool ticked = false;
        bool operator==(const StationSetting&) const = default;
    };
    StationSetting call, qth, loc, rda;
    QString fixedExchange;    // what the operator sends after the report in the mode ("" when nothing)
    QString modeItem;         // the "Режим" item last chosen, by its name ("rDXCToolStripMenuItem")
    QString level;            // "Новичок", "Любитель", "Спортсмен"
    int levelCycle = 2;       // where Ctrl+Up goes on from
    bool fixedSpeed = false;  // "Фикс:" rather than "Случайная:"
    int fixedSpeedIndex = 15; // the fixed-speed list's item ("15" is 0)
    int noise = 0;            // "Эфир:" item
    int tone = 4;             // "Тон:" item
    band::Conditions conditions;
    bool pileUps = false;      // "Пайлап" on
    int pileUpActivity = 3;    // 1..6
    bool realCalls = false;    // "Реальные позывные"
    bool partialCheck = false; // "Проверка по базе"
    QString language;          // of the window: "ru", "en"; null where it was not remembered
    // Where the operator left the trainer's own windows, by their object names ("statsForm"):
    // the frame's top-left corner and the window's size, in screen pixels.
    std::map<QString, QRect> windows;
    // The key set ("Dashwell", or "logger" for "Как в контест-логгере"; empty: the trainer's own)
    // and its keys by the action's name ("keyCq" = "F9"; "" for the set's own key).
    QString keySet;
    std::map<QString, QString> keys;
    // The operator's own key ("Ключ…") as the trainer writes it; empty: off, as at start-up.
    QString ownKey;
    bool operator==(const Remembered&) const = default;
};

inline const QString rememberedPrefix = QStringLiteral("trainer.");

std::map<QString, QString> settingsOf(const Remembered& r);
// None when the store holds no remembered settings yet.
std::optional<Remembered> rememberedOf(const std::map<QString, QString>& settings);

} // namespace history
