// "Проверка по базе": off at start-up; turned on, the list beside the log shows the calls of the
// super-check-partial file and of the callbook that hold what is typed, and follows each key.

#include "window/menus.h"
#include "window_rig.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

QStringList shown(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST(PartialCheckWindow, ListsTheCallsHoldingWhatIsTypedOnceTurnedOn) {
    QTemporaryFile scp;
    ASSERT_TRUE(scp.open());
    scp.write("# the file's header\nUA3ABC\nDL1ABC\nRA3XYZ\nK1ABC\n");
    scp.flush();
    WindowRig rig;
    rig.win().show();
    {
        const auto lock = rig.form().lockForTests();
        rig.form().realCalls.callsFile = scp.fileName();
    }
    auto* list = rig.widget<QListWidget>(QStringLiteral("partialCheck"));
    ASSERT_NE(list, nullptr);
    QAction* item = rig.win().menus().item(QStringLiteral("проверкаПоБазеToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(list->isVisible());

    rig.field("textBoxCall")->setFocus();
    ASSERT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    item->setChecked(true);
    EXPECT_TRUE(list->isVisible());
    rig.type(QStringLiteral("abc"));
    EXPECT_EQ(shown(list), QStringList({"UA3ABC", "DL1ABC", "K1ABC"}));
    rig.key(Qt::Key_Backspace);
    rig.key(Qt::Key_Backspace);
    rig.type(QStringLiteral("3"));
    // "A3": the file's two, and the callbook's own calls that hold it, twelve at most.
    const QStringList a3 = shown(list);
    EXPECT_TRUE(a3.contains(QStringLiteral("UA3ABC")) && a3.contains(QStringLiteral("RA3XYZ")));
    EXPECT_FALSE(a3.contains(QStringLiteral("DL1ABC")));
    EXPECT_LE(a3.size(), 12);
    for (const QString& c : a3)
        EXPECT_TRUE(c.contains(QStringLiteral("A3"))) << c.toStdString();
    rig.key(Qt::Key_Backspace);
    rig.key(Qt::Key_Backspace);
    rig.type(QStringLiteral("ra"));
    // The file's RA3XYZ, and the callbook's own calls beginning with RA.
    const QStringList ra = shown(list);
    ASSERT_FALSE(ra.isEmpty());
    EXPECT_TRUE(ra.contains(QStringLiteral("RA3XYZ")));
    for (const QString& c : ra)
        EXPECT_TRUE(c.contains(QStringLiteral("RA"))) << c.toStdString();
    item->setChecked(false);
    EXPECT_FALSE(list->isVisible());
}

} // namespace
} // namespace window_tests
