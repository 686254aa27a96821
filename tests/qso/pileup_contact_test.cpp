// Pile-ups in the trainer, heard through the recording player and read back with the Morse
// decoder: a CQ brings several callers, each at its own pitch and moment; the operator's call
// picks out who answers (the exact call is worked to its log row, a "?" partial brings the
// callers it fits again, a near miss brings "DE <call>"); the pile calls again after each
// closing, and callers give up after their patience, those a partial call fits as well.

#include "contact_rig.h"

#include "band/conditions.h"
#include "pileup/call_match.h"
#include "support/morse_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

using contest::Focus;
using namespace qso_test;

namespace {

constexpr int rate = 8000;

// Calls that a partial "UA3?" fits (three of them), a few near-misses apart, and others.
const QByteArray pileBook = "UA3ABC\nUA3KWZ\nUA3QQ\nDL1XYZ\nJA7QRS\nK9ZZZ\nOH2BH\nG4PQR\nSP5MNO\n"
                            "EA8TT\nVE3LM\nZS6WX\nI2FGH\nF6JKL\nHB9RS\nOK1DE\nYL2UV\nLY4GH\n";

int pitchOf(const Play& p) {
    long crossings = 0, tone = 0;
    int last = 0;
    for (std::int16_t s : p.samples) {
        if (s == 0) continue;
        ++tone;
        if (last != 0 && (s > 0) != (last > 0)) ++crossings;
        last = s;
    }
    return tone ? static_cast<int>(crossings / 2.0 * rate / static_cast<double>(tone) + 0.5) : 0;
}

std::int64_t samplesAt(audio::StreamTime t) {
    return t.count() * rate / 1'000'000;
}

// Where a play's first tone sample lies on the stream, and where its last tone ends (the
// sample after it), in samples; the silence a sound opens or closes with is not counted.
std::int64_t firstTone(const Play& p) {
    const auto tone = std::find_if(p.samples.begin(), p.samples.end(), [](std::int16_t v) { return v != 0; });
    return samplesAt(p.streamStart) + (tone - p.samples.begin());
}
std::int64_t lastToneEnd(const Play& p) {
    const auto tone =
        std::find_if(p.samples.rbegin(), p.samples.rend(), [](std::int16_t v) { return v != 0; });
    return samplesAt(p.streamStart) + static_cast<std::int64_t>(p.samples.size()) -
           (tone - p.samples.rbegin());
}

// What one caller's call says: the call once, or twice with a blank between.
QString callOf(const QString& heard) {
    const QStringList words = heard.split(u' ', Qt::SkipEmptyParts);
    return words.value(0);
}

struct PileRig : ContactRig {
    explicit PileRig(int activity = 3, std::uint32_t seed = 7) : ContactRig(1, pileBook, 0.03, seed) {
        f().setPileUp(true, activity);
    }

    // The callers' calls placed on the stream from play `from` on, in the order of their starts.
    std::vector<Play> pilePlays(std::size_t from = 0) const {
        std::vector<Play> out;
        const auto all = player.plays();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].scheduled) out.push_back(all[i]);
        std::sort(out.begin(), out.end(),
                  [](const Play& a, const Play& b) { return a.streamStart < b.streamStart; });
        return out;
    }
    QStringList pileCalls(std::size_t from = 0) const {
        QStringList out;
        for (const Play& p : pilePlays(from))
            out << callOf(support::decodeMorse(p.samples, p.sampleRate));
        return out;
    }
    std::vector<QString> waiting() {
        const auto lock = f().lockForTests();
        std::vector<QString> out;
        for (const pileup::Caller& c : f().pile.pool.waiting())
            out.push_back(c.station.call);
        return out;
    }
    // The operator's CQ, and the pile's answer to it.
    std::size_t cq() {
        const std::size_t before = player.plays().size();
        f().CQ();
        settle();
        return before;
    }
    // The operator's call typed and sent with Enter.
    std::size_t send(const QString& copy) {
        const std::size_t before = player.plays().size();
        setText(Focus::Call, copy);
        f()._Enter(1);
        settle();
        return before;
    }
    // The closing with nobody worked ("NIL "), after which the pile calls again.
    std::size_t nil() {
        const std::size_t before = player.plays().size();
        f().end_Enter();
        f().endQSO();
        settle();
        return before;
    }
};

// The first seed whose CQ (at the activity) brings a pile the test needs; each is a fixed session.
std::unique_ptr<PileRig> pileWhere(int activity,
                                   const std::function<bool(const std::vector<QString>&)>& wanted,
                                   std::size_t* cqAt = nullptr,
                                   const std::function<void(mainForm&)>& setUp = {}) {
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        auto r = std::make_unique<PileRig>(activity, seed);
        if (setUp) setUp(r->f());
        const std::size_t from = r->cq();
        if (!wanted(r->waiting())) continue;
        if (cqAt) *cqAt = from;
        return r;
    }
    return nullptr;
}

bool several(const std::vector<QString>& pile) {
    return pile.size() >= 3;
}

bool someUa3(const std::vector<QString>& pile) {
    const auto n =
        std::count_if(pile.begin(), pile.end(), [](const QString& c) { return c.startsWith("UA3"); });
    return n > 0 && n < static_cast<long>(pile.size());
}

TEST(PileUpContact, ACqBringsSeveralCallersAtTheirOwnPitchesAndMoments) {
    std::size_t from = 0;
    const auto rig = pileWhere(3, several, &from);
    ASSERT_TRUE(rig);
    PileRig& r = *rig;
    const std::vector<Play> calls = r.pilePlays(from);
    const std::vector<QString> pile = r.waiting();
    ASSERT_EQ(calls.size(), pile.size());

    // The CQ is the operator's one sound before them; the callers start 100 to 800 ms after its
    // last tone (the first sample of a call is the foot of its first edge).
    const auto all = r.plays();
    const Play& cq = all[from];
    EXPECT_EQ(sideOf(cq), Side::Operator);
    std::set<QString> heard;
    std::vector<int> pitches;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Play& p = calls[i];
        EXPECT_TRUE(p.received) << "a caller is heard through the receiver";
        const std::int64_t after = firstTone(p) - lastToneEnd(cq);
        EXPECT_GE(after, 100 * rate / 1000);
        EXPECT_LE(after, 800 * rate / 1000 + 2);
        if (i > 0) {
            EXPECT_GE(samplesAt(p.streamStart - calls[i - 1].streamStart), 60 * rate / 1000 - 1);
        }
        heard.insert(callOf(support::decodeMorse(p.samples, p.sampleRate)));
        pitches.push_back(pitchOf(p));
    }
    EXPECT_EQ(heard, std::set<QString>(pile.begin(), pile.end())) << "every caller heard, each call once";
    std::sort(pitches.begin(), pitches.end());
    for (std::size_t i = 1; i < pitches.size(); ++i)
        EXPECT_GE(pitches[i] - pitches[i - 1], 30 - 3) << "callers at pitches an ear tells apart";
    EXPECT_TRUE(r.workedCall().isNull()) << "nobody is worked before the operator calls one";
}

// The callers' moments count from the last tone of the operator's sound before them, whatever
// silence that sound closes with ("WSEM " ends in a blank, "NIL " too): over many CQs and
// closings, read from the stream, they fill the stagger window from its start, and after a
// closing the tail-enders come in right after the last tone.
TEST(PileUpContact, CallersCountTheirMomentsFromTheOperatorsLastTone) {
    for (const bool afterClosing : {false, true}) {
        SCOPED_TRACE(afterClosing ? "after NIL" : "after CQ");
        PileRig r(2, 3);
        std::vector<double> afterMs;
        for (int k = 0; k < 20; ++k) {
            std::size_t from = 0;
            if (afterClosing && !r.waiting().empty()) {
                from = r.nil();
            } else {
                // A fresh pile each time, so that the window never fills.
                r.f().setPileUp(false, 2);
                r.f().setPileUp(true, 2);
                from = r.cq();
            }
            const auto all = r.plays();
            const Play* op = nullptr;
            for (std::size_t i = from; i < all.size(); ++i)
                if (!all[i].scheduled && sideOf(all[i]) == Side::Operator) op = &all[i];
            ASSERT_NE(op, nullptr);
            const std::vector<Play> calls = r.pilePlays(from);
            for (const Play& p : calls) {
                const double ms = 1000.0 * double(firstTone(p) - lastToneEnd(*op)) / rate;
                EXPECT_GE(ms, afterClosing ? 0.0 : 100.0);
                // Past the window only when it was full: 700 ms hold five starts 60 ms apart.
                if (calls.size() <= 5) {
                    EXPECT_LE(ms, 800.25);
                }
                afterMs.push_back(ms);
            }
        }
        ASSERT_GE(afterMs.size(), 30u);
        const auto [early, late] = std::minmax_element(afterMs.begin(), afterMs.end());
        // Counted from the end of the sound, the earliest would come a blank and the closing gaps
        // later: 320 ms or more at the operator's 40 ms dot. A late worker moves a start that
        // has passed to the present, so the bounds leave room for a loaded machine.
        EXPECT_LT(*early, afterClosing ? 250.0 : 300.0) << "the first moments of the window stay empty";
        EXPECT_GT(*late, 700.0);
    }
}

// No click where a caller starts or ends: each call begins and ends in silence, and every
// element of it rises and dies away over its edge instead of starting or stopping at full swing
// (the mixer adds the callers' samples exactly, so what holds for each holds for their sum).
TEST(PileUpContact, EveryCallerRisesFromSilenceAndDiesBackIntoIt) {
    std::size_t from = 0;
    const auto rig = pileWhere(3, several, &from);
    ASSERT_TRUE(rig);
    const std::vector<Play> calls = rig->pilePlays(from);
    ASSERT_GE(calls.size(), 2u);
    constexpr std::size_t edge = 4; // half a millisecond: a bare tone is near its peak by then
    for (const Play& p : calls) {
        ASSERT_FALSE(p.samples.empty());
        EXPECT_EQ(p.samples.front(), 0);
        EXPECT_EQ(p.samples.back(), 0);
        // The elements: runs of sound parted by at least a millisecond of silence.
        std::size_t i = 0, elements = 0;
        while (i < p.samples.size()) {
            while (i < p.samples.size() && p.samples[i] == 0)
                ++i;
            if (i == p.samples.size()) break;
            const std::size_t begin = i;
            std::size_t end = i, zeros = 0;
            for (; i < p.samples.size() && zeros < 8; ++i) {
                zeros = p.samples[i] == 0 ? zeros + 1 : 0;
                if (p.samples[i] != 0) end = i + 1;
            }
            if (end - begin < 8 * edge) continue; // too short to have a swing of its own
            ++elements;
            int peak = 0, head = 0, tail = 0;
            for (std::size_t k = begin; k < end; ++k)
                peak = std::max(peak, std::abs(int{p.samples[k]}));
            for (std::size_t k = 0; k < edge; ++k) {
                head = std::max(head, std::abs(int{p.samples[begin + k]}));
                tail = std::max(tail, std::abs(int{p.samples[end - 1 - k]}));
            }
            EXPECT_LT(head, peak * 8 / 10) << "an element starting at full swing, sample " << begin;
            EXPECT_LT(tail, peak * 8 / 10) << "an element stopping at full swing, sample " << end;
        }
        EXPECT_GT(elements, 3u) << "a whole call was looked at";
    }
}

TEST(PileUpContact, TheExactCallIsWorkedToItsLogRowWhileTheOthersKeepQuiet) {
    const auto rig = pileWhere(3, several);
    ASSERT_TRUE(rig);
    PileRig& r = *rig;
    const std::vector<QString> pile = r.waiting();
    const QString call = pile.back();
    int pitch = 0;
    {
        const auto lock = r.f().lockForTests();
        pitch = r.f().pile.pool.waiting().back().station.pitchHz;
    }

    const std::size_t from = r.send(call);
    EXPECT_EQ(r.workedCall(), call) << "the caller called is the station being worked";
    EXPECT_TRUE(r.pilePlays(from).empty()) << "the other callers keep quiet";
    // The operator's call and exchange, the station's exchange at the caller's pitch.
    EXPECT_EQ(r.texts(Side::Operator, from), (QStringList{call, "5NN"}));
    const QStringList station = r.texts(Side::Station, from);
    ASSERT_EQ(station.size(), 1);
    EXPECT_EQ(station[0], "R 5NN");
    const auto all = r.plays();
    EXPECT_NEAR(pitchOf(all.back()), pitch, 3);

    const std::size_t closing = r.player.plays().size();
    r.f().textBoxCall_Focus();
    r.f().end_Enter();
    r.f().endQSO();
    r.settle();
    {
        const auto lock = r.f().lockForTests();
        ASSERT_EQ(r.f().listView.rows.size(), 1u);
        EXPECT_EQ(r.f().listView.rows[0].cells.value(2), call);
        EXPECT_FALSE(r.f().pile.pool.working());
        for (const pileup::Caller& c : r.f().pile.pool.waiting())
            EXPECT_NE(c.station.call, call) << "a worked caller leaves the pile";
    }
    EXPECT_EQ(r.texts(Side::Operator, closing).value(0), "TU");
    // After the TU the waiting ones call again.
    const QStringList again = r.pileCalls(closing);
    for (const QString& c : pile)
        if (c != call) {
            EXPECT_TRUE(again.contains(c)) << c.toStdString() << " calls again after the TU";
        }
}

// Sends a copy until the pile holds callers it fits as the test needs; the seed decides.
TEST(PileUpContact, APartialCallBringsTheCallersItFitsAgainAndOnlyThem) {
    for (const bool byF5 : {false, true}) {
        SCOPED_TRACE(byF5 ? "F5" : "Enter");
        const auto rig = pileWhere(4, someUa3);
        ASSERT_TRUE(rig);
        PileRig& r = *rig;
        std::vector<QString> pile = r.waiting();
        std::vector<QString> fits;
        for (const QString& c : pile)
            if (c.startsWith("UA3")) fits.push_back(c);

        std::size_t from = 0;
        if (byF5) {
            from = r.player.plays().size();
            r.setText(Focus::Call, "UA3?");
            r.f()._F5();
            r.settle();
        } else {
            from = r.send("UA3?");
        }
        EXPECT_EQ(r.texts(Side::Operator, from).value(0), "UA3?") << "\"?\" keyed as ..--..";
        EXPECT_TRUE(r.workedCall().isNull());
        QStringList again = r.pileCalls(from);
        again.sort();
        QStringList want(fits.begin(), fits.end());
        want.sort();
        EXPECT_EQ(again, want);
    }
}

TEST(PileUpContact, ANearMissBringsDeAndTheCallFromTheOneItMeets) {
    PileRig r(3);
    r.cq();
    const std::vector<QString> pile = r.waiting();
    ASSERT_FALSE(pile.empty());
    // One character wrong in the first caller's call, meeting it alone closely.
    QString copy = pile.front();
    copy[copy.size() - 1] = copy.back() == u'Q' ? u'X' : u'Q';
    ASSERT_EQ(pileup::onlyClose(pileup::rankMatches(copy, pile)), std::optional<int>(0));

    const std::size_t from = r.send(copy);
    EXPECT_EQ(r.workedCall(), pile.front());
    EXPECT_EQ(r.texts(Side::Station, from), QStringList{"DE " + pile.front()});
    EXPECT_TRUE(r.pilePlays(from).empty());

    // The corrected call: the contact goes on as with one station.
    const std::size_t fixed = r.send(pile.front());
    EXPECT_EQ(r.texts(Side::Station, fixed), QStringList{"R 5NN"});
}

TEST(PileUpContact, CallersCallAgainAfterEachClosingAndLeaveAfterTheirPatience) {
    PileRig r(2, 5);
    const std::size_t first = r.cq();
    const std::vector<QString> original = r.waiting();
    ASSERT_FALSE(original.empty());
    std::map<QString, int> heard;
    for (const QString& c : r.pileCalls(first))
        ++heard[c];
    // Each closing: the ones still waiting call again; none calls more often than its patience.
    for (int round = 0; round < pileup::CallerPool::patienceMax; ++round) {
        const std::vector<QString> before = r.waiting();
        const QStringList calls = r.pileCalls(r.nil());
        for (const QString& c : calls)
            ++heard[c];
        for (const QString& c : before) {
            const std::vector<QString> now = r.waiting();
            const bool stays = std::find(now.begin(), now.end(), c) != now.end();
            EXPECT_EQ(calls.contains(c), stays) << c.toStdString() << ": a caller still waiting calls";
        }
    }
    const std::vector<QString> left = r.waiting();
    int gaveUp = 0;
    for (const QString& c : original) {
        EXPECT_LE(heard[c], pileup::CallerPool::patienceMax);
        EXPECT_GE(heard[c], pileup::CallerPool::patienceMin);
        if (std::find(left.begin(), left.end(), c) == left.end()) ++gaveUp;
    }
    EXPECT_EQ(gaveUp, static_cast<int>(original.size()))
        << "after six rounds the first callers have all left";
    const auto lock = r.f().lockForTests();
    EXPECT_GE(r.f().pile.gaveUp, gaveUp);
}

// The operator sends one partial again and again: the callers it fits call each time until
// their patience runs out and then give up, as those it does not fit do in the rounds.
TEST(PileUpContact, CallersAPartialFitsGiveUpAfterTheirPatienceToo) {
    for (const char* sent : {"UA3?", "?"}) {
        SCOPED_TRACE(sent);
        const QString copy = QString::fromLatin1(sent);
        std::size_t from = 0;
        const auto rig = pileWhere(4, someUa3, &from);
        ASSERT_TRUE(rig);
        PileRig& r = *rig;
        std::map<QString, int> patience, heard;
        {
            const auto lock = r.f().lockForTests();
            for (const pileup::Caller& c : r.f().pile.pool.waiting())
                patience[c.station.call] = c.patience;
        }
        for (const QString& c : r.pileCalls(from))
            ++heard[c];
        for (int send = 0; send < pileup::CallerPool::patienceMax; ++send)
            for (const QString& c : r.pileCalls(r.send(copy)))
                ++heard[c];
        EXPECT_TRUE(r.workedCall().isNull()) << "nobody was called exactly";
        const std::vector<QString> left = r.waiting();
        for (const auto& [call, p] : patience) {
            EXPECT_LE(heard[call], p) << call.toStdString() << " called beyond its patience";
            if (copy == "?" || call.startsWith("UA3")) {
                EXPECT_EQ(heard[call], p) << call.toStdString();
                EXPECT_EQ(std::count(left.begin(), left.end(), call), 0) << call.toStdString() << " gave up";
            }
        }
        const auto lock = r.f().lockForTests();
        EXPECT_GT(r.f().pile.gaveUp, 0);
    }
}

// The caller worked has confirmed its call; the operator retypes the field as "U", sends it and
// closes before it has gone out. The closing empties the field, so that call ends before its
// first character, and the reply to it takes the confirmation back while the closing's " TU"
// sounds: the contact is logged, and its copy is the call the station confirmed, not the empty
// call sent after it.
TEST(PileUpContact, AContactClosedWhileALaterCallGoesOutKeepsTheCallConfirmed) {
    KeptHistory history;
    const auto rig = pileWhere(3, several, nullptr, [&](mainForm& f) { f.ports.history = &history; });
    ASSERT_TRUE(rig);
    PileRig& r = *rig;
    const QString call = r.waiting().front();
    r.send(call);
    {
        const auto lock = r.f().lockForTests();
        ASSERT_TRUE(r.f().logRecord.qsoErr) << "the caller worked confirmed its call";
    }
    // The "U" waits at the door until the closing has begun.
    r.gate.hold();
    r.setText(Focus::Call, "U");
    r.f().startTxWorker();
    ASSERT_TRUE(r.gate.waitHeld(1));
    // " TU" waits until the reply to that call has taken the confirmation back.
    r.gate.holdWindowUntil([&] {
        r.gate.release();
        const auto lock = r.f().lockForTests();
        return !r.f().logRecord.qsoErr && r.f().ownSending.txCall == "";
    });
    r.f()._Enter(1);
    r.gate.holdWindowUntil({});
    r.settle();
    ASSERT_EQ(history.told.size(), 1u);
    EXPECT_EQ(history.told[0].callSent, call);
    EXPECT_EQ(history.told[0].callCopied, call);
    const auto lock = r.f().lockForTests();
    ASSERT_EQ(r.f().logRecord.contacts.size(), 1u);
    EXPECT_EQ(r.f().logRecord.contacts[0].callCopied, call);
}

TEST(PileUpContact, TheCallsignFieldTakesTheQuestionMarkOnlyWithPileUps) {
    ContactRig r(1);
    bool handled = false;
    r.f().textBoxCall_KeyPress(QChar('?'), handled);
    EXPECT_TRUE(handled) << "discarded with pile-ups off";
    r.f().setPileUp(true, 3);
    handled = true;
    r.f().textBoxCall_KeyPress(QChar('?'), handled);
    EXPECT_FALSE(handled);
    handled = true;
    r.f().textBoxCall_KeyPress(QChar('a'), handled);
    EXPECT_FALSE(handled);
    r.f().setPileUp(false, 3);
    r.f().textBoxCall_KeyPress(QChar('?'), handled);
    EXPECT_TRUE(handled);
}

// Turned on and off again before a CQ, the trainer sounds as if never touched: one station,
// the same draws, the same sounds.
TEST(PileUpContact, OffAgainTheTrainerSoundsAsBefore) {
    auto session = [](bool touched) {
        ContactRig r(1, pileBook);
        if (touched) {
            r.f().setPileUp(true, 5);
            r.f().setPileUp(false, 5);
        }
        const QString call = r.callStation();
        r.workCall(1, 1);
        r.settle();
        std::vector<std::vector<std::int16_t>> sounds;
        for (const Play& p : r.plays()) {
            EXPECT_FALSE(p.scheduled);
            sounds.push_back(p.samples);
        }
        return std::make_pair(call, sounds);
    };
    const auto before = session(false);
    const auto after = session(true);
    EXPECT_EQ(before.first, after.first);
    EXPECT_TRUE(before.second == after.second);
}

} // namespace

namespace {

TEST(PileUpContact, NobodyCallsOnceATimedRunIsOver) {
    PileRig r(3);
    r.cq();
    ASSERT_FALSE(r.waiting().empty());
    {
        const auto lock = r.f().lockForTests();
        r.f().run.over = true;
    }
    EXPECT_TRUE(r.pilePlays(r.nil()).empty());
    EXPECT_TRUE(r.waiting().empty());
    EXPECT_TRUE(r.pilePlays(r.cq()).empty());
}

} // namespace

namespace {

// Under band conditions each caller comes over its own path at its own gain, and the one worked
// keeps its path and gain for the whole contact.
TEST(PileUpContact, EachCallerIsReceivedOverItsOwnPathAndKeepsItWhenWorked) {
    band::Conditions c;
    c.snrOn = true;
    c.snrMinDb = c.snrMaxDb = 35.0; // louder than 16 bits hold: a gain above 1
    c.qsbShare = 1.0;
    std::size_t from = 0;
    const auto rig = pileWhere(3, several, &from, [&](mainForm& f) { f.setConditions(c); });
    ASSERT_TRUE(rig);
    PileRig& r = *rig;
    const std::vector<Play> calls = r.pilePlays(from);
    ASSERT_GE(calls.size(), 2u);
    std::map<QString, const band::Fading*> pathOf;
    std::set<const band::Fading*> paths;
    for (const Play& p : calls) {
        ASSERT_TRUE(p.received);
        ASSERT_NE(p.reception.path, nullptr);
        EXPECT_GT(p.reception.gain, 1.0f);
        pathOf[callOf(support::decodeMorse(p.samples, p.sampleRate))] = p.reception.path.get();
        paths.insert(p.reception.path.get());
    }
    EXPECT_EQ(paths.size(), pathOf.size()) << "one path per caller";

    // The caller first heard, worked: its reply over the path its calls came over.
    const QString call = callOf(support::decodeMorse(calls.front().samples, calls.front().sampleRate));
    const std::size_t worked = r.send(call);
    const auto all = r.plays();
    int replies = 0;
    for (std::size_t i = worked; i < all.size(); ++i) {
        if (sideOf(all[i]) != Side::Station) continue;
        ++replies;
        EXPECT_EQ(all[i].reception.path.get(), pathOf[call]);
        EXPECT_GT(all[i].reception.gain, 1.0f);
    }
    EXPECT_EQ(replies, 1);
}

} // namespace

namespace {

// Every contest: the caller called exactly becomes the station being worked with its own
// exchange, and answers with it.
TEST(PileUpContact, EveryModeWorksTheCallerCalledWithItsOwnExchange) {
    const char* const books[] = {
        "UA3ABC\nRA9XYZ\nR7AA\nUA1FM\n",
        "DL1XYZ\nK1ABC\nJA1AA\nOH2BH\n",
        "UA9CDE;MO\nF5ABC\nRA1AB;SP\nDL2ZZ\n",
        "RA3DEF;MO12\nUA1ABC;SP04\nUA9XX;NS01\nR3AA;VR05\n",
        "UA0AAA;55N37E\nRA9ABC;54N73E\nUA3QQ;56N38E\nR1AB;60N30E\n",
        "RK3ABC;KO85\nUA6AA;KN97\nUA9QQ;NO14\nR2AB;KO04\n",
        "UA6XYZ;KN97AB\nRA0ABC;NO03AA\nUA3QQ;KO85QQ\nR4AA;LO41AB\n",
        "K1ABC;JOHN;1234\nW2XY;AL;NY\nN3QQ;BOB;PA\nK4ZZ;ANN;567\n",
    };
    for (int mode = 1; mode <= 8; ++mode) {
        SCOPED_TRACE(mode);
        ContactRig r(mode, books[mode - 1]);
        r.f().setPileUp(true, 3);
        r.f().CQ();
        r.settle();
        pileup::Station caller;
        {
            const auto lock = r.f().lockForTests();
            ASSERT_FALSE(r.f().pile.pool.waiting().empty());
            caller = r.f().pile.pool.waiting().front().station;
        }
        const std::size_t from = r.player.plays().size();
        r.setText(Focus::Call, caller.call);
        r.f()._Enter(1);
        r.settle();
        {
            const auto lock = r.f().lockForTests();
            EXPECT_EQ(r.f().worked.call, caller.call);
            EXPECT_EQ(r.f().worked.item1, caller.item1);
            EXPECT_EQ(r.f().worked.item2, caller.item2);
            EXPECT_EQ(r.f().worked.pitchHz, caller.pitchHz);
            EXPECT_TRUE(r.f().logRecord.qsoErr) << "the contact is confirmed";
        }
        const QStringList station = r.texts(Side::Station, from);
        ASSERT_FALSE(station.isEmpty());
        EXPECT_FALSE(station.front().startsWith("DE"));
    }
}

} // namespace
