/*
 * Ties the drill held by the main form to the window: a menu action starts or stops it, a red
 * label follows its caption, and the result goes to a result window and to onResult. The form's
 * state is read through snapshot(), which copies out what is needed. follow() is the refresh step
 * and itself calls stop() once a drill is over.
 */
#include "window/drill_view.h"

#include "contest/main_form.h"
#include "score/char_table.h"
#include "window/charts.h"
#include "window/drill_dialog.h"
#include "window/drill_result_window.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

namespace dashwin {

DrillView::DrillView(QWidget* window, const Scale& s, mainForm& form, QLabel* caption)
    : QObject(window), window_(window), scale_(s), form_(form) {
    line_ = new QLabel(caption->parentWidget());
    line_->setObjectName(QStringLiteral("lblDrill"));
    line_->setFont(faceFont(Face::Sans, 10, true));
    setTextColor(line_, qcolor(contest::colors::red));
    // At the right end of the caption's row, past the level and the callbook, in two lines.
    line_->move(caption->x() + s.px(680), caption->y() + s.px(2));
    line_->hide();
    // LanguageChange is delivered to widgets, and this object is not one, so it listens through
    // its label.
    line_->installEventFilter(this);
}

bool DrillView::eventFilter(QObject* o, QEvent* e) {
    if (o == line_ && e->type() == QEvent::LanguageChange) {
        // Forgetting the caption makes follow() see a difference and write the label afresh.
        caption_.clear();
        follow();
    }
    return QObject::eventFilter(o, e);
}

void DrillView::wire(QAction* item) {
    connect(item, &QAction::triggered, this, [this] {
        const bool running = form_.snapshot([](const mainForm& f) { return f.drill.running != nullptr; });
        const DrillDialog::Choice c = DrillDialog::ask(window_, scale_, running);
        if (c.stop) stop();
        if (c.start) {
            // Ends the old drill and delivers its result before the character table for the new
            // one is taken.
            if (running) stop();
            auto [before, mode] = form_.snapshot([](const mainForm& f) {
                return std::make_pair(score::characterTable(f.contestChoice.mode, f.logRecord.contacts),
                                      f.contestChoice.mode);
            });
            // A kept table for this mode, if there is one, replaces that computed from the log's
            // contacts.
            if (keptCharacters)
                if (std::optional<std::vector<score::CharRow>> kept = keptCharacters(mode))
                    before = std::move(*kept);
            form_.startDrill(*c.start, before);
        }
        follow();
        window_->activateWindow();
    });
}

void DrillView::follow() {
    const auto [text, over] = form_.snapshot([](const mainForm& f) {
        return f.drill.running ? std::make_pair(f.drill.running->caption(), f.drill.running->over())
                               : std::make_pair(QString(), false);
    });
    // stopping_ keeps a follow() that arrives during stopDrill() from stopping the same drill
    // twice.
    if (over && !stopping_) {
        stop();
        return;
    }
    line_->setVisible(!text.isEmpty());
    if (caption_ != text) {
        caption_ = text;
        line_->setText(QString(text).replace(QStringLiteral(" · "), QStringLiteral("\n")));
        line_->setAccessibleName(text);
        line_->adjustSize();
    }
}

// The label is cleared even if stopDrill() returns no result. The result window is made at the
// first need and reused afterwards. onResult is told of the result even when the charts are
// unavailable and no window opens.
void DrillView::stop() {
    stopping_ = true;
    const std::optional<drills::Result> r = form_.stopDrill();
    stopping_ = false;
    line_->hide();
    line_->setText(QString());
    line_->setAccessibleName(QString());
    caption_.clear();
    if (!r) return;
    if (chartsOrTell(window_, DrillResultWindow::tr("Итог тренировки"))) {
        if (!result_) result_ = new DrillResultWindow(window_, scale_);
        result_->show(*r);
    }
    if (onResult) onResult(*r);
}

} // namespace dashwin
