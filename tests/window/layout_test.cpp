// The window's layout: every main control where the layout puts it, in layout units scaled
// to the screen (one unit is one pixel at 120 dpi), read back from the real widgets.

#include "window_rig.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace window_tests {
namespace {

struct Place {
    const char* name;
    int x, y, w, h;
    bool inPanel;
};

// Controls with a fixed size: position and size.
const Place fixedControls[] = {
    {"menuStrip1", 0, 0, 1133, 36, false},     {"comboBoxNoise", 98, 244, 93, 33, false},
    {"comboBoxTone", 99, 288, 65, 33, false},  {"comboBoxRx", 199, 453, 55, 33, false},
    {"panel", 288, 44, 828, 447, false},       {"listView", -1, 60, 828, 402, true},
    {"textBoxCall", 119, 544, 402, 64, false}, {"textBox2", 527, 544, 287, 64, false},
    {"textBox3", 820, 544, 296, 64, false},    {"menuStrip", 9, 654, 247, 28, false},
};

// Controls that size themselves to their text: position, and the size at 120 dpi with the
// text they start with (the two exchange captions are left out: the warm-up changes them
// before the window is first shown).
const Place autoControls[] = {
    {"checkBoxCall", 15, 55, 194, 41, false}, {"checkBoxQTH", 15, 116, 183, 37, false},
    {"checkBoxLoc", 15, 155, 198, 37, false}, {"checkBoxRDA", 15, 193, 95, 37, false},
    {"lblNoise", 7, 241, 88, 33, false},      {"label3", 29, 287, 66, 33, false},
    {"label4", 169, 292, 45, 27, false},      {"label5", 13, 339, 234, 34, false},
    {"label6", 88, 374, 82, 33, false},       {"radioRnd", 14, 413, 171, 37, false},
    {"lblRnd", 186, 420, 80, 26, false},      {"radioFix", 14, 451, 106, 37, false},
    {"lbl_R", 10, 10, 161, 37, true},         {"lbl_Lev", 293, 16, 144, 32, true},
    {"lbl_File", 538, 16, 101, 32, true},     {"lblHelp", 112, 506, 61, 32, false},
    {"label1", 51, 539, 60, 35, false},       {"label2", 53, 575, 61, 32, false},
    {"lblCall", 123, 617, 131, 29, false},
};

class Layout : public ::testing::Test {
  protected:
    WindowRig rig;
    const double scale = rig.win().screen()->logicalDotsPerInch() / 120.0;
    int px(int units) const { return static_cast<int>(std::lround(units * scale)); }

    // Where the control's top-left lies in the window's client area, in pixels.
    QPoint origin(const Place& p) const {
        QWidget* w = rig.widget(QString::fromUtf8(p.name));
        return w->mapTo(&rig.win(), QPoint(0, 0));
    }
    QPoint expected(const Place& p) const {
        QPoint at(px(p.x), px(p.y));
        if (p.inPanel) {
            QWidget* panel = rig.widget(QStringLiteral("panel"));
            at += panel->pos() + QPoint(1, 1); // inside the panel's one-pixel border
        }
        return at;
    }
};

TEST_F(Layout, WindowIsFixedAtItsScaledSizeWithTitleAndNoMaximise) {
    EXPECT_EQ(rig.win().size(), QSize(px(1133), px(691)));
    EXPECT_EQ(rig.win().minimumSize(), rig.win().maximumSize());
    EXPECT_EQ(rig.win().windowTitle(), QStringLiteral(" Dashwell   v") + QStringLiteral(DASHWELL_VERSION));
    const Qt::WindowFlags flags = rig.win().windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(rig.win().windowIcon().isNull());
    EXPECT_EQ(rig.win().palette().color(QPalette::Window), QColor(171, 192, 220));
}

TEST_F(Layout, WindowOpensCentredOnTheScreen) {
    const QRect screen = rig.win().screen()->availableGeometry();
    const QPoint centre = rig.win().geometry().center();
    EXPECT_LE(std::abs(centre.x() - screen.center().x()), 40);
    EXPECT_LE(std::abs(centre.y() - screen.center().y()), 40);
}

struct Look {
    const char* name;
    const char* family;
    double points;
    bool bold, underline;
    bool hand;
};

// The substitutes: Liberation Sans for the entry fields and the log, Liberation Serif for the
// labels and selectors, DejaVu Sans for the menus.
const Look looks[] = {
    {"textBoxCall", "Liberation Sans", 30, true, false, false},
    {"textBox3", "Liberation Sans", 30, true, false, false},
    {"listView", "Liberation Sans", 12, false, false, false},
    {"lblCall", "Liberation Sans", 13.8, false, false, false},
    {"checkBoxCall", "Liberation Serif", 19.8, true, false, true},
    {"checkBoxRDA", "Liberation Serif", 16.2, false, false, true},
    {"comboBoxNoise", "Liberation Serif", 13.8, true, false, true},
    {"comboBoxRx", "Liberation Serif", 13.8, true, false, true},
    {"label6", "Liberation Serif", 16.2, false, true, false},
    {"radioFix", "Liberation Serif", 16.2, false, false, true},
    {"lbl_R", "Liberation Serif", 19.8, true, true, false},
    {"lblHelp", "Liberation Serif", 16.2, true, false, false},
    {"label1", "Liberation Serif", 18, true, false, false},
    {"menuStrip1", "DejaVu Sans", 12, false, false, false},
};

TEST_F(Layout, ControlsUseTheirFacesSizesAndCursors) {
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        QWidget* w = rig.widget(QString::fromUtf8(l.name));
        ASSERT_NE(w, nullptr);
        const QFontInfo used(w->font());
        EXPECT_EQ(used.family(), QString::fromUtf8(l.family));
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), l.points);
        EXPECT_EQ(w->font().bold(), l.bold);
        EXPECT_EQ(w->font().underline(), l.underline);
        EXPECT_EQ(w->cursor().shape() == Qt::PointingHandCursor, l.hand);
    }
}

TEST_F(Layout, FixedSizeControlsSitAtTheirScaledPlaces) {
    for (const Place& p : fixedControls) {
        SCOPED_TRACE(p.name);
        QWidget* w = rig.widget(QString::fromUtf8(p.name));
        ASSERT_NE(w, nullptr);
        const QPoint at = origin(p), want = expected(p);
        EXPECT_LE(std::abs(at.x() - want.x()), 1) << at.x() << " vs " << want.x();
        EXPECT_LE(std::abs(at.y() - want.y()), 1) << at.y() << " vs " << want.y();
        EXPECT_LE(std::abs(w->width() - px(p.w)), 1) << w->width() << " vs " << px(p.w);
        EXPECT_LE(std::abs(w->height() - px(p.h)), 1) << w->height() << " vs " << px(p.h);
    }
}

TEST_F(Layout, ExchangeCaptionsSitAboveTheirFields) {
    for (const Place& p :
         {Place{"lblNum1", 525, 504, 181, 32, false}, Place{"lblNum2", 816, 504, 181, 32, false}}) {
        SCOPED_TRACE(p.name);
        const QPoint at = origin(p), want = expected(p);
        EXPECT_LE(std::abs(at.x() - want.x()), 1);
        EXPECT_LE(std::abs(at.y() - want.y()), 1);
    }
}

TEST_F(Layout, SelfSizedControlsStartAtTheirPlacesAndKeepCloseToTheirSize) {
    for (const Place& p : autoControls) {
        SCOPED_TRACE(p.name);
        QWidget* w = rig.widget(QString::fromUtf8(p.name));
        ASSERT_NE(w, nullptr);
        const QPoint at = origin(p), want = expected(p);
        EXPECT_LE(std::abs(at.x() - want.x()), 1) << at.x() << " vs " << want.x();
        EXPECT_LE(std::abs(at.y() - want.y()), 1) << at.y() << " vs " << want.y();
        // Their size comes from their font, whose metrics differ a little from the faces
        // the layout was drawn with.
        const QSize hint = w->sizeHint();
        EXPECT_NEAR(hint.width(), px(p.w), px(p.w) * 0.3 + 4) << "width";
        EXPECT_NEAR(hint.height(), px(p.h), px(p.h) * 0.3 + 4) << "height";
    }
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// The window's own fonts come first wherever they are installed; the substitutes stand in
// only for the ones that are missing.
TEST(Faces, OwnFontsFirstWhereInstalledSubstitutesOnlyForMissingOnes) {
    using dashwin::Face;
    struct Case {
        Face face;
        QStringList installed;
        QStringList want;
    };
    const QStringList substitutes{"Liberation Sans", "Liberation Serif", "DejaVu Sans",
                                  "Liberation Sans Narrow"};
    const Case cases[] = {
        {Face::Sans, substitutes, {"Liberation Sans"}},
        {Face::Sans, substitutes + QStringList{"Arial"}, {"Arial", "Liberation Sans"}},
        {Face::Sans,
         QStringList{"Arial", "Microsoft Sans Serif"} + substitutes,
         {"Microsoft Sans Serif", "Arial", "Liberation Sans"}},
        {Face::Serif, substitutes, {"Liberation Serif"}},
        {Face::Serif, QStringList{"times new roman"} + substitutes, {"Times New Roman", "Liberation Serif"}},
        {Face::Ui, substitutes, {"DejaVu Sans"}},
        {Face::Ui, substitutes + QStringList{"Segoe UI"}, {"Segoe UI", "DejaVu Sans"}},
        {Face::Narrow, substitutes + QStringList{"Arial Narrow"}, {"Arial Narrow", "Liberation Sans Narrow"}},
        {Face::Serif, {}, {"Liberation Serif"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed.join(", ").toStdString());
        EXPECT_EQ(dashwin::faceFamilies(c.face, c.installed), c.want);
    }
}

} // namespace
} // namespace window_tests
