/*
 * Builds the form for starting or stopping a drill and turns the operator's answer into a Choice.
 * ask() is the way through it: it makes the dialog, blocks in exec(), and reads the controls by
 * settings() if the form was accepted. The combo box decides which number boxes are open to
 * editing. Three buttons end the dialog with three different results, which ask() tells apart.
 */
#include "window/drill_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace dashwin {

namespace {

// The range goes in before the value, because a spin box clamps to the range it has at that
// moment, 0 to 99 by default.
QSpinBox* box(QWidget* parent, const char* name, const QString& accessible, int low, int high, int value) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(accessible);
    b->setRange(low, high);
    b->setValue(value);
    b->setFont(faceFont(Face::Sans, 12));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(text);
    return b;
}

} // namespace

DrillDialog::DrillDialog(QWidget* parent, const Scale& s, bool running) : QDialog(parent) {
    setObjectName(QStringLiteral("drillForm"));
    setWindowTitle(tr("Тренировка"));
    setAccessibleName(windowTitle());
    setBackColor(this, qcolor(windowBack));
    setMinimumWidth(s.px(420));
    // Default-constructed settings supply the starting numbers, so the form has no defaults of its
    // own.
    const drills::Settings d;

    auto* form = new QFormLayout(this);
    kind = new QComboBox(this);
    kind->setObjectName(QStringLiteral("drillKind"));
    kind->setAccessibleName(tr("Тренировка"));
    // The kind travels as the item's data, so reading it back depends neither on the row nor on
    // the translated name.
    for (const drills::Kind k : {drills::Kind::Speed, drills::Kind::Snr, drills::Kind::WeakCharacters})
        kind->addItem(drills::kindName(k), static_cast<int>(k));
    kind->setFont(faceFont(Face::Sans, 12));
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAccessibleName(text);
        l->setFont(faceFont(Face::Serif, 12));
        return l;
    };
    form->addRow(label(tr("Тренировка:")), kind);
    length = box(this, "drillLength", tr("Длина, контактов"), 4, 500, d.length);
    form->addRow(label(tr("Длина, контактов:")), length);
    startWpm = box(this, "drillStartWpm", tr("Начальная скорость, WPM"), 10, 60, d.startWpm);
    form->addRow(label(tr("Начальная скорость, WPM:")), startWpm);
    startSnr =
        box(this, "drillStartSnr", tr("Начальный сигнал/шум, дБ"), -10, 40, static_cast<int>(d.startSnrDb));
    form->addRow(label(tr("Начальный сигнал/шум, дБ:")), startSnr);
    fixedWpm = box(this, "drillFixedWpm", tr("Скорость станций, WPM"), 10, 60, d.fixedWpm);
    form->addRow(label(tr("Скорость станций, WPM:")), fixedWpm);
    // Speed opens the starting speed alone; Snr opens the starting signal/noise and the stations'
    // fixed speed; WeakCharacters opens the fixed speed alone.
    const auto follow = [this] {
        const auto k = static_cast<drills::Kind>(kind->currentData().toInt());
        startWpm->setEnabled(k == drills::Kind::Speed);
        startSnr->setEnabled(k == drills::Kind::Snr);
        fixedWpm->setEnabled(k != drills::Kind::Speed);
    };
    connect(kind, &QComboBox::currentIndexChanged, this, follow);
    // The first item became current before the connection was made, so the boxes are set once by
    // hand.
    follow();

    auto* buttons = new QHBoxLayout;
    start = button(this, "drillStart", tr("Начать"));
    start->setDefault(true);
    stop = button(this, "drillStop", tr("Остановить"));
    stop->setVisible(running);
    cancel = button(this, "drillCancel", tr("Отмена"));
    buttons->addWidget(start);
    buttons->addWidget(stop);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(start, &QPushButton::clicked, this, &QDialog::accept);
    // kStopped is 2, apart from QDialog's Rejected (0) and Accepted (1), so stopping is not
    // mistaken for either.
    connect(stop, &QPushButton::clicked, this, [this] { done(kStopped); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the disabled boxes too; the kind tells which numbers matter to the drill.
drills::Settings DrillDialog::settings() const {
    drills::Settings s;
    s.kind = static_cast<drills::Kind>(kind->currentData().toInt());
    s.length = length->value();
    s.startWpm = startWpm->value();
    s.startSnrDb = startSnr->value();
    s.fixedWpm = fixedWpm->value();
    return s;
}

// At most one half of the Choice is filled: start after accepting, stop after kStopped. Cancelling
// or closing the dialog leaves both empty. The settings are copied out while the dialog on the
// stack still exists.
DrillDialog::Choice DrillDialog::ask(QWidget* parent, const Scale& s, bool running) {
    DrillDialog d(parent, s, running);
    const int r = d.exec();
    Choice c;
    if (r == QDialog::Accepted) c.start = d.settings();
    c.stop = r == kStopped;
    return c;
}

} // namespace dashwin
