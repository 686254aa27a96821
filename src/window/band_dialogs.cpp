#include "window/main_window.h"

#include "window/conditions_dialog.h"
#include "window/history_keeper.h"
#include "window/menus.h"
#include "window/pileup_dialog.h"

#include <QAction>

// The band's two dialogs as the window opens them: "Пайлап…" (modal, the item ticked while
// pile-ups are on) and "Условия на диапазоне…" (a side window, made at its first opening).

namespace dashwin {

void MainWindow::openPileUp() {
    if (!form_ || finished_) return;
    PileUpChoice now;
    now = form_->snapshot([](const mainForm& f) {
        // During a drill the dialog shows the choice its end gives back.
        if (f.drill.running) return PileUpChoice{f.drill.pileUps, f.drill.pileUpActivity, f.realCalls.on};
        return PileUpChoice{f.pile.on, f.pile.activity, f.realCalls.on};
    });
    if (const std::optional<PileUpChoice> c = PileUpDialog::ask(this, scale_, now, form_->realCallsFound())) {
        form_->setPileUp(c->on, c->activity);
        form_->setRealCalls(c->realCalls);
    }
    // The item is ticked while pile-ups are on, whatever the click did to it.
    menus_->item(QStringLiteral("пайлапToolStripMenuItem"))->setChecked(form_->pileUpOn());
    activateWindow();
}

void MainWindow::openConditions() {
    if (!form_ || finished_) return;
    if (!conditions_) {
        conditions_ = new ConditionsDialog(this, scale_);
        // Each change the operator makes holds for every station drawn from now on; the dialog
        // then shows what the trainer took (brought into its ranges).
        conditions_->onChange([this](const band::Conditions& c) {
            form_->setConditions(c);
            conditions_->showConditions(form_->currentConditions());
        });
    }
    conditions_->showConditions(form_->currentConditions());
    conditions_->showStationSnr(stationSnrDb_);
    history_->places().show(conditions_, this);
    conditions_->raise();
    conditions_->activateWindow();
}

} // namespace dashwin
