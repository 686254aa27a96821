/*
 * Holds the key layouts as constant tables and lets the operator change a working copy of one. The
 * constructor turns the chosen table into an action-to-key map; lookups and edits work on that
 * map, while defaults are read from the table afresh, so changes() can tell the two apart. An
 * action present with an empty key belongs to the set but has no key, whereas an absent action
 * cannot be bound at all. bind() and restore() both keep the rule that a non-empty key, compared
 * without letter case, runs one action.
 */
#include "contest/key_sets.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>

namespace contest {

namespace {

// Rows are handed out by pointer and the vector is const, so those pointers stay good while the
// program runs. Each action needs a row here, because changes() uses the one it finds without a
// null check. The captions are only marked for translation at this point, and stay as the source
// text.
const std::vector<ActionRow> rows = {
    {Action::Cq, "keyCq", QT_TRANSLATE_NOOP("KeySets", "CQ")},
    {Action::AskCall, "keyAskCall", QT_TRANSLATE_NOOP("KeySets", "Позывной ещё раз")},
    {Action::AskRepeat, "keyAskRepeat", QT_TRANSLATE_NOOP("KeySets", "Переспросить поле")},
    {Action::Level, "keyLevel", QT_TRANSLATE_NOOP("KeySets", "Следующий уровень")},
    {Action::Hint, "keyHint", QT_TRANSLATE_NOOP("KeySets", "Подсказка позывного")},
    {Action::Statistics, "keyStatistics", QT_TRANSLATE_NOOP("KeySets", "Счёт и статистика")},
    {Action::Exchange, "keyExchange", QT_TRANSLATE_NOOP("KeySets", "Обмен")},
    {Action::Tu, "keyTu", QT_TRANSLATE_NOOP("KeySets", "TU")},
    {Action::MyCall, "keyMyCall", QT_TRANSLATE_NOOP("KeySets", "Мой позывной")},
    {Action::QsoB4, "keyQsoB4", QT_TRANSLATE_NOOP("KeySets", "QSO B4")},
    {Action::Query, "keyQuery", QT_TRANSLATE_NOOP("KeySets", "?")},
    {Action::Agn, "keyAgn", QT_TRANSLATE_NOOP("KeySets", "AGN")},
    {Action::AskNumber, "keyAskNumber", QT_TRANSLATE_NOOP("KeySets", "NR? — только номер")},
    {Action::AskCl, "keyAskCl", QT_TRANSLATE_NOOP("KeySets", "CL? — только позывной")},
    {Action::HisCall, "keyHisCall", QT_TRANSLATE_NOOP("KeySets", "Его позывной")},
    {Action::CallAndExchange, "keyCallAndExchange", QT_TRANSLATE_NOOP("KeySets", "Его позывной и обмен")},
    {Action::TuAndLog, "keyTuAndLog", QT_TRANSLATE_NOOP("KeySets", "TU и в журнал")},
    {Action::ExchangeAgain, "keyExchangeAgain", QT_TRANSLATE_NOOP("KeySets", "Обмен ещё раз")},
    {Action::Stop, "keyStop", QT_TRANSLATE_NOOP("KeySets", "Остановить передачу")},
    {Action::EnterSends, "keyEnterSends", QT_TRANSLATE_NOOP("KeySets", "Enter передаёт нужное")},
    {Action::Wipe, "keyWipe", QT_TRANSLATE_NOOP("KeySets", "Очистить поля")},
    {Action::SpeedUp, "keySpeedUp", QT_TRANSLATE_NOOP("KeySets", "Своя скорость +2")},
    {Action::SpeedDown, "keySpeedDown", QT_TRANSLATE_NOOP("KeySets", "Своя скорость −2")},
};

struct Default {
    Action action;
    const char* key;
};

// The trainer's own keys, exactly; the requests of their own are there without a key until the
// operator gives them one.
const Default dashwell[] = {
    {Action::Cq, "F1"},         {Action::AskCall, "F5"}, {Action::AskRepeat, "F10"},
    {Action::Level, "Ctrl+Up"}, {Action::Hint, "F12"},   {Action::Statistics, "F3"},
    {Action::Query, ""},        {Action::Agn, ""},       {Action::AskNumber, ""},
    {Action::AskCl, ""},
};

// The contest loggers' layout: F5 is his call, and the trainer's own F5 (the callsign field with
// a "?") is left out; the trainer's per-field request, level and hint keep their keys, and the
// statistics window is opened from its menu item (F3 is TU).
// clang-format off
const Default logger[] = {
    {Action::Cq, "F1"},
    {Action::Exchange, "F2"},
    {Action::Tu, "F3"},
    {Action::MyCall, "F4"},
    {Action::HisCall, "F5"},
    {Action::QsoB4, "F6"},
    {Action::Query, "F7"},
    {Action::Agn, "F8"},
    {Action::AskNumber, "F9"},
    {Action::AskRepeat, "F10"},
    {Action::AskCl, "F11"},
    {Action::Level, "Ctrl+Up"},
    {Action::Hint, "F12"},
    {Action::CallAndExchange, "Ins"},
    {Action::TuAndLog, "+"},
    {Action::ExchangeAgain, ";"},
    {Action::Stop, "Esc"},
    {Action::EnterSends, "Return"},
    {Action::Wipe, "Alt+W"},
    {Action::SpeedUp, "PgUp"},
    {Action::SpeedDown, "PgDown"},
};
// clang-format on

template <std::size_t N> std::map<Action, QString> keysOf(const Default (&table)[N]) {
    std::map<Action, QString> m;
    // An empty key still makes an entry, which is how Query in the trainer's own set counts as
    // present and can be bound later.
    for (const Default& d : table)
        m[d.action] = QString::fromLatin1(d.key);
    return m;
}

std::map<Action, QString> defaults(KeySetId set) {
    return set == KeySetId::Logger ? keysOf(logger) : keysOf(dashwell);
}

} // namespace

const std::vector<ActionRow>& actions() {
    return rows;
}

const ActionRow* actionRow(Action a) {
    for (const ActionRow& r : rows)
        if (r.action == a) return &r;
    return nullptr;
}

// The id is matched exactly, letter case included; null for an unknown id is what lets restore()
// pass over such settings.
const ActionRow* actionRow(const QString& id) {
    for (const ActionRow& r : rows)
        if (id == QLatin1String(r.id)) return &r;
    return nullptr;
}

QString keySetName(KeySetId set) {
    return set == KeySetId::Logger ? QCoreApplication::translate("KeySets", "Как в контест-логгере")
                                   : QStringLiteral("Dashwell");
}

KeySet::KeySet(KeySetId set) : id_(set), keys_(defaults(set)) {}

QString KeySet::keyOf(Action a) const {
    const auto it = keys_.find(a);
    return it == keys_.end() ? QString() : it->second;
}

QString KeySet::defaultKeyOf(Action a) const {
    // Built anew from the table, so nothing the operator has bound can alter the answer.
    const auto d = defaults(id_);
    const auto it = d.find(a);
    return it == d.end() ? QString() : it->second;
}

std::optional<Action> KeySet::actionOf(const QString& key) const {
    // Several actions may have no key at once; without this test an empty text would match the
    // first of them.
    if (key.isEmpty()) return std::nullopt;
    for (const auto& [action, k] : keys_)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return action;
    return std::nullopt;
}

// Walks the table and not keys_, since the map sorts by the enum: HisCall would then come after
// AskCl instead of between MyCall and QsoB4.
std::vector<Action> KeySet::actionsInSet() const {
    std::vector<Action> v;
    const auto add = [&v](const auto& table) {
        for (const Default& d : table)
            v.push_back(d.action);
    };
    if (id_ == KeySetId::Logger)
        add(logger);
    else
        add(dashwell);
    return v;
}

std::optional<Action> KeySet::bind(Action a, const QString& key) {
    if (!keys_.count(a) || key.isEmpty()) return a;
    // A key that `a` already holds passes, so the same key may be given again, even in other
    // letter case.
    if (const auto holder = actionOf(key); holder && *holder != a) return holder;
    keys_[a] = key;
    return std::nullopt;
}

std::optional<Action> KeySet::reset(Action a) {
    const QString own = defaultKeyOf(a);
    // bind() refuses an empty key, so an action whose default is empty is cleared directly; no
    // clash can come of it.
    if (own.isEmpty() && keys_.count(a)) {
        keys_[a] = own;
        return std::nullopt;
    }
    return bind(a, own);
}

std::map<QString, QString> KeySet::changes() const {
    std::map<QString, QString> m;
    // This comparison does heed letter case, so "f1" in place of "F1" is remembered as a change.
    for (const auto& [action, key] : keys_)
        if (key != defaultKeyOf(action)) m[QString::fromLatin1(actionRow(action)->id)] = key;
    return m;
}

void KeySet::restore(const std::map<QString, QString>& changes) {
    // Two remembered keys may have swapped places: each is bound once the other has moved, so
    // every key is first set free, then bound where no other action holds it.
    std::map<Action, QString> wanted;
    for (const auto& [id, key] : changes)
        if (const ActionRow* r = actionRow(id); r && keys_.count(r->action) && !key.isEmpty())
            wanted[r->action] = key;
    // The changes are tried on a copy of the keys and reach keys_ only at the end. With Cq on F1
    // and Exchange on F2, a swap puts both in at once and each key has one holder, where bind()
    // one by one would refuse the first.
    std::map<Action, QString> next = keys_;
    for (const auto& [action, key] : wanted)
        next[action] = key;
    // A key held twice after the changes: each action holding it keeps its set's own key.
    // (Actions without a key hold none.)
    const auto holders = [&next](const QString& key) -> std::ptrdiff_t {
        // Counting keyless actions as zero keeps several of them from looking like a clash in the
        // last check.
        if (key.isEmpty()) return 0;
        return std::count_if(next.begin(), next.end(), [&key](const auto& e) {
            return e.second.compare(key, Qt::CaseInsensitive) == 0;
        });
    };
    // Collected before any key is put back: if two actions want the same key, both are found and
    // both fall back, while reverting inside the loop would let the second keep it.
    std::vector<Action> twice;
    for (const auto& [action, key] : wanted)
        if (holders(key) > 1) twice.push_back(action);
    for (Action a : twice)
        next[a] = keys_[a];
    // Falling back can cause a new clash. In the logger set, Cq wanting F5 meets HisCall and
    // returns to F1; if Exchange wanted F1, that key now has two holders, and the whole restore is
    // dropped.
    const bool clash =
        std::any_of(next.begin(), next.end(), [&holders](const auto& e) { return holders(e.second) > 1; });
    if (!clash) keys_ = next;
}

// The empty field is tested first, so it gives Cq even when exchangeIn is true.
EnterStep enterStep(bool callEmpty, bool exchangeIn) {
    if (callEmpty) return EnterStep::Cq;
    return exchangeIn ? EnterStep::TuAndLog : EnterStep::CallAndExchange;
}

} // namespace contest
