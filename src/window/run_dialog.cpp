/*
 * Asks for the length of a run with four radio choices, the last one paired with a spin box for a
 * free value. ask() is the usual way in: it builds the dialog, blocks until it closes and turns
 * the checked choice into minutes through minutes(). The constructor wires the spin box to its
 * radio button, so editing the number also makes the choice.
 */
#include "window/run_dialog.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace dashwin {

namespace {

// All four buttons get the dialog as parent, and Qt makes radio buttons of one parent exclusive:
// checking one clears the others.
QRadioButton* choice(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(text);
    b->setFont(faceFont(Face::Serif, 12));
    return b;
}

} // namespace

RunDialog::RunDialog(QWidget* parent, const Scale& s) : QDialog(parent) {
    setObjectName(QStringLiteral("runForm"));
    setWindowTitle(tr("Тур"));
    setAccessibleName(windowTitle());
    setBackColor(this, qcolor(windowBack));
    setMinimumWidth(s.px(360));

    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(tr("Длина тура:"), this);
    title->setObjectName(QStringLiteral("runTitle"));
    title->setAccessibleName(title->text());
    title->setFont(faceFont(Face::Serif, 12, true));
    grid->addWidget(title, 0, 0, 1, 2);
    ten = choice(this, "run10", tr("10 минут"));
    thirty = choice(this, "run30", tr("30 минут"));
    sixty = choice(this, "run60", tr("60 минут"));
    own = choice(this, "runOwn", tr("Своя длина, минут:"));
    ten->setChecked(true);
    grid->addWidget(ten, 1, 0, 1, 2);
    grid->addWidget(thirty, 2, 0, 1, 2);
    grid->addWidget(sixty, 3, 0, 1, 2);
    grid->addWidget(own, 4, 0);

    ownLength = new QDoubleSpinBox(this);
    ownLength->setObjectName(QStringLiteral("runLength"));
    ownLength->setAccessibleName(tr("Своя длина тура, минут"));
    ownLength->setDecimals(1);
    // With one decimal, the own length runs from 0.5 to 600.0 minutes in tenths; the box itself
    // keeps the value in range, so minutes() does not check it again.
    ownLength->setRange(0.5, 600.0);
    ownLength->setSingleStep(1.0);
    // Set before the signal is connected, so filling in 15.0 does not tick the own length and 10
    // minutes stays chosen.
    ownLength->setValue(ownShown_);
    ownLength->setFont(faceFont(Face::Sans, 12));
    grid->addWidget(ownLength, 4, 1);
    // Typing a length chooses it. Enter in the box tells its value again unchanged: that chooses
    // nothing, so Enter alone starts the length shown as chosen.
    connect(ownLength, &QDoubleSpinBox::valueChanged, own, [this](double v) {
        if (v == ownShown_) return;
        // The last value is remembered, not the first: after 15 is changed to 20, going back to 15
        // counts as a change again.
        ownShown_ = v;
        own->setChecked(true);
    });

    start = new QPushButton(tr("Начать"), this);
    start->setObjectName(QStringLiteral("runStart"));
    start->setAccessibleName(start->text());
    // Enter in the spin box passes on to the dialog, which clicks its default button.
    start->setDefault(true);
    cancel = new QPushButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("runCancel"));
    cancel->setAccessibleName(cancel->text());
    grid->addWidget(start, 5, 0);
    grid->addWidget(cancel, 5, 1);
    connect(start, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RunDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ownLength->setFocus(Qt::OtherFocusReason);
    ownLength->selectAll();
}

double RunDialog::minutes() const {
    if (thirty->isChecked()) return 30;
    if (sixty->isChecked()) return 60;
    if (own->isChecked()) return ownLength->value();
    // Ten minutes needs no test of its own: it is what remains when no other button is checked.
    return 10;
}

std::optional<double> RunDialog::ask(QWidget* parent, const Scale& s) {
    RunDialog d(parent, s);
    // Escape and closing the dialog count as cancelling too, so the caller must expect an empty
    // result.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.minutes();
}

} // namespace dashwin
