/*
 * Asks for the pile-up settings in a modal dialog and returns them as one value, or nothing if it
 * is cancelled. The controls themselves hold the state: they are filled from the current choice on
 * opening and read back after OK, so the caller's choice is never altered in place. Two controls
 * depend on something else: the activity on the pile-up box, and the real calls on whether their
 * file was found.
 */
#include "window/pileup_dialog.h"

#include "pileup/real_calls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace dashwin {

PileUpDialog::PileUpDialog(QWidget* parent, const Scale& s, const PileUpChoice& now, bool realCallsFound)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pileUpForm"));
    setWindowTitle(tr("Пайлап"));
    setAccessibleName(windowTitle());
    setBackColor(this, qcolor(windowBack));
    setMinimumWidth(s.px(380));

    auto* grid = new QGridLayout(this);
    pileUp = new QCheckBox(tr("Пайлап"), this);
    pileUp->setObjectName(QStringLiteral("pileUpOn"));
    pileUp->setAccessibleName(pileUp->text());
    pileUp->setFont(faceFont(Face::Serif, 12, true));
    pileUp->setChecked(now.on);
    grid->addWidget(pileUp, 0, 0, 1, 2);

    auto* activityLabel = new QLabel(tr("Активность (новых на CQ):"), this);
    activityLabel->setObjectName(QStringLiteral("pileUpActivityLabel"));
    activityLabel->setAccessibleName(activityLabel->text());
    activityLabel->setFont(faceFont(Face::Serif, 12));
    grid->addWidget(activityLabel, 1, 0);
    activity = new QSpinBox(this);
    activity->setObjectName(QStringLiteral("pileUpActivity"));
    activity->setAccessibleName(tr("Активность пайлапа"));
    // Values outside the range are clamped, so an activity of 9 would open as 6.
    activity->setRange(1, 6);
    activity->setValue(now.activity);
    activity->setFont(faceFont(Face::Sans, 12));
    activityLabel->setBuddy(activity);
    grid->addWidget(activity, 1, 1);

    realCalls = new QCheckBox(tr("Реальные позывные"), this);
    realCalls->setObjectName(QStringLiteral("realCalls"));
    realCalls->setAccessibleName(realCalls->text());
    realCalls->setFont(faceFont(Face::Serif, 12));
    // Both conditions are needed: with real calls chosen earlier but the file now absent, the box
    // opens unchecked as well as greyed out, and the hint below names the file.
    realCalls->setChecked(now.realCalls && realCallsFound);
    realCalls->setEnabled(realCallsFound);
    grid->addWidget(realCalls, 2, 0, 1, 2);
    realCallsHint = new QLabel(
        realCallsFound
            ? tr("В режимах «Разминка»: позывные из MASTER.SCP")
            : tr("Нет файла %1 (пакет hamradio-files)").arg(QString::fromLatin1(pileup::installedMasterScp)),
        this);
    realCallsHint->setObjectName(QStringLiteral("realCallsHint"));
    realCallsHint->setAccessibleName(realCallsHint->text());
    realCallsHint->setWordWrap(true);
    realCallsHint->setFont(faceFont(Face::Sans, 10));
    realCalls->setToolTip(realCallsHint->text());
    grid->addWidget(realCallsHint, 3, 0, 1, 2);

    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("pileUpOk"));
    ok->setAccessibleName(ok->text());
    // Enter presses OK from the spin box or a check box, though not while Cancel has the focus.
    ok->setDefault(true);
    cancel = new QPushButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("pileUpCancel"));
    cancel->setAccessibleName(cancel->text());
    grid->addWidget(ok, 4, 0);
    grid->addWidget(cancel, 4, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The activity counts only with pile-ups on.
    auto follow = [this] { activity->setEnabled(pileUp->isChecked()); };
    connect(pileUp, &QCheckBox::toggled, this, follow);
    // The box was set before the connection was made, and toggled comes only with a change, so the
    // starting state has to be applied by hand.
    follow();
}

// The activity is returned even with pile-ups off, so a value of 5 survives switching them off and
// can be offered again. Real calls count only while their box is enabled, which keeps the result
// false when the file is absent.
PileUpChoice PileUpDialog::choice() const {
    return {pileUp->isChecked(), activity->value(), realCalls->isEnabled() && realCalls->isChecked()};
}

std::optional<PileUpChoice> PileUpDialog::ask(QWidget* parent, const Scale& s, const PileUpChoice& now,
                                              bool realCallsFound) {
    // The dialog lives on the stack, so its controls are gone on return; choice() copies their
    // values out before that.
    PileUpDialog d(parent, s, now, realCallsFound);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.choice();
}

} // namespace dashwin
