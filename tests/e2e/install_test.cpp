// The program as its users install it: `cmake --install` into a prefix of their own, and the
// Debian package unpacked into a scratch root. Each is started from an empty folder that has
// nothing to do with it, with a home of its own, and must find its data beside itself, work a
// contact by ear and close cleanly.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string buildDir = DASHWELL_BUILD_DIR_PATH;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

bool isRussianCall(const std::string& call) {
    return std::binary_search(russianCalls().begin(), russianCalls().end(), call);
}

bool isEmptyFolder(const std::string& path) {
    return fs::is_directory(path) && fs::is_empty(path);
}

// Starts the program from an empty folder with a private home, works one contact of the
// warm-up by ear (CQ, the call copied from what is heard, the exchange, the close), checks the
// logged row and closes the window: the program must end with status 0.
void workOneContactAndClose(const std::string& binary) {
    TempDir work, home;
    ProgramOptions options;
    options.workDir = work.path();
    options.env = {
        {"HOME", home.path()}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}};
    TrainerRig rig(options, binary);
    ASSERT_TRUE(rig.started()) << "no window (its data not found?): " << rig.program().stderrText();
    rig.chooseTone400();

    std::vector<Transmission> heard = rig.press("F1");
    ASSERT_EQ(heard.size(), 2u) << "the CQ and a station's call: " << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text), "WSEM");
    const std::string call = heard[1].text;
    ASSERT_TRUE(isRussianCall(call)) << "heard " << call << ": a station of the installed Data/russia";

    heard = rig.typeAndPress(call, "Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text), call + "5NN");
    EXPECT_EQ(heard[1].text, "R 5NN");

    heard = rig.press("Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text), "TU");
    EXPECT_TRUE(isRussianCall(heard[1].text)) << "the next station: " << heard[1].text;

    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(rows[0][0], "001");
    EXPECT_EQ(rows[0][2], call);
    EXPECT_EQ(rows[0][3], "599");
    EXPECT_EQ(rows[0][4], "599");

    // The statistics window opens with its rate graph: the graphs' module is found beside the
    // installed program (its lib/dashwell), not where the program was built.
    rig.program().key("F3");
    EXPECT_TRUE(waitForWindowNamed(rig.program(), "Счёт и статистика"))
        << "the statistics window, its graph loaded: " << rig.program().stderrText();

    rig.settle();
    rig.program().closeWindow();
    int status = -1;
    ASSERT_TRUE(rig.program().waitExit(10000, &status)) << "the program must end after the close";
    EXPECT_EQ(status, 0) << rig.program().stderrText();
    EXPECT_TRUE(isEmptyFolder(work.path())) << "nothing is written to the working folder";
    EXPECT_TRUE(isEmptyFolder(home.path())) << "nor to the home folder";
}

TEST(InstalledProgram, FindsItsDataFromAnyFolderAndWorksAContact) {
    TempDir prefix;
    int status = -1;
    const std::string out =
        runTool({DASHWELL_CMAKE_COMMAND, "--install", buildDir, "--prefix", prefix.path()}, "", &status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_TRUE(fs::is_regular_file(prefix.file("bin/dashwell"))) << out;
    ASSERT_TRUE(fs::is_regular_file(prefix.file("share/dashwell/Data/russia"))) << out;
    // The catalogues of the window's texts, found from the program's own folder.
    EXPECT_TRUE(fs::is_regular_file(prefix.file("share/dashwell/translations/dashwell_en.qm"))) << out;
    EXPECT_TRUE(fs::is_regular_file(prefix.file("share/dashwell/translations/dashwell_ru.qm"))) << out;
    workOneContactAndClose(prefix.file("bin/dashwell"));
}

// Without its graphs' module the program still starts and works; F3 tells the operator why the
// statistics window cannot open, and the program goes on after the box is closed.
TEST(InstalledProgram, WithoutItsGraphsModuleTellsSoAndGoesOn) {
    TempDir prefix, work, home;
    int status = -1;
    const std::string out =
        runTool({DASHWELL_CMAKE_COMMAND, "--install", buildDir, "--prefix", prefix.path()}, "", &status);
    ASSERT_EQ(status, 0) << out;
    int removed = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(prefix.path()))
        if (e.path().filename() == "dashwell_charts.so") removed += fs::remove(e.path()) ? 1 : 0;
    ASSERT_EQ(removed, 1) << "the module is installed once: " << out;

    ProgramOptions options;
    options.workDir = work.path();
    options.env = {
        {"HOME", home.path()}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}};
    TrainerRig rig(options, prefix.file("bin/dashwell"));
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.program().key("F3");
    ASSERT_TRUE(waitForWindowNamed(rig.program(), "Модуль графиков не найден")) << rig.program().stderrText();
    EXPECT_FALSE(waitForWindowNamed(rig.program(), "Счёт и статистика", 5));
    rig.program().key("Return"); // the box's OK
    ASSERT_TRUE(rig.program().waitForWindow());
    EXPECT_TRUE(rig.program().running()) << rig.program().stderrText();
    rig.program().closeWindow();
    ASSERT_TRUE(rig.program().waitExit(10000, &status)) << "the program must end after the close";
    EXPECT_EQ(status, 0) << rig.program().stderrText();
}

// What the desktop and the package tools read of an installed program: the desktop entry, the
// AppStream metainfo, the manual page and the licence, each valid by its own checker.
TEST(InstalledProgram, DesktopEntryMetainfoManualAndLicenceAreValid) {
    TempDir prefix;
    int status = -1;
    const std::string out =
        runTool({DASHWELL_CMAKE_COMMAND, "--install", buildDir, "--prefix", prefix.path()}, "", &status);
    ASSERT_EQ(status, 0) << out;

    const std::string desktop = prefix.file("share/applications/org.dashwell.Dashwell.desktop");
    std::string said = runTool({"desktop-file-validate", desktop}, "", &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said, "") << "no warning either";

    const std::string metainfo = prefix.file("share/metainfo/org.dashwell.Dashwell.metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(metainfo)) << out;
    said = runTool({"appstreamcli", "validate", "--no-net", "--strict", "--no-color", metainfo}, "", &status);
    EXPECT_EQ(status, 0) << said;

    // The manual page, gzipped, formats without a single warning from groff.
    const std::string manual = prefix.file("share/man/man1/dashwell.1.gz");
    ASSERT_TRUE(fs::is_regular_file(manual)) << out;
    said = runTool({"sh", "-c", "gzip -dc \"$0\" | groff -k -man -ww -Tutf8 -z 2>&1", manual}, "", &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said, "") << "groff's warnings on the manual page";
    said =
        runTool({"sh", "-c", "gzip -dc \"$0\" | groff -k -man -Tutf8 -P-c 2>/dev/null", manual}, "", &status);
    EXPECT_NE(said.find("Morse-code (CW) contest trainer"), std::string::npos) << said;

    const std::string copyright = prefix.file("share/doc/dashwell/copyright");
    ASSERT_TRUE(fs::is_regular_file(copyright)) << out;
    said = runTool({"cat", copyright}, "", &status);
    EXPECT_NE(said.find("License: GPL-3.0-or-later"), std::string::npos) << said;
    said = runTool({"head", "-c", "200", repoTop() + "/LICENSE"}, "", &status);
    EXPECT_NE(said.find("GNU GENERAL PUBLIC LICENSE"), std::string::npos) << said;
    EXPECT_NE(said.find("Version 3"), std::string::npos) << said;
}

TEST(DebianPackage, HoldsTheProgramItsDataAndDependsAndRunsUnpacked) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the package is made from the normal build";
#endif
    TempDir out;
    int status = -1;
    const std::string log = runTool(
        {DASHWELL_CPACK_COMMAND, "-G", "DEB", "--config", buildDir + "/CPackConfig.cmake", "-B", out.path()},
        "", &status);
    ASSERT_EQ(status, 0) << log;
    std::string deb;
    for (const fs::directory_entry& e : fs::directory_iterator(out.path()))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_FALSE(deb.empty()) << log;
    EXPECT_EQ(fs::path(deb).filename().string().rfind("dashwell_", 0), 0u) << deb;

    // The control fields.
    const std::string info = runTool({"dpkg-deb", "-I", deb}, "", &status);
    ASSERT_EQ(status, 0);
    std::string depends;
    for (const std::string& line : lines(info))
        if (line.rfind(" Depends: ", 0) == 0) depends = line.substr(10);
    EXPECT_NE(info.find(" Package: dashwell\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" Section: hamradio\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" Maintainer: "), std::string::npos) << info;
    // The runtime packages of Qt 6 (Qt Charts of the statistics window too) and SDL2 (Debian 13
    // adds "t64" to the Qt names), Qt's SQLite driver of the history, Qt's Russian texts, and the
    // fonts; the country file is recommended.
    EXPECT_NE(info.find(" Recommends: hamradio-files\n"), std::string::npos) << info;
    for (const char* wanted :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6charts6", "libsdl2-2.0-0", "fonts-liberation",
          "fonts-dejavu-core", "libqt6sql6-sqlite", "qt6-translations-l10n"}) {
        bool found = false;
        std::istringstream items(depends);
        for (std::string item; std::getline(items, item, ',');) {
            item.erase(0, item.find_first_not_of(' '));
            found = found || item.rfind(wanted, 0) == 0;
        }
        EXPECT_TRUE(found) << wanted << " in Depends: " << depends;
    }

    // The files: the program, every data file that comes with it, the desktop entry, the icons.
    const std::string listing = runTool({"dpkg-deb", "-c", deb}, "", &status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> files;
    for (const std::string& line : lines(listing)) {
        const auto at = line.find(" ./");
        if (at != std::string::npos) files.push_back(line.substr(at + 2));
    }
    std::vector<std::string> expected = {"/usr/bin/dashwell",
                                         "/usr/share/dashwell/User.txt",
                                         "/usr/share/applications/org.dashwell.Dashwell.desktop",
                                         "/usr/share/icons/hicolor/scalable/apps/org.dashwell.Dashwell.svg",
                                         "/usr/share/icons/hicolor/256x256/apps/org.dashwell.Dashwell.png",
                                         "/usr/share/metainfo/org.dashwell.Dashwell.metainfo.xml",
                                         "/usr/share/man/man1/dashwell.1.gz",
                                         "/usr/share/dashwell/translations/dashwell_en.qm",
                                         "/usr/share/dashwell/translations/dashwell_ru.qm",
                                         "/usr/share/doc/dashwell/copyright"};
    for (const fs::directory_entry& e : fs::directory_iterator(repoTop() + "/Data"))
        expected.push_back("/usr/share/dashwell/Data/" + e.path().filename().string());
    for (const std::string& f : expected)
        EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f << " in the package:\n"
                                                                         << listing;
    // The graphs' module in the program's own library folder.
    EXPECT_NE(std::find_if(files.begin(), files.end(),
                           [](const std::string& f) {
                               return f.rfind("/usr/lib/", 0) == 0 && f.size() > 28 &&
                                      f.compare(f.size() - 28, 28, "/dashwell/dashwell_charts.so") == 0;
                           }),
              files.end())
        << "dashwell_charts.so in the package:\n"
        << listing;

    // Unpacked into a scratch root, the program runs from anywhere and finds its data there.
    TempDir root;
    runTool({"dpkg-deb", "-x", deb, root.path()}, "", &status);
    ASSERT_EQ(status, 0);
    workOneContactAndClose(root.file("usr/bin/dashwell"));
}

} // namespace
} // namespace e2e
