// The left column through the real widgets: its state at start, and what choosing in the
// selectors and the receive-speed buttons does.

#include "window/left_column.h"
#include "window/selector.h"
#include "window_rig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace window_tests {
namespace {

// Relative luminance and contrast ratio as the usual accessibility rules define them.
double luminance(const QColor& c) {
    // Undoes the sRGB gamma of a channel, with a straight line for the darkest values and a power
    // curve above them. The weights below hold for linear light only; they add up to 1, so black
    // gives 0 and white gives 1.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
// The order of the two colours does not matter, as the lighter is always divided by the darker.
// Equal colours give 1; black on white gives 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest pixel of a check box's caption (right of its indicator), as drawn.
QColor darkestInk(QCheckBox* box) {
    // grab() draws the widget afresh in its present state, so a change of the enabled flag shows
    // here without waiting for a repaint.
    const QImage look = box->grab().toImage();
    const int from = look.width() / 4; // past the indicator
    // Smoothed glyph edges blend into the background, so only the darkest pixel comes close to the
    // true ink colour. White is the start value that any darker pixel replaces.
    QColor darkest = Qt::white;
    for (int x = from; x < look.width(); ++x)
        for (int y = 0; y < look.height(); ++y)
            if (luminance(look.pixelColor(x, y)) < luminance(darkest)) darkest = look.pixelColor(x, y);
    return darkest;
}

class LeftColumn : public ::testing::Test {
  protected:
    WindowRig rig;
    // Bound to a part of the rig's window, so rig must stay declared above it: members are
    // initialised in that order.
    dashwin::LeftColumn& col = rig.win().leftColumn();

    // Chooses an entry the way the keyboard does: focus on the selector, then arrow keys.
    void chooseWithKeys(dashwin::Selector* box, int index) {
        box->setFocus(Qt::MouseFocusReason);
        // Only one of the two loops runs, and the choice passes through the entries in between:
        // from 2 to 0 it stops at 1 on the way. The index must be one the list has, or the loop
        // would not end.
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
};

TEST_F(LeftColumn, StartsWithNoNoiseTone600AndRandomSpeed) {
    EXPECT_EQ(col.comboBoxNoise->currentText(), QStringLiteral("Выкл."));
    EXPECT_EQ(col.comboBoxNoise->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(col.comboBoxTone->currentText(), QStringLiteral("600"));
    EXPECT_EQ(col.comboBoxTone->count(), 12);
    EXPECT_EQ(col.comboBoxRx->currentText(), QStringLiteral("30"));
    // "60" is the last entry, at index 45, which the fixed speed test relies on.
    EXPECT_EQ(col.comboBoxRx->count(), 46);
    // The speed list and the range label share one role: with random speed the label shows and the
    // list is hidden.
    EXPECT_FALSE(col.comboBoxRx->isVisible());
    EXPECT_TRUE(col.radioRnd->isChecked());
    EXPECT_EQ(col.lblRnd->text(), QStringLiteral("25 - 35"));
    for (QCheckBox* b : {col.checkBoxCall, col.checkBoxQTH, col.checkBoxLoc, col.checkBoxRDA}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(col.checkBoxLoc->text(), QStringLiteral("QTH-Локатор"));
    EXPECT_TRUE(rig.noise.calls().isEmpty()); // nothing has run: no noise
}

TEST_F(LeftColumn, DisabledCaptionsStayReadableAndStillLookDisabled) {
    const QColor window(171, 192, 220);
    for (QCheckBox* b : {col.checkBoxCall, col.checkBoxQTH, col.checkBoxLoc, col.checkBoxRDA}) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_FALSE(b->isEnabled());
        const QColor ink = darkestInk(b);
        // The window colour has a luminance of about 0.515, so the ink may reach about 0.138 at
        // most: (0.515 + 0.05) / (0.138 + 0.05) is just 3.
        EXPECT_GE(contrast(ink, window), 3.0) << ink.name().toStdString();
        // Not the colour of an enabled caption (black, or blue for the callsign).
        EXPECT_NE(ink, b->palette().color(QPalette::Active, QPalette::WindowText));
        // Cross-check of the measurement: the same box, enabled, must give exactly its palette
        // colour. Without it, a caption that was drawn or sampled wrongly could pass the
        // inequality above. The box is disabled again afterwards, as it was found.
        b->setEnabled(true);
        EXPECT_EQ(darkestInk(b), b->palette().color(QPalette::Active, QPalette::WindowText));
        b->setEnabled(false);
    }
}

TEST_F(LeftColumn, AnOpenListShowsItsChosenEntryInTheSelectorsFaceAndColour) {
    struct Drop {
        dashwin::Selector* box;
        int rows; // the entries it shows, each whole; 0: the toolkit's own
    };
    QTest::mouseClick(col.radioFix, Qt::LeftButton); // "Фикс:" shows the speed list
    for (const Drop& d : {Drop{col.comboBoxTone, 3}, Drop{col.comboBoxRx, 2}, Drop{col.comboBoxNoise, 0}}) {
        SCOPED_TRACE(d.box->objectName().toStdString());
        d.box->showPopup();
        QAbstractItemView* list = d.box->view();
        ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }));
        if (d.rows > 0) {
            // Every entry in view is there whole, and there are as many as the list shows.
            int inView = 0;
            for (int r = 0; r < d.box->count(); ++r) {
                const QRect entry = list->visualRect(list->model()->index(r, 0));
                if (!entry.intersects(list->viewport()->rect())) continue;
                ++inView;
                EXPECT_TRUE(list->viewport()->rect().contains(entry))
                    << "entry " << r << " is cut: " << entry.top() << ".." << entry.bottom() << " of "
                    << list->viewport()->height();
            }
            EXPECT_EQ(inView, d.rows);
        }
        const QRect chosen = list->visualRect(list->model()->index(d.box->currentIndex(), 0));
        EXPECT_TRUE(list->viewport()->rect().contains(chosen))
            << "the chosen entry " << d.box->currentText().toStdString();
        EXPECT_EQ(QFontInfo(list->font()).family(), QFontInfo(d.box->font()).family());
        EXPECT_EQ(list->font().pointSizeF(), d.box->font().pointSizeF());
        EXPECT_EQ(list->font().bold(), d.box->font().bold());
        EXPECT_EQ(list->palette().color(QPalette::Text), d.box->palette().color(QPalette::ButtonText));
        d.box->hidePopup();
    }
}

TEST_F(LeftColumn, NoiseChoiceLoopsItsRecordingAndColoursTheSelector) {
    // The colour tells the state: red for off, green for the first recording, blue for the second.
    chooseWithKeys(col.comboBoxNoise, 1);
    EXPECT_EQ(col.comboBoxNoise->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
    ASSERT_FALSE(rig.noise.calls().isEmpty());
    EXPECT_TRUE(rig.noise.calls().join(' ').contains(QStringLiteral("low.wav")));
    // A choice hands the focus back to the callsign field, so the operator can type on at once. It
    // may come a little later than the key press, hence the wait; chooseWithKeys takes the focus
    // again for the next choice.
    EXPECT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    chooseWithKeys(col.comboBoxNoise, 2);
    EXPECT_EQ(col.comboBoxNoise->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    // The recorded calls pile up over the whole test. This name can only come from the second
    // choice, as the first went from 0 to 1 and never touched entry 2.
    EXPECT_TRUE(rig.noise.calls().join(' ').contains(QStringLiteral("hig.wav")));
    chooseWithKeys(col.comboBoxNoise, 0);
    EXPECT_EQ(col.comboBoxNoise->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // The keys pass entry 1 on the way down from 2, so only the last call tells that the noise has
    // ended.
    EXPECT_EQ(rig.noise.calls().last(), QStringLiteral("stop"));
}

TEST_F(LeftColumn, ToneChoiceSetsTheOperatorsPitch) {
    chooseWithKeys(col.comboBoxTone, 8);
    EXPECT_EQ(col.comboBoxTone->currentText(), QStringLiteral("800"));
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txFreq; }), 800);
    rig.choose(QStringLiteral("любительToolStripMenuItem"));
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txFreq; }), 600);
    EXPECT_EQ(col.comboBoxTone->currentText(), QStringLiteral("600")); // what is shown is what is sent
    // The level's own choice runs no tone change of its own: the pitch stays as the level set it.
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txFreq; }), 600);
    chooseWithKeys(col.comboBoxTone, 5);
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownSending.txFreq; }), 650);
}

TEST_F(LeftColumn, FixedSpeedShowsItsListAndTheChosenSpeedSetsTheDot) {
    QTest::mouseClick(col.radioFix, Qt::LeftButton);
    EXPECT_TRUE(col.radioFix->isChecked());
    EXPECT_TRUE(col.comboBoxRx->isVisible());
    EXPECT_FALSE(col.lblRnd->isVisible());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.radioFix; }));
    chooseWithKeys(col.comboBoxRx, 45); // "60"
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ranges.rxFix; }), 20);
    EXPECT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    QTest::mouseClick(col.radioRnd, Qt::LeftButton);
    EXPECT_FALSE(col.comboBoxRx->isVisible());
    EXPECT_TRUE(col.lblRnd->isVisible());
    EXPECT_FALSE(rig.read([](mainForm& f) { return f.radioFix; }));
}

} // namespace
} // namespace window_tests
