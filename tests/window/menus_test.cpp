// The menu bar through the real window: every mode command with its captions, the levels,
// the painted stripes, and the about box.

#include "window/about_box.h"
#include "window/entry_fields.h"
#include "window/key_entry.h"
#include "window/log_list.h"
#include "window/log_panel.h"
#include "window/menus.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// Exercises the menus of a live window built by WindowRig, comparing labels, entry fields, log
// headers, focus and painted pixels with expected values. Commands go in through the rig or as
// simulated clicks and keys; results are read from the widgets, or through rig.read where the
// value is held by the form. The Menus fixture supplies lookups by object name and a click-to-open
// helper, and tables of cases drive the mode and level tests. Checks on a modal box are queued on
// a timer before the command that opens it, because that command returns only after the box has
// closed. The tests after the fixture's build their own rig and change the form's state directly.
struct ModeCase {
    const char* item;
    const char* title;
    const char* num1;
    const char* num2;
    // In the table, the second box is read-only exactly in the rows that expect "599" already
    // filled in; the other rows expect it empty and open for typing.
    bool box2ReadOnly, box3ReadOnly;
    const char* box2;
    bool fileShown;
    const char* file; // nullptr: not changed by this command
    // Compared only when `file` is set, so the rows with nullptr leave it as a default QColor.
    QColor fileColor;
    // Headers of the log's columns 3 to 6 counted from zero; an empty string means the column must
    // have no caption.
    const char* columns[4];
    // Compared exactly, so the trailing space is part of the expected value.
    const char* cq;
};

// Pixels and palette entries are compared with these for equality. The green is the dark one with
// 128, not Qt::green, which has 255.
const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0), green(0, 128, 0);

// All rows run in order on one window, so each also shows that a command clears away what the row
// before it left. The "CQ - M" row, for instance, must hide the file label that the warm-up rows
// had shown.
const ModeCase modeCases[] = {
    {"россияToolStripMenuItem",
     "Разминка",
     "RST",
     "",
     true,
     true,
     "599",
     true,
     "Россия",
     red,
     {"RST", "RST", "", ""},
     "WSEM "},
    {"европаToolStripMenuItem",
     "Разминка",
     "RST",
     "",
     true,
     true,
     "599",
     true,
     "Европа",
     blue,
     {"RST", "RST", "", ""},
     "CQ "},
    {"весьМирToolStripMenuItem",
     "Разминка",
     "RST",
     "",
     true,
     true,
     "599",
     true,
     "Весь Мир",
     black,
     {"RST", "RST", "", ""},
     "CQ "},
    {"userToolStripMenuItem",
     "Разминка",
     "RST",
     "",
     true,
     true,
     "599",
     true,
     "Пользовательский",
     green,
     {"RST", "RST", "", ""},
     "CQ "},
    {"CQmToolStripMenuItem",
     "CQ - M",
     "RST",
     "Номер Связи",
     true,
     false,
     "599",
     false,
     nullptr,
     {},
     {"RST", "Num", "UBN", ""},
     "TEST "},
    {"rDXCToolStripMenuItem",
     "R-DX-C",
     "RST",
     "Номер Связи/Область",
     true,
     false,
     "599",
     false,
     nullptr,
     {},
     {"RST", "Num", "UBN", ""},
     "TEST "},
    {"россияToolStripMenuItem1",
     "RDA-C",
     "RST",
     "Номер Связи / RDA",
     true,
     false,
     "599",
     true,
     "Россия",
     red,
     {"RST", "Num", "UBN", ""},
     "TEST "},
    {"весьМирToolStripMenuItem1",
     "RDA-C",
     "RST",
     "Номер Связи / RDA",
     true,
     false,
     "599",
     true,
     "Весь Мир",
     black,
     {"RST", "Num", "UBN", ""},
     "TEST "},
    {"rAEMToolStripMenuItem",
     "RAEM",
     "Номер Связи",
     "Координаты",
     false,
     false,
     "",
     false,
     nullptr,
     {},
     {"Num", "UBN", "QTH", "UBN"},
     "TEST "},
    {"rFCupToolStripMenuItem",
     "Кубок РФ",
     "Номер Связи",
     "QTH-Loc (4 знака)",
     false,
     false,
     "",
     false,
     nullptr,
     {},
     {"Num", "UBN", "LOC", "UBN"},
     "WSEM "},
    {"eURASIAHFCHAMPToolStripMenuItem",
     "EurAsia HF",
     "RST",
     "QTH-Loc (6 знаков)",
     true,
     false,
     "599",
     false,
     nullptr,
     {},
     {"RST", "LOC", "UBN", ""},
     "TEST "},
    {"cWTМиниТестToolStripMenuItem",
     "CWT",
     "Имя",
     "Номер или Префикс",
     false,
     false,
     "",
     false,
     nullptr,
     {},
     {"Nаме", "UBN", "Pref", "UBN"},
     "CQ CWT "},
};

class Menus : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // window and no chosen mode or typed text carries over.
    WindowRig rig;
    QLabel* label(const char* name) { return rig.widget<QLabel>(QString::fromUtf8(name)); }
    QMenuBar* bar() { return rig.win().menus().menuStrip1; }

    // Opens a top-level menu with a click on its title, as the operator does.
    QMenu* open(const char* title) {
        // `title` is the action's object name, not the caption on screen. The names contain
        // Cyrillic, hence the conversion from UTF-8.
        QAction* a = rig.win().menus().item(QString::fromUtf8(title));
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->actionGeometry(a).center());
        // A fatal ASSERT cannot be used in a function that returns a value, so a failure here is
        // recorded and the function goes on.
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        // Gives nullptr when no popup came up or when it is not a QMenu; callers must test the
        // result before using it.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void click(QMenu* menu, const char* item) {
        QAction* a = rig.win().menus().item(QString::fromUtf8(item));
        // The geometry is in the menu's own coordinates, so the menu must be open and the item
        // must be one of its direct entries.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
};

TEST_F(Menus, EveryModeCommandSetsItsCaptionsFieldsAndColumns) {
    for (const ModeCase& c : modeCases) {
        SCOPED_TRACE(c.item);
        // Runs the command without opening the menu; the route through real clicks has a test of
        // its own.
        rig.choose(QString::fromUtf8(c.item));
        EXPECT_EQ(label("lbl_R")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(label("lblNum1")->text(), QString::fromUtf8(c.num1));
        EXPECT_EQ(label("lblNum2")->text(), QString::fromUtf8(c.num2));
        EXPECT_EQ(rig.field("textBox2")->isReadOnly(), c.box2ReadOnly);
        EXPECT_EQ(rig.field("textBox3")->isReadOnly(), c.box3ReadOnly);
        EXPECT_EQ(rig.field("textBox2")->text(), QString::fromUtf8(c.box2));
        EXPECT_EQ(rig.field("textBox3")->text(), QString());
        EXPECT_EQ(label("lbl_File")->isVisible(), c.fileShown);
        // Modes that hide the label do not promise anything about its text or colour, so both are
        // checked only where the row names a file.
        if (c.file) {
            EXPECT_EQ(label("lbl_File")->text(), QString::fromUtf8(c.file));
            EXPECT_EQ(label("lbl_File")->palette().color(QPalette::WindowText), c.fileColor);
        }
        dashwin::LogList* log = rig.win().logPanel().listView;
        // For i = 0 the header read is index 3, reported as "column 4" because the message counts
        // from one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(log->horizontalHeaderItem(3 + i)->text(), QString::fromUtf8(c.columns[i]))
                << "column " << 4 + i;
        EXPECT_EQ(log->rowCount(), 0);
        // The CQ text is not read from a widget here but from the form, through the rig.
        EXPECT_EQ(rig.read([](mainForm& f) { return f.contestChoice.cq; }), QString::fromUtf8(c.cq));
        // After a mode command the operator must be able to type a call at once, without clicking
        // into the field.
        EXPECT_TRUE(rig.field("textBoxCall")->hasFocus());
    }
}

TEST_F(Menus, ModeChosenThroughTheOpenMenu) {
    QMenu* mode = open("режимToolStripMenuItem");
    ASSERT_NE(mode, nullptr);
    click(mode, "rAEMToolStripMenuItem");
    EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(label("lbl_R")->text(), QStringLiteral("RAEM"));
    // The label alone could be right with the wrong contest behind it, so the form's mode number
    // is checked as well.
    EXPECT_EQ(rig.read([](mainForm& f) { return f.contestChoice.mode; }), 5);
}

TEST_F(Menus, LevelItemsSetLabelColourAndHint) {
    struct LevelCase {
        const char* item;
        const char* name;
        QColor color;
        bool hint;
        const char* range;
    };
    // The hint is expected only in the first row, so the second also proves that changing level
    // hides it again. One colour serves both the level's name and its range.
    const LevelCase cases[] = {
        {"нвичокToolStripMenuItem", "Новичок", green, true, "14 - 20"},
        {"СпортсменToolStripMenuItem", "Спортсмен", QColor(128, 0, 128), false, "30 - 45"},
        {"любительToolStripMenuItem", "Любитель", blue, false, "25 - 35"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.item);
        rig.choose(QString::fromUtf8(c.item));
        EXPECT_EQ(label("lbl_Lev")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(label("lbl_Lev")->palette().color(QPalette::WindowText), c.color);
        EXPECT_EQ(label("lblHelp")->isVisible(), c.hint);
        EXPECT_EQ(label("lblRnd")->text(), QString::fromUtf8(c.range));
        EXPECT_EQ(label("lblRnd")->palette().color(QPalette::WindowText), c.color);
    }
}

TEST_F(Menus, StripedItemsArePaintedInTheStripeColourWithTheirOwnTextColour) {
    QMenu* mode = open("режимToolStripMenuItem");
    ASSERT_NE(mode, nullptr);
    // The warm-up entry is itself an action of the mode menu; the coloured items are in the
    // sub-menu attached to it.
    QMenu* warmUp = rig.win().menus().item(QStringLiteral("разминкаToolStripMenuItem"))->menu();
    ASSERT_NE(warmUp, nullptr);
    // popup() returns at once, unlike exec(), so the test can go on and grab the menu while it is
    // open.
    warmUp->popup(mode->mapToGlobal(mode->rect().topRight()));
    ASSERT_TRUE(waitUntil([&] { return warmUp->isVisible(); }));
    const QImage look = warmUp->grab().toImage();
    auto backAt = [&](const char* item) {
        const QRect r = warmUp->actionGeometry(rig.win().menus().item(QString::fromUtf8(item)));
        // Samples three pixels in from the right edge at mid-height, to read the row's background
        // and not its caption.
        return look.pixelColor(r.right() - 3, r.center().y());
    };
    // One pixel of exactly the given colour is enough. Smoothed glyph edges are blends and do not
    // match, so the text needs at least one fully inked pixel.
    auto hasInk = [&](const char* item, const QColor& ink) {
        const QRect r = warmUp->actionGeometry(rig.win().menus().item(QString::fromUtf8(item)));
        for (int x = r.left(); x < r.right(); ++x)
            for (int y = r.top(); y < r.bottom(); ++y)
                if (look.pixelColor(x, y) == ink) return true;
        return false;
    };
    EXPECT_EQ(backAt("россияToolStripMenuItem"), QColor(200, 210, 255));
    EXPECT_EQ(backAt("весьМирToolStripMenuItem"), QColor(200, 210, 255));
    // The item without a stripe is the counter-check: without it, a menu painted in the stripe
    // colour all over would pass.
    EXPECT_NE(backAt("европаToolStripMenuItem"), QColor(200, 210, 255));
    EXPECT_TRUE(hasInk("россияToolStripMenuItem", red));
    EXPECT_TRUE(hasInk("европаToolStripMenuItem", blue));
    EXPECT_TRUE(hasInk("userToolStripMenuItem", green));
    // Shows that red comes from the one item's text and is not found in any row that is searched.
    EXPECT_FALSE(hasInk("весьМирToolStripMenuItem", red));
    // The sub-menu is closed before its parent. The active popup is application-wide state, so
    // none should be left open.
    warmUp->close();
    mode->close();
}

TEST_F(Menus, OneEscapeAfterAMouseOpenedMenuGivesTheKeysBackToTheField) {
    for (const char* title : {"режимToolStripMenuItem", "установкиToolStripMenuItem"}) {
        SCOPED_TRACE(title);
        ASSERT_NE(open(title), nullptr);
        rig.key(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        // The window's keys go to the callsign field again, not to the bar. (The offscreen
        // platform leaves no window active after a popup, so the window's own focus is asked.)
        EXPECT_TRUE(waitUntil([&] { return rig.win().focusWidget() == rig.field("textBoxCall"); }));
        EXPECT_EQ(bar()->activeAction(), nullptr);
        rig.field("textBoxCall")->clear();
        // Typed in lower case and expected in upper case, which shows that the keys went through
        // the callsign field's own handling.
        QTest::keyClicks(rig.win().focusWidget(), QStringLiteral("ua3"));
        EXPECT_EQ(rig.field("textBoxCall")->text(), QStringLiteral("UA3"));
        // Makes the window active again before the next title is tried, as the popup has left none
        // active.
        rig.win().activateWindow();
    }
}

TEST_F(Menus, AltShowsTheHighlightedTitle) {
    ASSERT_TRUE(rig.field("textBoxCall")->hasFocus());
    rig.key(Qt::Key_Alt);
    QAction* file = rig.win().menus().item(QStringLiteral("toolStripMenuItemFile"));
    // Waits for the bar to take the keys; the pixel checks below depend on this title being the
    // active one.
    ASSERT_TRUE(waitUntil([&] { return bar()->activeAction() == file; })) << "Alt brings the keys to the bar";
    const QColor highlight = bar()->palette().color(QPalette::Highlight);
    // Counts the pixels of a title that have exactly the highlight colour and asks for more than a
    // third. A title of 60 by 20 needs over 400 of its 1200, so a thin line or a few stray pixels
    // do not count as lit, while the caption may cover part of the background.
    auto lit = [&](QAction* a) {
        const QImage look = bar()->grab().toImage();
        const QRect r = bar()->actionGeometry(a);
        int n = 0;
        // QRect's right() and bottom() are the last pixels inside the rectangle, so the bounds are
        // inclusive and the loop visits width times height pixels.
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                n += look.pixelColor(x, y) == highlight;
        return n > r.width() * r.height() / 3;
    };
    EXPECT_TRUE(lit(file));
    QAction* settings = rig.win().menus().item(QStringLiteral("установкиToolStripMenuItem"));
    EXPECT_FALSE(lit(settings));
    rig.key(Qt::Key_Right);
    EXPECT_EQ(bar()->activeAction(), settings);
    EXPECT_TRUE(lit(settings));
    // The highlight must move, not spread: the title just left has to be painted plain again.
    EXPECT_FALSE(lit(file));
    rig.key(Qt::Key_Escape); // from the keyboard, the bar gives the keys back on Escape
    EXPECT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
}

TEST_F(Menus, TheAboutBoxsButtonShowsItHasTheFocus) {
    // Built directly and shown with show(), so no nested event loop runs and the test can look at
    // the button step by step.
    dashwin::AboutBox box(&rig.win(), rig.win().scale());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // A widget reports focus only while its window is active, so the box is activated before the
    // wait.
    box.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return box.button->hasFocus(); }));
    // The dark pixels of the button: its caption, and with the focus a frame around it.
    auto ink = [&] {
        const QImage look = box.button->grab().toImage();
        int n = 0;
        for (int x = 0; x < look.width(); ++x)
            for (int y = 0; y < look.height(); ++y)
                n += look.pixelColor(x, y).value() < 80;
        return n;
    };
    // Has to be taken before clearFocus(), as the difference between the two counts is what shows
    // the frame.
    const int focused = ink();
    box.button->clearFocus();
    const int plain = ink();
    // The frame runs round the button: at least its height twice over in dots.
    EXPECT_GT(focused - plain, box.button->height()) << focused << " vs " << plain;
}

TEST_F(Menus, EscapeClosesTheAboutBoxAndTheWindowGoesOnAsBefore) {
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    rig.field("textBoxCall")->setFocus();
    rig.type(QStringLiteral("UA3"));
    bool seen = false;
    // Queued before the command below, which blocks in the box's own event loop; the timer fires
    // inside that loop. Queued afterwards, it would run too late to find the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<dashwin::AboutBox*>(QApplication::activeModalWidget());
        // A fatal failure leaves only this lambda, not the test. `seen` then stays false and is
        // caught after the command returns.
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_TRUE(waitUntil([&] { return box->button->hasFocus(); }, std::chrono::seconds(2)));
        // The button does not use Escape, so the key passes up to the dialog, which closes on it.
        QTest::keyClick(box->button, Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible()) << "Escape left the box open";
        if (box->isVisible()) box->reject(); // the test ends either way
    });
    rig.choose(QStringLiteral("toolStripMenuItem1"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    // The half-typed call and the mode chosen at the start must both outlive the box.
    EXPECT_EQ(rig.field("textBoxCall")->text(), QStringLiteral("UA3"));
    EXPECT_EQ(label("lbl_R")->text(), QStringLiteral("CQ - M"));
}

TEST_F(Menus, HelpStandsAtTheRightEndOfTheMenuBar) {
    QMenuBar* help = rig.win().menus().helpBar;
    // Takes the help bar's right edge into the menu bar's coordinates; mapTo() requires the help
    // bar to be nested inside that bar.
    const QPoint at = help->mapTo(bar(), QPoint(help->width(), 0));
    // Allows a margin of 12 pixels: with a bar 900 wide, the help bar must end at 888 or beyond.
    EXPECT_GE(at.x(), bar()->width() - 12);
    QAction* mode = rig.win().menus().item(QStringLiteral("режимToolStripMenuItem"));
    // Standing at the right is not enough: the help bar must also begin after the mode title ends,
    // so the two do not overlap.
    EXPECT_LT(bar()->actionGeometry(mode).right(), help->mapTo(bar(), QPoint(0, 0)).x());
}

TEST_F(Menus, AboutBoxOpensModalOverAContactAndClosesWithItsButton) {
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    rig.key(Qt::Key_F1);
    // The contact has to be under way before the box opens, otherwise the later comparison of the
    // worked call would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    rig.field("textBoxCall")->setFocus();
    rig.type(QStringLiteral("UA3"));
    // Kept so that the end of the test can show the box did not change or end the contact.
    const QString callBefore = rig.workedCall();

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<dashwin::AboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The expected size goes through the window's own scale, so the check holds at whatever
        // scale the rig runs.
        EXPECT_EQ(box->size(), QSize(rig.win().scale().px(739), rig.win().scale().px(370)));
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(173, 216, 230));
        EXPECT_EQ(box->label->text(), QStringLiteral("Dashwell"));
        EXPECT_EQ(box->label1->text(), QStringLiteral("Ver. ") + QStringLiteral(DASHWELL_VERSION));
        EXPECT_EQ(box->lblDate->text(), QStringLiteral(DASHWELL_RELEASE_DATES));
        EXPECT_EQ(box->pictureBox1->pixmap().size(), QSize(225, 225));
        EXPECT_TRUE(box->pictureBox1->pixmap().hasAlphaChannel());
        // The whole picture shows, whatever the scale, and it does not run into the title.
        const int picture = static_cast<int>(225 / box->devicePixelRatioF());
        EXPECT_GE(box->pictureBox1->width(), picture);
        EXPECT_GE(box->pictureBox1->height(), picture);
        EXPECT_LT(box->pictureBox1->x() + picture, box->label->x());
        EXPECT_EQ(box->button->text(), QStringLiteral("Закрыть"));
        EXPECT_TRUE(waitUntil([&] { return box->button->hasFocus(); }, std::chrono::seconds(2)));
        // The main window takes nothing meanwhile: its shortcut keys do nothing.
        QTest::keyClick(&rig.win(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(rig.read([](mainForm& f) { return f.contestChoice.level; }), 2);
        // Space presses the focused button. This closes the box, ends its event loop and lets the
        // command below return.
        QTest::keyClick(box->button, Qt::Key_Space);
    });
    rig.choose(QStringLiteral("toolStripMenuItem1"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    EXPECT_EQ(rig.field("textBoxCall")->text(), QStringLiteral("UA3"));
    EXPECT_EQ(rig.workedCall(), callBefore);
    EXPECT_EQ(label("lbl_R")->text(), QStringLiteral("CQ - M"));
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(rig.read([](mainForm& f) { return f.textBoxCall.back; }), (contest::Rgb{240, 240, 240}));
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

TEST(Exit, ExitStopsTheNoiseThenClosesTheWindowAndEndsTheTrainer) {
    WindowRig rig;
    rig.form().cbNoise_SelectedIndexChanged(1); // "ВЧ": the noise loops
    // The form was changed directly, not through a widget, so the window is told to catch up.
    rig.win().windowStateChanged();
    // Drops the calls made while the noise was starting, so that the first one recorded below
    // belongs to the exit command.
    rig.noise.clear();
    rig.choose(QStringLiteral("выходToolStripMenuItem"));
    EXPECT_FALSE(rig.win().isVisible());
    // first() must not be called on an empty list, so this check has to be fatal.
    ASSERT_FALSE(rig.noise.calls().isEmpty());
    EXPECT_EQ(rig.noise.calls().first(), QStringLiteral("stop"));
    EXPECT_TRUE(rig.form().closing()); // no worker is left behind
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// The "Режим" menu's items in order, a separator as "-", a sub-menu by its own item.
QStringList modeMenuItems(WindowRig& rig) {
    QAction* mode = rig.win().menus().item(QStringLiteral("режимToolStripMenuItem"));
    QStringList names;
    // Object names are listed, not captions, so rewording a menu entry does not disturb the
    // comparison; moving, adding or removing one does.
    for (QAction* a : mode->menu()->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

} // namespace

TEST(WorldContestsMenu, TheDescribedModesComeFirstAndTheWorldsAfterASeparator) {
    WindowRig rig;
    // Compares the whole list, so the order and both separators are part of what is checked.
    EXPECT_EQ(
        modeMenuItems(rig),
        (QStringList{"разминкаToolStripMenuItem", "CQmToolStripMenuItem", "rDXCToolStripMenuItem",
                     "rDACToolStripMenuItem", "rAEMToolStripMenuItem", "rFCupToolStripMenuItem",
                     "eURASIAHFCHAMPToolStripMenuItem", "cWTМиниТестToolStripMenuItem",
                     "турToolStripMenuItem", "-", "cQWWToolStripMenuItem", "cQWPXToolStripMenuItem",
                     "iARUHFToolStripMenuItem", "wAGToolStripMenuItem", "-", "тренировкаToolStripMenuItem"}));
    // Nothing of them at start-up.
    EXPECT_EQ(rig.read([](mainForm& f) { return f.contestChoice.mode; }), 1);
}

TEST(WorldContestsMenu, WithoutTheFilesTheItemsAreGreyedOutAndNameThePackage) {
    // The first loop expects the items to be enabled, which depends on the data files being
    // installed; without them the test is skipped, not failed.
    if (!QFile::exists(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP")))
        GTEST_SKIP() << "hamradio-files is not installed";
    WindowRig rig;
    const char* items[] = {"cQWWToolStripMenuItem", "cQWPXToolStripMenuItem", "iARUHFToolStripMenuItem",
                           "wAGToolStripMenuItem"};
    for (const char* name : items) {
        QAction* a = rig.win().menus().item(QString::fromUtf8(name));
        EXPECT_TRUE(a->isEnabled()) << name;
        EXPECT_FALSE(a->text().isEmpty()) << name; // its text is its accessible name
    }
    {
        // Held just for the block that changes the two paths, and released before the menu is
        // handed the form.
        const auto lock = rig.form().lockForTests();
        rig.form().realCalls.callsFile = QStringLiteral("/nonexistent/MASTER.SCP");
        rig.form().wagCallsFile = QStringLiteral("/nonexistent/WAG_call_history.txt");
    }
    // Has the menu judge the files again now that the paths lead nowhere; the items were enabled a
    // moment ago, so the change must come from this call.
    rig.win().menus().showDataFiles(rig.form());
    for (const char* name : items) {
        QAction* a = rig.win().menus().item(QString::fromUtf8(name));
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_TRUE(a->toolTip().contains("hamradio-files")) << name;
    }
    // The described modes are not touched.
    EXPECT_TRUE(rig.win().menus().item(QStringLiteral("rAEMToolStripMenuItem"))->isEnabled());
}

TEST(WorldContestsMenu, CqWwShowsTheOperatorsZoneWhereTheExchangeStands) {
    if (!QFile::exists(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP")))
        GTEST_SKIP() << "hamradio-files is not installed";
    WindowRig rig;
    {
        const auto lock = rig.form().lockForTests();
        // Set before the mode is chosen, since the label is expected to show a zone worked out
        // from this call: RA3 is in European Russia, CQ zone 16.
        rig.form().ownStation.myCall = QStringLiteral("RA3XYZ");
    }
    rig.choose(QStringLiteral("cQWWToolStripMenuItem"));
    // The label that names the region in other modes carries the operator's own zone here, so it
    // must be visible as well as filled.
    QLabel* file = rig.widget<QLabel>(QStringLiteral("lbl_File"));
    EXPECT_TRUE(waitUntil([&] { return file->text() == QStringLiteral("Ваша зона CQ: 16"); }));
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(rig.widget<QLabel>(QStringLiteral("lblNum2"))->text(), QStringLiteral("Зона CQ"));
}

} // namespace window_tests
