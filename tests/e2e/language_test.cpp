// The language of the real program as its user starts it: "dashwell --lang en" comes up in
// English; without it the trainer is Russian whatever the system's locale.

#include "session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {
namespace {

struct Start {
    const char* what;
    std::vector<std::string> args;
    const char* lang; // the system's locale
    const char* statistics;
    const char* notStatistics;
};

TEST(Language, TheCommandLineChoosesEnglishAndTheLocaleNever) {
    const Start starts[] = {
        {"--lang en", {"--lang", "en"}, "ru_RU.UTF-8", "Score and statistics", "Счёт и статистика"},
        {"LANG=en_US", {}, "en_US.UTF-8", "Счёт и статистика", "Score and statistics"},
        {"LANG=de_DE", {}, "de_DE.UTF-8", "Счёт и статистика", "Score and statistics"},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        Xvfb x;
        ProgramOptions options;
        options.args = s.args;
        options.env = {{"LANG", s.lang}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}};
        options.captureAudio = false;
        Program p(x, options);
        ASSERT_TRUE(p.waitForWindow()) << p.stderrText();
        // The statistics window (F3, as the operator opens it) is titled in the window's language.
        p.key("F3");
        EXPECT_TRUE(waitForWindowNamed(p, s.statistics)) << p.stderrText();
        EXPECT_FALSE(waitForWindowNamed(p, s.notStatistics, 1));
        EXPECT_EQ(p.stderrText().find("no catalogue"), std::string::npos) << p.stderrText();
        p.closeWindow();
        int status = -1;
        ASSERT_TRUE(p.waitExit(10000, &status));
        EXPECT_EQ(status, 0) << p.stderrText();
    }
}

} // namespace
} // namespace e2e
