// The weak-character draw over a real callbook: the aimed characters come up far more often than
// in the plain draw, and every call drawn is one of the callbook's.

#include "drills/drill.h"
#include "drills/weak_chars.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTextStream>

#include <random>

namespace {

QStringList callsOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QStringList calls;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString call = line.left(line.indexOf(u';'));
        if (!call.trimmed().isEmpty()) calls << call;
    }
    return calls;
}

// The share of the drawn calls' characters that are aimed ones, over `draws` draws.
struct Drawn {
    double share = 0.0;
    bool allInBook = true;
};

Drawn drawMany(const QStringList& calls, const drills::WeakDraw& d, int draws, bool weighted) {
    const QSet<QString> book(calls.begin(), calls.end());
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto uniform = [&] { return u(gen); };
    const auto callOf = [&](std::size_t row) { return calls.at(static_cast<qsizetype>(row)); };
    long aimed = 0, all = 0;
    Drawn out;
    for (int i = 0; i < draws; ++i) {
        const std::size_t row = weighted ? d.pick(calls.size(), callOf, uniform)
                                         : static_cast<std::size_t>(uniform() * calls.size());
        const QString call = callOf(row);
        out.allInBook = out.allInBook && book.contains(call);
        for (const QChar c : call) {
            ++all;
            if (d.aimed().contains(c)) ++aimed;
        }
    }
    out.share = double(aimed) / all;
    return out;
}

struct BookCase {
    const char* file;
    const char* aimed;
};

class WeakDrawOverBook : public ::testing::TestWithParam<BookCase> {};

TEST_P(WeakDrawOverBook, AimedCharactersComeAtLeastTwiceAsOftenAndEveryCallIsTheBooks) {
    const QStringList calls = callsOf(QString::fromLatin1(GetParam().file));
    ASSERT_GT(calls.size(), 100);
    const drills::WeakDraw d(QString::fromLatin1(GetParam().aimed));
    const Drawn plain = drawMany(calls, d, 10000, false);
    const Drawn weak = drawMany(calls, d, 10000, true);
    ASSERT_GT(plain.share, 0.0);
    EXPECT_GE(weak.share, 2.0 * plain.share) << "plain " << plain.share << " weak " << weak.share;
    EXPECT_TRUE(weak.allInBook);
}

INSTANTIATE_TEST_SUITE_P(Callbooks, WeakDrawOverBook,
                         ::testing::Values(BookCase{"Data/Europe", "QY5"}, BookCase{"Data/russia", "7H"},
                                           BookCase{"Data/All", "0B"}));

TEST(WeakDraw, NothingAimedIsThePlainDraw) {
    const drills::WeakDraw d{QString()};
    int tries = 0;
    const auto uniform = [&] {
        ++tries;
        return 0.25;
    };
    EXPECT_EQ(d.pick(
                  8, [](std::size_t) { return QStringLiteral("DL1AA"); }, uniform),
              2u);
    EXPECT_EQ(tries, 1); // one number, as a row of the plain draw takes
}

score::CharRow row(QChar ch, int sent, int right) {
    score::CharRow r;
    r.ch = ch;
    r.sent = sent;
    r.right = right;
    return r;
}

TEST(WeakDraw, AimsAtTheWorstCharactersSentOftenEnough) {
    const std::vector<score::CharRow> table{row(u'A', 10, 10), row(u'Q', 1, 0), row(u'5', 10, 4),
                                            row(u'Y', 4, 3),   row(u'H', 8, 6), row(u'B', 10, 9)};
    // Q was sent once only; A was never missed; B at 10 % is just in.
    EXPECT_EQ(drills::aimAt(table), QStringLiteral("5YH"));
    EXPECT_EQ(drills::aimAt(table, 4), QStringLiteral("5YHB"));
}

score::Contact contact(const QString& sent, const QString& copied) {
    score::Contact c;
    c.callSent = sent;
    c.callCopied = copied;
    return c;
}

// The drill aims at the characters missed before it and lets one go once it is copied right.
TEST(WeakCharacterDrill, LetsACharacterGoOnceItIsCopiedRight) {
    drills::Settings s;
    s.kind = drills::Kind::WeakCharacters;
    const std::vector<score::CharRow> before{row(u'Q', 5, 1), row(u'A', 20, 20)};
    drills::Drill d(s, 1, before, QDateTime());
    ASSERT_TRUE(d.weakDraw());
    EXPECT_EQ(d.weakDraw()->aimed(), QStringLiteral("Q"));
    for (int i = 0; i < 2; ++i)
        d.logged(1, contact(QStringLiteral("QQ1A"), QStringLiteral("QQ1A")));
    EXPECT_EQ(d.weakDraw()->aimed(), QStringLiteral("Q")) << "sent 4 times in the drill: too few to tell";
    d.logged(1, contact(QStringLiteral("QQ1A"), QStringLiteral("QQ1A")));
    // Q copied right 6 of 6; nothing else was missed, so nothing new is aimed at.
    EXPECT_EQ(d.weakDraw()->aimed(), QString());
    d.logged(1, contact(QStringLiteral("DL5Q"), QStringLiteral("DL6Q")));
    EXPECT_EQ(d.weakDraw()->aimed(), QString()) << "5 missed once: too few to tell";
    d.logged(1, contact(QStringLiteral("DL5Q"), QStringLiteral("DL6Q")));
    EXPECT_EQ(d.weakDraw()->aimed(), QStringLiteral("5")) << "the next worst comes in";
    const drills::Result r = d.result();
    ASSERT_EQ(r.characters.size(), 2u);
    EXPECT_EQ(r.characters[0].ch, u'Q');
    EXPECT_DOUBLE_EQ(r.characters[0].before(), 0.8);
    EXPECT_DOUBLE_EQ(r.characters[0].during(), 0.0);
    EXPECT_EQ(r.characters[0].sentDuring, 8);
    EXPECT_EQ(r.characters[1].ch, u'5');
    EXPECT_DOUBLE_EQ(r.characters[1].during(), 1.0);
}

} // namespace
