// The station settings through the real menus: the box opens with the caret in it, takes
// only the accepted characters up to its limit, and Enter confirms (caption, enabled check
// box, the value sounded) or rejects (unset caption, disabled) and closes the menu.

#include "support/morse_decoder.h"
#include "window/entry_fields.h"
#include "window/key_entry.h"
#include "window/menus.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace window_tests {
namespace {

struct SettingCase {
    const char* item;  // the menu item under "Установки"
    const char* box;   // its setting box
    const char* check; // the check box that shows the setting
    const char* typed; // keys typed, UTF-8
    const char* shown; // what the box then holds
    bool accepted;
    const char* caption; // the check box caption afterwards
};

const SettingCase cases[] = {
    {"позывнойToolStripMenuItem", "toolStripTextBox1", "checkBoxCall", "ua3abc/p", "UA3ABC/P", true,
     "UA3ABC/P"},
    {"позывнойToolStripMenuItem", "toolStripTextBox1", "checkBoxCall", "r1abcdefghijk", "R1ABCDEFGH", true,
     "R1ABCDEFGH"},
    {"общийВызовToolStripMenuItem", "toolStripTextBox2", "checkBoxQTH", "55n37e", "55N37E", true, "55N37E"},
    {"общийВызовToolStripMenuItem", "toolStripTextBox2", "checkBoxQTH", "55n3-7", "55N37", false,
     "Координаты"},
    {"шумЭфираToolStripMenuItem", "toolStripTextBox3", "checkBoxLoc", "ko85uq1", "KO85UQ", true, "KO85UQ"},
    {"шумЭфираToolStripMenuItem", "toolStripTextBox3", "checkBoxLoc", "ko 85u", "KO85U", false,
     "QTH - Локатор"},
    {"rDAToolStripMenuItem", "toolStripTextBox4", "checkBoxRDA", "mo-12", "MO12", true, "MO12"},
    {"rDAToolStripMenuItem", "toolStripTextBox4", "checkBoxRDA", "moз", "MO", false, "RDA"},
};

class Settings : public ::testing::Test {
  protected:
    WindowRig rig;

    // Opens "Установки" and the item's sub-menu with clicks; returns the sub-menu.
    QMenu* openItem(const char* item) {
        QMenuBar* bar = rig.win().menus().menuStrip1;
        QAction* settings = rig.win().menus().item(QStringLiteral("установкиToolStripMenuItem"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(settings).center());
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* a = rig.win().menus().item(QString::fromUtf8(item));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        EXPECT_TRUE(waitUntil([&] { return a->menu()->isVisible(); }));
        return a->menu();
    }
    // Lets the window run for a while (a confirmation follows the menu's close).
    static void settle() {
        waitUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    dashwin::KeyEntry* callBox() const {
        return rig.widget<dashwin::KeyEntry>(QStringLiteral("toolStripTextBox1"));
    }
    // Opens the callsign's box and waits for the caret in it.
    dashwin::KeyEntry* openCallBox() {
        openItem("позывнойToolStripMenuItem");
        EXPECT_TRUE(waitUntil([&] { return callBox()->hasFocus(); }));
        return callBox();
    }
};

TEST_F(Settings, ASettingBoxEditsAsALineEdit) {
    struct Edit {
        const char* what;
        const char* before; // what the box holds when it opens
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        const char* typed;
        const char* after;
    };
    const Edit edits[] = {
        {"typing over the whole value replaces it", "UA3ABC", {{Qt::Key_A, Qt::ControlModifier}}, "r1", "R1"},
        {"a full box takes a character over its selected end",
         "R1ABCDEFGH",
         {{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
         "xy",
         "R1ABCDEFXY"},
        {"a full box with no selection takes nothing more",
         "R1ABCDEFGH",
         {{Qt::Key_End, {}}},
         "z",
         "R1ABCDEFGH"},
        {"the filter still holds", "", {}, "ua-3 .", "UA3"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        dashwin::KeyEntry* box = openCallBox();
        box->setText(QString::fromUtf8(e.before));
        for (const auto& [key, mods] : e.keys)
            rig.key(key, mods);
        rig.type(QString::fromUtf8(e.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(e.after));
        EXPECT_TRUE(box->hasFocus()) << "the box keeps the keys while it is open";
        while (QApplication::activePopupWidget())
            rig.key(Qt::Key_Escape);
    }
}

TEST_F(Settings, TheCallsignBoxTakesKeysOfARussianLayoutAsOnTheUSLayout) {
    dashwin::KeyEntry* box = openCallBox();
    box->clear();
    const std::pair<const char*, unsigned> keys[] = {{"к", 27}, {"ф", 38}, {"3", 12},
                                                     {"ф", 38}, {"и", 56}, {"с", 54}};
    for (const auto& [text, keycode] : keys) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, keycode, 0, 1u << 13,
                    QString::fromUtf8(text));
        QApplication::sendEvent(box, &e);
    }
    EXPECT_EQ(box->text(), QStringLiteral("RA3ABC"));
    while (QApplication::activePopupWidget())
        rig.key(Qt::Key_Escape);
}

TEST_F(Settings, AFocusMoveOfTheContactWaitsUntilTheMenuHasClosed) {
    rig.choose(QStringLiteral("rAEMToolStripMenuItem")); // both exchange fields writable
    dashwin::KeyEntry* box = openCallBox();
    rig.type(QStringLiteral("ua3"));
    rig.form().textBox3_Focus(); // as the station's exchange moves it, meanwhile
    EXPECT_TRUE(box->hasFocus()) << "the open box keeps the keys";
    rig.type(QStringLiteral("abc"));
    EXPECT_EQ(box->text(), QStringLiteral("UA3ABC"));
    while (QApplication::activePopupWidget())
        rig.key(Qt::Key_Escape);
    // Then the window's focus is where the trainer's state puts it (the offscreen platform
    // activates the window anew after a menu, which puts it into the callsign field).
    EXPECT_TRUE(waitUntil([&] {
        const contest::Focus f = rig.read([](mainForm& m) { return m.focus; });
        return rig.win().focusWidget() == rig.win().entryFields().field(f);
    }));
}

TEST_F(Settings, TheWholeTenCharacterCallsignShowsInItsBox) {
    for (const char* call : {"RW3MWM/QRP", "R1ABCDEFGH", "UA9/DL1ABC", "UW0000/MMM"}) {
        SCOPED_TRACE(call);
        dashwin::KeyEntry* box = openCallBox();
        box->clear();
        const int home = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        rig.type(QString::fromUtf8(call));
        ASSERT_EQ(box->text(), QString::fromUtf8(call));
        // Not scrolled: the caret at the end stands the text's width right of where it started.
        const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        EXPECT_EQ(end - home, box->fontMetrics().horizontalAdvance(box->text()));
        EXPECT_LE(end, box->width());
        EXPECT_EQ(box->size(), QSize(rig.win().scale().px(100), rig.win().scale().px(34)));
        while (QApplication::activePopupWidget())
            rig.key(Qt::Key_Escape);
    }
}

TEST_F(Settings, EnterConfirmsOrRejectsTheTypedValueAndClosesTheMenu) {
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        rig.player.clear();
        QMenu* sub = openItem(c.item);
        auto* box = rig.widget<dashwin::KeyEntry>(QString::fromUtf8(c.box));
        ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); })) << "the caret goes into the box";
        box->clear();
        rig.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        rig.key(Qt::Key_Return);
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_FALSE(sub->isVisible());
        settle(); // the value is confirmed once the menu is off the screen

        auto* check = rig.widget<QCheckBox>(QString::fromUtf8(c.check));
        EXPECT_EQ(check->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(check->isEnabled(), c.accepted);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)); // the box keeps what was typed
        const auto plays = rig.player.plays();
        if (c.accepted) {
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(support::decodeMorse(plays[0].samples), QString::fromUtf8(c.shown));
        } else {
            EXPECT_TRUE(plays.empty());
            EXPECT_FALSE(check->isChecked());
        }
    }
}

TEST_F(Settings, EscapeClosesTheMenuAndChangesNothing) {
    openItem("общийВызовToolStripMenuItem");
    auto* box = rig.widget<dashwin::KeyEntry>(QStringLiteral("toolStripTextBox2"));
    ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
    rig.type(QStringLiteral("55N37E"));
    while (QApplication::activePopupWidget())
        rig.key(Qt::Key_Escape);
    EXPECT_EQ(rig.widget<QCheckBox>(QStringLiteral("checkBoxQTH"))->text(), QStringLiteral("Координаты"));
    EXPECT_FALSE(rig.widget<QCheckBox>(QStringLiteral("checkBoxQTH"))->isEnabled());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.ownStation.myQTH.isNull(); }));
}

TEST_F(Settings, TickingAConfirmedBoxSendsItsValueAndReturnsTheFocusToTheCall) {
    openItem("rDAToolStripMenuItem");
    auto* box = rig.widget<dashwin::KeyEntry>(QStringLiteral("toolStripTextBox4"));
    ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
    rig.type(QStringLiteral("mo12"));
    rig.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    settle();

    rig.choose(QStringLiteral("rDXCToolStripMenuItem")); // R-DX-C takes the region part
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txNum_2_Fix; }), QStringLiteral("MO"));
    auto* check = rig.widget<QCheckBox>(QStringLiteral("checkBoxRDA"));
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.checkBoxRDA.checked; }));
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txNum_2_Fix; }), QStringLiteral("MO12"));
    EXPECT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// The confirmation is heard with the menu already gone: the window is not left frozen with the
// menu on it while the value sounds.
TEST(SettingSound, TheMenuClosesBeforeTheValueIsSounded) {
    WindowRig rig(0.1); // each sound takes a tenth of its time
    QMenuBar* bar = rig.win().menus().menuStrip1;
    QAction* settings = rig.win().menus().item(QStringLiteral("установкиToolStripMenuItem"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(settings).center());
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = rig.win().menus().item(QStringLiteral("rDAToolStripMenuItem"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    auto* box = rig.widget<dashwin::KeyEntry>(QStringLiteral("toolStripTextBox4"));
    ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
    std::chrono::steady_clock::time_point closed{};
    QObject::connect(item->menu(), &QMenu::aboutToHide, [&] { closed = std::chrono::steady_clock::now(); });
    rig.type(QStringLiteral("mo12"));
    rig.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        const auto plays = rig.player.plays();
        return plays.size() == 1 && plays[0].finished;
    }));
    const auto plays = rig.player.plays();
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_NE(closed, std::chrono::steady_clock::time_point{}) << "the menu has closed";
    EXPECT_LT(closed, plays[0].start);
    EXPECT_FALSE(item->menu()->isVisible());
}

} // namespace
} // namespace window_tests
