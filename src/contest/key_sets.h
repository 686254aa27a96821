#pragma once
// The sets of keys the operator works with: each action of the trainer and the key that runs it.
// "Dashwell" is the trainer's own keys, the ones it starts with; "Как в контест-логгере" is the
// layout most contest loggers share (F1 to F8 the messages, Insert his call and the exchange,
// "+" TU and log, Esc to stop sending, Enter that sends the message the contact needs next).
// Either set's keys can be changed; a key may run one action only. A set may hold an action
// without a key (the requests "?", "AGN", "NR?" and "CL?" in the trainer's own set, which starts
// with its own keys and no other): the operator can give it one.
//
// Keys are written as the toolkit's portable key texts ("F1", "Ctrl+Up", "Alt+W", "PgUp"), so
// that this table needs no window; the window turns them into its shortcuts.

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace contest {

enum class Action {
    Cq,              // F1: CQ
    AskCall,         // the trainer's F5: the call again (or "?" with the field empty)
    AskRepeat,       // the trainer's F10: the field's item again ("CALL?", "NR?" ...)
    Level,           // Ctrl+Up: the next level
    Hint,            // F12: the caller's call shown
    Statistics,      // F3 in the trainer's own set: the statistics window (the loggers' F3 is TU)
    Exchange,        // F2: the exchange
    Tu,              // F3: TU
    MyCall,          // F4: my call
    QsoB4,           // F6: "QSO B4"
    Query,           // F7: "?", the whole exchange again
    Agn,             // F8: "AGN", the same
    AskNumber,       // F9: "NR?", the number (or the contest's item) alone again
    AskCl,           // F11: "CL?", the station's call alone again
    HisCall,         // the loggers' F5: his call (the callsign field), keyed alone
    CallAndExchange, // Insert: his call, then the exchange
    TuAndLog,        // "+": TU, and the contact into the log
    ExchangeAgain,   // ";": the exchange
    Stop,            // Esc: the operator's sending stops at once
    EnterSends,      // Enter: CQ, his call and the exchange, or TU and log, as the contact needs
    Wipe,            // Alt+W: the fields emptied
    SpeedUp,         // PgUp: the operator's own sending 2 WPM faster
    SpeedDown,       // PgDn: 2 WPM slower
};

enum class KeySetId { Dashwell, Logger };

struct ActionRow {
    Action action;
    const char* id;      // the object name of its command, and its name in the remembered settings
    const char* caption; // as the "Клавиши…" dialog lists it (a Russian source text to translate)
};

// Every action, in the order the dialog lists them.
const std::vector<ActionRow>& actions();
const ActionRow* actionRow(Action a);
const ActionRow* actionRow(const QString& id);

// The set's name as the operator chooses it ("Dashwell", "Как в контест-логгере").
QString keySetName(KeySetId set);

class KeySet {
  public:
    explicit KeySet(KeySetId set = KeySetId::Dashwell);

    KeySetId id() const { return id_; }
    // The key of an action in this set (empty: the set has no key for it).
    QString keyOf(Action a) const;
    // The action a key runs in this set, if any.
    std::optional<Action> actionOf(const QString& key) const;
    // The actions this set has, in the order of its keys (F1 to F12, then the others).
    std::vector<Action> actionsInSet() const;

    // Gives `a` the key `key`. A key another action already has is refused: that action is
    // returned and nothing changes. An action the set does not have is refused as itself.
    std::optional<Action> bind(Action a, const QString& key);
    // The set's own key for `a` again (refused, as bind, when another action took it meanwhile;
    // an action the set gives no key at first is left without one).
    std::optional<Action> reset(Action a);
    // The key the set gives `a` at first.
    QString defaultKeyOf(Action a) const;

    // The keys that differ from the set's own, by action id, to be remembered; and given back
    // (a key that would clash, an unknown action or an empty key is left at the set's own).
    std::map<QString, QString> changes() const;
    void restore(const std::map<QString, QString>& changes);

    bool operator==(const KeySet&) const = default;

  private:
    KeySetId id_;
    std::map<Action, QString> keys_;
};

// What Enter sends in "Как в контест-логгере": CQ with the callsign field empty, his call and
// the exchange with a call typed, TU and log once the station has given its exchange for that
// call and it is copied.
enum class EnterStep { Cq, CallAndExchange, TuAndLog };
EnterStep enterStep(bool callEmpty, bool exchangeIn);

} // namespace contest
