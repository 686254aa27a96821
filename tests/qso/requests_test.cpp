// The requests of one thing again, as the stations on the air answer them: "CL?" brings back the
// call alone, "NR?" the number alone (or the contest's item, asked with its own request), "?" and
// "AGN" the whole exchange; before a station has given its exchange it gives its call again to
// all but "CL?". Each counts as a repeat asked, as the trainer's F5 and F10 do. And the loggers'
// F5, his call alone, answered as any call sent.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

enum class Request { Cl, Number, Query, Agn };

void ask(mainForm& f, Request r) {
    switch (r) {
    case Request::Cl:
        f.askCl();
        break;
    case Request::Number:
        f.askNumber();
        break;
    case Request::Query:
        f.askAgain(QStringLiteral("?"));
        break;
    case Request::Agn:
        f.askAgain(QStringLiteral("AGN"));
        break;
    }
}

struct RequestCase {
    Request request;
    int mode;
    const char* record; // nullptr: the mode's standard station
    bool given;         // the call has been sent right and the station has given its exchange
    const char* sent;
    QStringList answered; // {call}: its call, {N}: its item 1 in digits, {given}: its exchange as given
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << "request " << static_cast<int>(c.request) << " mode " << c.mode << (c.record ? " " : "")
        << (c.record ? c.record : "") << (c.given ? " given" : " not given");
}

const RequestCase requestCases[] = {
    {Request::Cl, 1, nullptr, false, "CL?", {"{call}"}},
    {Request::Cl, 2, nullptr, true, "CL?", {"{call}"}},
    {Request::Cl, 8, nullptr, true, "CL?", {"{call}"}},
    {Request::Number, 1, nullptr, true, "NR?", {"5NN"}}, // the warm-up has the report alone
    {Request::Number, 1, nullptr, false, "NR?", {"{call}"}},
    {Request::Number, 2, nullptr, true, "NR?", {"{N}"}}, // in digits, as F10's repeat
    {Request::Number, 2, nullptr, false, "NR?", {"{call}"}},
    {Request::Number, 3, "F5ABC", true, "NR?", {"{N}"}},
    {Request::Number, 3, nullptr, true, "NR?", {"MO"}},
    {Request::Number, 4, nullptr, true, "NR?", {"MO12"}},
    {Request::Number, 5, nullptr, true, "NR?", {"{N}"}}, // the number, not the coordinates
    {Request::Number, 6, nullptr, true, "NR?", {"{N}"}},
    {Request::Number, 7, nullptr, true, "QTH?", {"KN97AB"}}, // no number: the contest's item
    {Request::Number, 8, nullptr, true, "NR?", {"1234"}},    // the member number, not the name
    {Request::Query, 2, nullptr, true, "?", {"{given}"}},
    {Request::Query, 5, nullptr, true, "?", {"{given}"}}, // both parts
    {Request::Query, 2, nullptr, false, "?", {"{call}"}},
    {Request::Agn, 8, nullptr, true, "AGN", {"{given}"}},
    {Request::Agn, 1, nullptr, true, "AGN", {"{given}"}},
    {Request::Agn, 1, nullptr, false, "AGN", {"{call}"}},
};

class Requests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Requests, TheStationAnswersWhatWasAskedAndTheRepeatCounts) {
    const RequestCase& c = GetParam();
    ContactRig r(c.mode, c.record ? QByteArray(c.record) + "\n" : standardRecord(c.mode));
    const QString call = r.callStation();
    QStringList given;
    if (c.given) {
        const std::size_t work = r.plays().size();
        r.setText(Focus::Call, call);
        r.f()._Enter(1);
        r.settle();
        given = r.texts(Side::Station, work);
        ASSERT_FALSE(given.isEmpty());
        const auto lock = r.f().lockForTests();
        ASSERT_TRUE(r.f().logRecord.qsoErr);
    }
    const std::size_t from = r.plays().size();
    ask(r.f(), c.request);
    r.settle();

    QStringList answered;
    for (const QString& t : c.answered) {
        if (t == QLatin1String("{given}"))
            answered << given;
        else
            answered << QString(t)
                            .replace(QStringLiteral("{call}"), call)
                            .replace(QStringLiteral("{N}"), r.number());
    }
    r.expectSent(Side::Operator, from, {said({QString::fromLatin1(c.sent)}, r.operatorVoice())});
    EXPECT_EQ(r.texts(Side::Station, from), answered);
    const auto lock = r.f().lockForTests();
    EXPECT_EQ(r.f().logRecord.repeatsAsked, 1);
    EXPECT_EQ(r.f().logRecord.repeatsAskedOf, call);
}

INSTANTIATE_TEST_SUITE_P(Table, Requests, ::testing::ValuesIn(requestCases));

// Before the first CQ nobody is there to ask: nothing is sent, nothing counted.
TEST(RequestsWithoutStation, SendNothing) {
    for (const Request q : {Request::Cl, Request::Number, Request::Query, Request::Agn}) {
        ContactRig r(2);
        ask(r.f(), q);
        r.settle();
        EXPECT_TRUE(r.plays().empty()) << static_cast<int>(q);
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().logRecord.repeatsAsked, 0);
    }
}

// The requests of a contact reach its record, as F5 and F10 do.
TEST(RequestsCounted, InTheLoggedContact) {
    ContactRig r(2);
    const QString call = r.callStation();
    r.f().askCl();
    r.settle();
    r.workCall(1, 1);
    r.settle();
    r.f().askNumber();
    r.f().askAgain(QStringLiteral("AGN"));
    r.f()._F10(); // in the number field: "NR?" the trainer's way
    r.settle();
    r.setText(Focus::Box3, r.number());
    r.f()._Enter(3);
    r.settle();
    const auto lock = r.f().lockForTests();
    ASSERT_EQ(r.f().logRecord.contacts.size(), 1u);
    EXPECT_EQ(r.f().logRecord.contacts[0].callSent, call);
    EXPECT_EQ(r.f().logRecord.contacts[0].repeats, 4);
}

// The loggers' F5: the callsign field keyed alone, and the station answers it as any call sent to
// it: its exchange to its own call, "DE" and its call to another; the operator's exchange never
// follows (the loggers' F2 sends it).
TEST(HisCall, IsKeyedAloneAndAnsweredAsACall) {
    for (const bool right : {true, false}) {
        ContactRig r(2);
        r.f().chooseKeySet(contest::KeySet(contest::KeySetId::Logger));
        const QString call = r.callStation();
        const QString copy = right ? call : call.left(2) + (call[2] == 'X' ? "Y" : "X") + call.mid(3);
        r.setText(Focus::Call, copy);
        const std::size_t from = r.plays().size();
        r.f().sendHisCall();
        ASSERT_TRUE(r.waitPlays(from + copy.size() + 1));
        r.settle();
        r.expectSent(Side::Operator, from, {keyed(copy, r.operatorVoice())});
        QString cut = r.number();
        cut.replace('0', 'T').replace('9', 'N');
        EXPECT_EQ(r.texts(Side::Station, from),
                  QStringList{right ? QStringLiteral("R 5NN ") + cut : QStringLiteral("DE ") + call});
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().logRecord.callErr, right);
        EXPECT_EQ(r.f().logRecord.qsoErr, right);
        EXPECT_EQ(r.f().ownSending.txCall, copy);
        EXPECT_EQ(r.f().logRecord.repeatsAsked, 0) << "a call sent is no repeat asked";
    }
    // An empty callsign field sends nothing.
    ContactRig r(2);
    r.f().chooseKeySet(contest::KeySet(contest::KeySetId::Logger));
    r.callStation();
    const std::size_t from = r.plays().size();
    r.f().sendHisCall();
    r.settle();
    EXPECT_EQ(r.plays().size(), from);
}

} // namespace
