// The window on screens of different dpi (run again at 96, 120, 144 and 192 dpi, see
// CMakeLists.txt): the whole layout follows the screen, one layout unit is one device pixel at
// 120 dpi, the 1-pixel lines stay whole lines, and the about-box picture is drawn sharp, one of
// its pixels on one pixel of the screen.

#include "window/about_box.h"
#include "window/log_panel.h"
#include "window/menus.h"
#include "window_rig.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace window_tests {
namespace {

class Scaling : public ::testing::Test {
  protected:
    WindowRig rig;
    const QScreen* screen = rig.win().screen();
    const double dpr = screen->devicePixelRatio();
    // The dpi the screen was set up with: the logical dpi Qt reports times its pixel ratio.
    const double dpi = screen->logicalDotsPerInch() * dpr;

    // The widget as the screen shows it, in device pixels.
    static QImage look(QWidget* w) { return w->grab().toImage(); }
};

TEST_F(Scaling, TheLayoutFollowsTheScreenInWholeDevicePixels) {
    if (const char* asked = std::getenv("DASHWELL_TEST_DPI")) {
        EXPECT_DOUBLE_EQ(dpi, std::atof(asked));
    }
    EXPECT_EQ(dpr, std::round(dpr)) << "a fractional pixel ratio blurs every line";
    // Device pixels per layout unit: the screen's dpi / 120.
    EXPECT_NEAR(rig.win().scale().factor() * dpr, dpi / 120.0, 1e-9);
    if (dpi == 120) {
        EXPECT_EQ(dpr, 1.0);
        EXPECT_EQ(rig.win().scale().factor(), 1.0);
    }
    EXPECT_NEAR(rig.win().width() * dpr, 1133 * dpi / 120, dpr);
    EXPECT_NEAR(rig.win().height() * dpr, 691 * dpi / 120, dpr);
}

TEST_F(Scaling, ThePanelsBorderIsAWholeLine) {
    QFrame* panel = rig.win().logPanel().panel;
    const QImage img = look(panel);
    const QColor ink = panel->palette().color(QPalette::WindowText);
    const QColor back(200, 210, 255);
    const int line = static_cast<int>(dpr); // one pixel of the layout
    for (int x = img.width() / 4; x < img.width() * 3 / 4; x += 7) {
        for (int y = 0; y < line; ++y)
            ASSERT_EQ(img.pixelColor(x, y), ink) << x << "," << y;
        ASSERT_EQ(img.pixelColor(x, line), back) << x;
    }
}

TEST_F(Scaling, AMenusBorderIsAWholeLine) {
    QMenuBar* bar = rig.win().menus().menuStrip1;
    QAction* mode = rig.win().menus().item(QStringLiteral("режимToolStripMenuItem"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(mode).center());
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QWidget* menu = QApplication::activePopupWidget();
    const QImage img = look(menu);
    const QColor edge = img.pixelColor(0, img.height() / 2);
    const QColor inside = img.pixelColor(4 * static_cast<int>(dpr), img.height() / 2);
    EXPECT_NE(edge, inside);
    for (int y = img.height() / 8; y < img.height() * 7 / 8; ++y)
        ASSERT_EQ(img.pixelColor(0, y), edge) << y;
    menu->close();
}

TEST_F(Scaling, TheAboutPictureIsDrawnSharpAtItsOwnSize) {
    dashwin::AboutBox box(&rig.win(), rig.win().scale());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // What the picture must look like: its pixels over the box's light blue.
    QImage want(225, 225, QImage::Format_RGB32);
    want.fill(QColor(173, 216, 230));
    {
        QPainter p(&want);
        p.drawImage(0, 0, QImage(QStringLiteral(":/dashwell/about.png")));
    }
    const QImage img = look(&box);
    const QPoint at = box.pictureBox1->geometry().topLeft() * dpr;
    int off = 0;
    for (int y = 0; y < 225; ++y)
        for (int x = 0; x < 225; ++x) {
            const QColor got = img.pixelColor(at.x() + x, at.y() + y);
            const QColor w = want.pixelColor(x, y);
            off += std::abs(got.red() - w.red()) > 2 || std::abs(got.green() - w.green()) > 2 ||
                   std::abs(got.blue() - w.blue()) > 2;
        }
    EXPECT_EQ(off, 0) << "pixels of the picture drawn otherwise";
    box.close();
}

} // namespace
} // namespace window_tests
