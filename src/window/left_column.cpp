/*
 * Builds the station-setting controls at the window's left edge and keeps them in step with the
 * window state in both directions. The constructor creates and places the widgets with their
 * starting values and connects nothing. show() copies a state into them with their signals
 * blocked, so that showing never looks like an operator's choice. wire() handles the other
 * direction: a change is first stored through editWindowState, and then the form's handler is run
 * through forward, where it finds the new value in place.
 */
#include "window/left_column.h"

#include "window/auto_size.h"
#include "window/selector.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace dashwin {

namespace {

// Shared by the check boxes and the radio buttons. x and y are unscaled units, which placeAuto
// gets together with the scale. Text and font are set before placing, so the button already has
// its final face by then.
template <typename Button>
Button* makeButton(QWidget* parent, const Scale& s, const char* name, int x, int y, const QString& text,
                   const QFont& f) {
    auto* b = new Button(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setFont(f);
    b->setCursor(Qt::PointingHandCursor);
    placeAuto(b, s, x, y);
    return b;
}

// The geometry comes already scaled, while itemHeight is still in unscaled units and is scaled
// here. A zero for visibleRows or itemHeight is handed to the selector as zero.
Selector* makeSelector(QWidget* parent, const Scale& s, const char* name, QRect geometry, int visibleRows,
                       int itemHeight, const QStringList& items) {
    auto* c = new Selector(parent, visibleRows, itemHeight > 0 ? s.px(itemHeight) : 0);
    c->setObjectName(QString::fromUtf8(name));
    c->setFont(faceFont(Face::Serif, 13.8, true));
    c->setCursor(Qt::PointingHandCursor);
    c->setGeometry(geometry);
    c->addItems(items);
    return c;
}

// A disabled caption is still read at a glance: dark grey on the window's colour (3.4 : 1),
// while the enabled captions are black or blue.
const QColor disabledCaption(96, 96, 96);

// Works on a copy of the box's present palette and replaces only its disabled entries. It
// therefore has to run after setTextColor, as the constructor does for checkBoxCall, to have the
// last word on the disabled colour.
void setDisabledCaption(QCheckBox* box) {
    QPalette p = box->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledCaption);
    box->setPalette(p);
}

// Without the blocker setChecked would emit toggled, and the wired handler would store the value
// again and run the form's handler as if the operator had clicked.
void showCheckBox(QCheckBox* box, const contest::CheckBox& c) {
    const QSignalBlocker block(box);
    setAutoText(box, c.caption);
    box->setEnabled(c.enabled);
    box->setChecked(c.checked);
}

// An index outside the list, such as -1 or the entry count itself, leaves the present choice
// alone; the visibility is applied in either case. The blocker keeps currentIndexChanged from
// reaching the form.
void showSelector(Selector* box, const contest::Selector& c) {
    const QSignalBlocker block(box);
    if (box->currentIndex() != c.index && c.index >= 0 && c.index < box->count())
        box->setCurrentIndex(c.index);
    box->setVisible(c.visible);
}

// The check box's ticked state is window state; the trainer's handler reads it.
void wireCheckBox(QCheckBox* box, mainForm& form, const Forward& forward,
                  contest::CheckBox contest::WindowState::*state, void (mainForm::*changed)()) {
    // The box is also the connection's context, so the connection ends with it. The form is held
    // by reference and must outlive the box, while forward is copied into the lambda.
    QObject::connect(box, &QCheckBox::toggled, box, [&form, forward, state, changed](bool on) {
        {
            form.editWindowState([&](contest::WindowState& w) { (w.*state).checked = on; });
        }
        forward([changed](mainForm& f) { (f.*changed)(); });
    });
}

void wireSelector(Selector* box, mainForm& form, const Forward& forward,
                  contest::Selector contest::WindowState::*state, void (mainForm::*changed)(int)) {
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&form, forward, state, changed](int index) {
        // Qt reports -1 when a combo box has no current entry, for instance once it is emptied.
        // That is no choice of the operator's and goes neither to the state nor to the handler.
        if (index < 0) return;
        {
            form.editWindowState([&](contest::WindowState& w) { (w.*state).index = index; });
        }
        forward([changed, index](mainForm& f) { (f.*changed)(index); });
    });
}

} // namespace

// The widgets are children of parent, which deletes them; the members are plain pointers to them.
// The values set here hold until the first show().
LeftColumn::LeftColumn(QWidget* parent, const Scale& s) {
    const QFont regular = faceFont(Face::Serif, 16.2);
    checkBoxCall = makeButton<QCheckBox>(parent, s, "checkBoxCall", 15, 55, QStringLiteral("Позывной"),
                                         faceFont(Face::Serif, 19.8, true));
    setTextColor(checkBoxCall, qcolor(contest::colors::blue));
    checkBoxQTH =
        makeButton<QCheckBox>(parent, s, "checkBoxQTH", 15, 116, QStringLiteral("Координаты"), regular);
    checkBoxLoc =
        makeButton<QCheckBox>(parent, s, "checkBoxLoc", 15, 155, QStringLiteral("QTH-Локатор"), regular);
    checkBoxRDA = makeButton<QCheckBox>(parent, s, "checkBoxRDA", 15, 193, QStringLiteral("RDA"), regular);
    // All four start disabled, and show() enables them as the state says.
    for (QCheckBox* b : {checkBoxCall, checkBoxQTH, checkBoxLoc, checkBoxRDA}) {
        setDisabledCaption(b);
        b->setEnabled(false);
    }

    lblNoise = autoLabel(parent, s, "lblNoise", 7, 241, QStringLiteral("Эфир:"), regular);
    // The state and the handler know these entries by index alone (0, 1, 2), so their order must
    // not change by itself.
    comboBoxNoise = makeSelector(parent, s, "comboBoxNoise", s.rect(98, 244, 93, 33), 0, 0,
                                 {QStringLiteral("Выкл."), QStringLiteral("ВЧ"), QStringLiteral("НЧ")});
    setTextColor(comboBoxNoise, qcolor(contest::colors::red));

    label3 = autoLabel(parent, s, "label3", 29, 287, QStringLiteral("Тон:"), regular);
    QStringList tones;
    // Twelve entries, 400 to 950 in steps of 50: entry i stands for 400 + 50 * i.
    for (int hz = 400; hz <= 950; hz += 50)
        tones << QString::number(hz);
    // The tone list's 65 units held three whole entries of its face; so it shows three.
    comboBoxTone = makeSelector(parent, s, "comboBoxTone", s.rect(99, 288, 65, 33), 3, 0, tones);
    // Entry 4 is 400 + 4 * 50 = 600.
    comboBoxTone->setCurrentIndex(4);
    setTextColor(comboBoxTone, qcolor(contest::colors::blue));
    {
        // The palette is read back after setTextColor, so the blue text stays and only the two
        // background roles turn white.
        QPalette p = comboBoxTone->palette();
        p.setColor(QPalette::Button, Qt::white);
        p.setColor(QPalette::Base, Qt::white);
        comboBoxTone->setPalette(p);
    }
    label4 = autoLabel(parent, s, "label4", 169, 292, QStringLiteral("Hz."), faceFont(Face::Serif, 13.8));

    label5 =
        autoLabel(parent, s, "label5", 13, 339, QStringLiteral("Скорость приёма"), faceFont(Face::Serif, 18));
    label6 = autoLabel(parent, s, "label6", 88, 374, QStringLiteral("WPM"),
                       faceFont(Face::Serif, 16.2, false, true));
    for (QLabel* l : {label5, label6})
        setTextColor(l, qcolor(contest::colors::black));

    // Radio buttons with the same parent exclude each other by Qt's default, so radioRnd and
    // radioFix need no button group.
    radioRnd =
        makeButton<QRadioButton>(parent, s, "radioRnd", 14, 413, QStringLiteral("Случайная:"), regular);
    radioRnd->setChecked(true);
    lblRnd = autoLabel(parent, s, "lblRnd", 186, 420, QStringLiteral("25 - 35"),
                       faceFont(Face::Serif, 13.8, true));
    setTextColor(lblRnd, qcolor(contest::colors::blue));
    radioFix = makeButton<QRadioButton>(parent, s, "radioFix", 14, 451, QStringLiteral("Фикс:"), regular);

    QStringList speeds;
    // The entries run from 15 to 60 without a gap, so a speed's index is the speed less 15.
    for (int wpm = 15; wpm <= 60; ++wpm)
        speeds << QString::number(wpm);
    // The speed list's 65 units hold two whole entries of 25.
    comboBoxRx = makeSelector(parent, s, "comboBoxRx", s.rect(199, 453, 55, 33), 2, 25, speeds);
    // Index 15 is the speed 30. If the list's first speed changes, the 15 here must change with
    // it.
    comboBoxRx->setCurrentIndex(30 - 15);
    setTextColor(comboBoxRx, qcolor(contest::colors::blue));
    // The fixed speed has no use while the random choice is ticked, as it is from the start;
    // show() decides from then on.
    comboBoxRx->hide();

    // Only the two selectors at the top are left out of the Tab order.
    comboBoxNoise->setFocusPolicy(Qt::ClickFocus);
    comboBoxTone->setFocusPolicy(Qt::ClickFocus);
}

// May be called as often as the state changes: colours are compared first, so an unchanged one
// does not set the palette again.
void LeftColumn::show(const WindowState& st) {
    showCheckBox(checkBoxCall, st.checkBoxCall);
    showCheckBox(checkBoxQTH, st.checkBoxQTH);
    showCheckBox(checkBoxLoc, st.checkBoxLoc);
    showCheckBox(checkBoxRDA, st.checkBoxRDA);
    showSelector(comboBoxNoise, st.comboBoxNoise);
    showSelector(comboBoxTone, st.comboBoxTone);
    showSelector(comboBoxRx, st.comboBoxRx);
    const QColor noise = qcolor(st.comboBoxNoise.color);
    if (comboBoxNoise->palette().color(QPalette::ButtonText) != noise) setTextColor(comboBoxNoise, noise);
    {
        // Ticking one radio button unticks the other, and both would report it, so both are
        // blocked. The wanted button is ticked rather than the other one cleared, because Qt does
        // not let the ticked button of an exclusive group be cleared directly.
        const QSignalBlocker a(radioRnd), b(radioFix);
        if (radioFix->isChecked() != st.radioFix) (st.radioFix ? radioFix : radioRnd)->setChecked(true);
    }
    setAutoText(lblRnd, st.lblRnd.text);
    lblRnd->setVisible(st.lblRnd.visible);
    const QColor rnd = qcolor(st.lblRnd.color);
    if (lblRnd->palette().color(QPalette::WindowText) != rnd) setTextColor(lblRnd, rnd);
}

// To be called once: a second call would connect everything again and run each handler twice per
// change. The members are named through mainForm but are members of WindowState, which is what
// editWindowState hands out.
void LeftColumn::wire(mainForm& form, const Forward& forward) {
    wireCheckBox(checkBoxCall, form, forward, &mainForm::checkBoxCall,
                 &mainForm::checkBoxCall_CheckedChanged);
    wireCheckBox(checkBoxQTH, form, forward, &mainForm::checkBoxQTH, &mainForm::checkBoxQTH_CheckedChanged);
    wireCheckBox(checkBoxLoc, form, forward, &mainForm::checkBoxLoc, &mainForm::checkBoxLoc_CheckedChanged);
    wireCheckBox(checkBoxRDA, form, forward, &mainForm::checkBoxRDA, &mainForm::checkBoxRDA_CheckedChanged);
    wireSelector(comboBoxNoise, form, forward, &mainForm::comboBoxNoise,
                 &mainForm::cbNoise_SelectedIndexChanged);
    wireSelector(comboBoxTone, form, forward, &mainForm::comboBoxTone,
                 &mainForm::cbTone_SelectedIndexChanged);
    wireSelector(comboBoxRx, form, forward, &mainForm::comboBoxRx,
                 &mainForm::comboBoxRx_SelectedIndexChanged);

    // Choosing "Фикс:" first unselects "Случайная:" and then selects itself; each reports its
    // change, with the window state already showing the new choice.
    QObject::connect(radioRnd, &QRadioButton::toggled, radioRnd, [&form, forward](bool on) {
        {
            // One flag serves both buttons, so this one stores the opposite of its own state.
            // Choosing the fixed speed gives on = false here and so radioFix = true; the other
            // button's report then stores true again.
            form.editWindowState([&](contest::WindowState& w) { w.radioFix = !on; });
        }
        forward([](mainForm& f) { f.radioRnd_CheckedChanged(); });
    });
    QObject::connect(radioFix, &QRadioButton::toggled, radioFix, [&form, forward](bool on) {
        {
            form.editWindowState([&](contest::WindowState& w) { w.radioFix = on; });
        }
        forward([](mainForm& f) { f.radioFix_CheckedChanged(); });
    });
}

} // namespace dashwin
