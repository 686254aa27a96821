// The window tests need one QApplication for the whole program; they run offscreen unless
// told otherwise (the layout check also runs on a real X server). The scaling tests run again on
// offscreen screens of 96, 120, 144 and 192 dpi (tests/window/CMakeLists.txt).

#include "window/language.h"
#include "window/look.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dashwin::prepareScreenScaling(); // as the program does
    QApplication app(argc, argv);
    // Russian, Qt's own texts with it, as the program starts; DASHWELL_TEST_LANGUAGE=en as
    // "dashwell --lang en" starts it.
    dashwin::startLanguage(qEnvironmentVariable("DASHWELL_TEST_LANGUAGE"));
    // A data folder of the tests' own: no window here reads or writes the user's history.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
