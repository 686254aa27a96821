// The own key as the training history keeps it: written and read back whole, the chosen keys'
// names however they are spelled; a text no key was written as, or one out of the dialog's
// ranges, gives none (the key stays off).

#include "contest/own_key.h"

#include <gtest/gtest.h>

namespace {

using contest::KeyMode;
using contest::KeyPair;
using contest::OwnKeySettings;

TEST(OwnKeyText, ReadsBackWhatItWrote) {
    OwnKeySettings chosen{
        KeyMode::IambicA, KeyPair::Chosen, {47, 0x3b, ';', ";"}, {48, 0x27, '\'', "'"}, 33, 61};
    OwnKeySettings ctrl{KeyMode::Straight, KeyPair::Ctrl, {}, {}, 18, 50};
    OwnKeySettings spaced{KeyMode::IambicB,
                          KeyPair::Chosen,
                          {37, 0xffe3, 0x01000021, "Левый Ctrl"},
                          {23, 0xff09, 0x01000001, "a:b;c%d"},
                          60,
                          25};
    for (const OwnKeySettings& s : {chosen, ctrl, spaced})
        EXPECT_EQ(contest::ownKeyOf(contest::ownKeyText(s)), s) << contest::ownKeyText(s).toStdString();
}

TEST(OwnKeyText, RefusesWhatNoKeyWasWrittenAs) {
    const OwnKeySettings s{KeyMode::IambicB, KeyPair::Ctrl, {}, {}, 25, 50};
    const QString good = contest::ownKeyText(s);
    const QString bad[] = {
        QString(""),
        QStringLiteral("iambicB;ctrl;25;50"),
        QString(good).replace(QStringLiteral("iambicB"), QStringLiteral("bug")),
        QString(good).replace(QStringLiteral("ctrl"), QStringLiteral("alt")),
        QString(good).replace(QStringLiteral(";25;"), QStringLiteral(";9;")),
        QString(good).replace(QStringLiteral(";50;"), QStringLiteral(";80;")),
        QString(good).replace(QStringLiteral(";25;"), QStringLiteral(";fast;")),
        QString(good).replace(QStringLiteral("0:0:0:"), QStringLiteral("0:x:0:")),
    };
    ASSERT_TRUE(contest::ownKeyOf(good).has_value());
    for (const QString& t : bad)
        EXPECT_EQ(contest::ownKeyOf(t), std::nullopt) << t.toStdString();
}

} // namespace
