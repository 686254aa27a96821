// The key sets: every action's key in both sets, a key refused when another action holds it, and
// the operator's keys remembered and given back.

#include "contest/key_sets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using contest::Action;
using contest::KeySet;
using contest::KeySetId;

struct Row {
    Action action;
    const char* dashwell; // "" when the set has no key for it
    const char* logger;
};

TEST(KeySets, EveryActionHasItsKeyInBothSets) {
    // clang-format off
    const Row table[] = {
        {Action::Cq, "F1", "F1"},
        {Action::AskCall, "F5", ""},
        {Action::HisCall, "", "F5"},
        {Action::AskRepeat, "F10", "F10"},
        {Action::Level, "Ctrl+Up", "Ctrl+Up"},
        {Action::Hint, "F12", "F12"},
        {Action::Statistics, "F3", ""},
        {Action::Exchange, "", "F2"},
        {Action::Tu, "", "F3"},
        {Action::MyCall, "", "F4"},
        {Action::QsoB4, "", "F6"},
        {Action::Query, "", "F7"},
        {Action::Agn, "", "F8"},
        {Action::AskNumber, "", "F9"},
        {Action::AskCl, "", "F11"},
        {Action::CallAndExchange, "", "Ins"},
        {Action::TuAndLog, "", "+"},
        {Action::ExchangeAgain, "", ";"},
        {Action::Stop, "", "Esc"},
        {Action::EnterSends, "", "Return"},
        {Action::Wipe, "", "Alt+W"},
        {Action::SpeedUp, "", "PgUp"},
        {Action::SpeedDown, "", "PgDown"},
    };
    // clang-format on
    ASSERT_EQ(std::size(table), contest::actions().size()) << "an action missing from the table";
    const KeySet dashwell(KeySetId::Dashwell), logger(KeySetId::Logger);
    for (const Row& r : table) {
        const char* id = contest::actionRow(r.action)->id;
        EXPECT_EQ(dashwell.keyOf(r.action), QString::fromLatin1(r.dashwell)) << id;
        EXPECT_EQ(logger.keyOf(r.action), QString::fromLatin1(r.logger)) << id;
        if (*r.logger) {
            EXPECT_EQ(logger.actionOf(QString::fromLatin1(r.logger)), r.action) << id;
        }
        if (*r.dashwell) {
            EXPECT_EQ(dashwell.actionOf(QString::fromLatin1(r.dashwell)), r.action) << id;
        }
    }
    // The trainer's own set is its six keys, nothing more; its four requests wait for a key.
    std::vector<Action> keyed, unkeyed;
    for (const Action a : dashwell.actionsInSet())
        (dashwell.keyOf(a).isEmpty() ? unkeyed : keyed).push_back(a);
    EXPECT_EQ(keyed, (std::vector<Action>{Action::Cq, Action::AskCall, Action::AskRepeat, Action::Level,
                                          Action::Hint, Action::Statistics}));
    EXPECT_EQ(unkeyed, (std::vector<Action>{Action::Query, Action::Agn, Action::AskNumber, Action::AskCl}));
    EXPECT_EQ(dashwell.actionOf(QString()), std::nullopt);
    // Every action of the loggers' set has a key, and the set is every action with one (its
    // F5 replaces the trainer's, F3 the statistics window's).
    for (const Action a : logger.actionsInSet())
        EXPECT_FALSE(logger.keyOf(a).isEmpty()) << contest::actionRow(a)->id;
    EXPECT_EQ(logger.actionsInSet().size(), contest::actions().size() - 2);
    EXPECT_TRUE(dashwell.changes().empty());
    EXPECT_TRUE(logger.changes().empty());
    // Every action has an id of its own (its command's object name).
    std::set<std::string> ids;
    for (const auto& row : contest::actions())
        ids.insert(row.id);
    EXPECT_EQ(ids.size(), contest::actions().size());
}

TEST(KeySets, AKeyAnotherActionHoldsIsRefusedNamingThatAction) {
    KeySet set(KeySetId::Logger);
    EXPECT_EQ(set.bind(Action::Wipe, QStringLiteral("F1")), Action::Cq);
    EXPECT_EQ(set.bind(Action::Wipe, QStringLiteral("ins")), Action::CallAndExchange) << "letter case";
    EXPECT_EQ(set.keyOf(Action::Wipe), QStringLiteral("Alt+W"));
    EXPECT_EQ(set, KeySet(KeySetId::Logger));
    // A free key is taken; the action's own key again is no clash.
    EXPECT_EQ(set.bind(Action::Wipe, QStringLiteral("Alt+Q")), std::nullopt);
    EXPECT_EQ(set.actionOf(QStringLiteral("Alt+Q")), Action::Wipe);
    EXPECT_EQ(set.actionOf(QStringLiteral("Alt+W")), std::nullopt);
    EXPECT_EQ(set.bind(Action::Wipe, QStringLiteral("Alt+Q")), std::nullopt);
    // The set's own key back; refused when another action has taken it meanwhile.
    EXPECT_EQ(set.bind(Action::Cq, QStringLiteral("Alt+W")), std::nullopt);
    EXPECT_EQ(set.reset(Action::Wipe), Action::Cq);
    EXPECT_EQ(set.reset(Action::Cq), std::nullopt);
    EXPECT_EQ(set.reset(Action::Wipe), std::nullopt);
    EXPECT_EQ(set, KeySet(KeySetId::Logger));
    // An action the set does not have takes no key.
    KeySet own(KeySetId::Dashwell);
    EXPECT_EQ(own.bind(Action::Wipe, QStringLiteral("Alt+W")), Action::Wipe);
    EXPECT_EQ(own.actionOf(QStringLiteral("Alt+W")), std::nullopt);
}

TEST(KeySets, TheOperatorsKeysAreGivenBackAsTheyWereOrNotAtAll) {
    KeySet set(KeySetId::Logger);
    // F1 and F5 swapped, through a free key as the dialog must do it.
    ASSERT_EQ(set.bind(Action::Cq, QStringLiteral("Shift+F9")), std::nullopt);
    ASSERT_EQ(set.bind(Action::HisCall, QStringLiteral("F1")), std::nullopt);
    ASSERT_EQ(set.bind(Action::Cq, QStringLiteral("F5")), std::nullopt);
    const auto kept = set.changes();
    EXPECT_EQ(kept.size(), 2u);
    KeySet again(KeySetId::Logger);
    again.restore(kept);
    EXPECT_EQ(again, set);
    EXPECT_EQ(again.keyOf(Action::Cq), QStringLiteral("F5"));
    // What no operator could have made is not taken: two actions on one key, an unknown action,
    // an empty key; the rest of such a record is taken as it can be.
    KeySet odd(KeySetId::Logger);
    odd.restore({{QStringLiteral("keyWipe"), QStringLiteral("F1")}});
    EXPECT_EQ(odd, KeySet(KeySetId::Logger));
    odd.restore(
        {{QStringLiteral("keyNoSuch"), QStringLiteral("F9")}, {QStringLiteral("keyWipe"), QString()}});
    EXPECT_EQ(odd, KeySet(KeySetId::Logger));
    odd.restore({{QStringLiteral("keyWipe"), QStringLiteral("Shift+F9")},
                 {QStringLiteral("keyTuAndLog"), QStringLiteral("Shift+F9")}});
    EXPECT_EQ(odd, KeySet(KeySetId::Logger));
}

// A request of the trainer's own set that starts without a key takes one, keeps it across a
// restart, and "По умолчанию" leaves it without one again.
TEST(KeySets, ARequestWithoutAKeyTakesOneAndGivesItBack) {
    KeySet set(KeySetId::Dashwell);
    EXPECT_EQ(set.bind(Action::AskCl, QStringLiteral("F5")), Action::AskCall);
    EXPECT_EQ(set.bind(Action::AskCl, QStringLiteral("F11")), std::nullopt);
    EXPECT_EQ(set.bind(Action::Query, QStringLiteral("F7")), std::nullopt);
    EXPECT_EQ(set.actionOf(QStringLiteral("F11")), Action::AskCl);
    const auto kept = set.changes();
    EXPECT_EQ(kept, (std::map<QString, QString>{{QStringLiteral("keyAskCl"), QStringLiteral("F11")},
                                                {QStringLiteral("keyQuery"), QStringLiteral("F7")}}));
    KeySet again(KeySetId::Dashwell);
    again.restore(kept);
    EXPECT_EQ(again, set);
    EXPECT_EQ(again.reset(Action::AskCl), std::nullopt);
    EXPECT_EQ(again.keyOf(Action::AskCl), QString());
    EXPECT_EQ(again.actionOf(QStringLiteral("F11")), std::nullopt);
    EXPECT_EQ(again.reset(Action::Query), std::nullopt);
    EXPECT_EQ(again, KeySet(KeySetId::Dashwell));
}

TEST(KeySets, EnterSendsWhatTheContactNeedsNext) {
    using contest::EnterStep;
    EXPECT_EQ(contest::enterStep(true, false), EnterStep::Cq);
    EXPECT_EQ(contest::enterStep(true, true), EnterStep::Cq);
    EXPECT_EQ(contest::enterStep(false, false), EnterStep::CallAndExchange);
    EXPECT_EQ(contest::enterStep(false, true), EnterStep::TuAndLog);
}

} // namespace
