// The chosen language and the history: remembered only while history is kept, and the language
// named on the command line ("dashwell --lang ru") stands over the remembered one. (That the
// remembered language comes back is History.TheChosenLanguageComesBackAtTheNextStart.)

#include "history/recorder.h"
#include "window/history_keeper.h"
#include "window/language.h"
#include "window/menus.h"
#include "window_rig.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

class LanguageMemory : public ::testing::Test {
  protected:
    LanguageMemory() : before_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    ~LanguageMemory() override {
        dashwin::startLanguage(QString()); // as the test program started
        qputenv("XDG_DATA_HOME", before_);
    }
    bool dataEmpty() const {
        return QDir(data.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    static void choose(WindowRig& rig, const char* language) {
        rig.win().menus().item(QStringLiteral("language_") + QLatin1String(language))->trigger();
    }

    QTemporaryDir data;

  private:
    QByteArray before_;
};

TEST_F(LanguageMemory, WithHistoryOffTheChoiceIsForgottenAndNothingIsWritten) {
    {
        WindowRig rig;
        choose(rig, "en");
        EXPECT_EQ(rig.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Warm-up"));
        rig.win().close();
    }
    dashwin::startLanguage(QString()); // as the program starts again
    WindowRig next;
    EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(next.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Разминка"));
    EXPECT_TRUE(dataEmpty()) << "no file without history";
}

TEST_F(LanguageMemory, TheCommandLinesLanguageStandsOverTheRemembered) {
    {
        WindowRig rig;
        ASSERT_TRUE(rig.win().history().writer().call([](history::Recorder& rec) { return rec.turnOn(); }));
        choose(rig, "en");
        rig.win().close();
    }
    ASSERT_TRUE(dashwin::startLanguage(QStringLiteral("ru"))); // "dashwell --lang ru"
    {
        WindowRig next;
        ASSERT_TRUE(next.win().history().writer().on()) << "history kept from the last start";
        EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("ru"));
        EXPECT_EQ(next.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Разминка"));
        next.win().close();
    }
    dashwin::startLanguage(QString()); // without the option the remembered language comes back
    WindowRig last;
    EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("en"));
    last.win().history().writer().call([](history::Recorder& rec) { rec.turnOff(true); });
}

} // namespace
} // namespace window_tests
