// A start without the start-up callbook: its message is shown and the window is not built.

#include "support/temp_workdir.h"
#include "window_rig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace window_tests {
namespace {

TEST(Startup, MissingStartupCallbookShowsItsMessageAndFails) {
    testing_support::TempWorkdir empty; // no Data/ here, nor in the installed folder
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    QString text, title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_THROW(dashwin::MainWindow window, contest::StartupError);
    EXPECT_EQ(text, QStringLiteral("Data/russia"));
    EXPECT_EQ(title, QStringLiteral("Файл не найден!!!"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return qobject_cast<dashwin::MainWindow*>(w) != nullptr; }));
}

} // namespace
} // namespace window_tests
