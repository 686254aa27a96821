// Every window in both languages fits its texts: no label's text wider than the label, no two
// controls of one parent over each other (run at 100 %, 125 %, 150 % and 200 %, the
// window_at_*_dpi tests).

#include "every_window.h"
#include "window/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSizeGrip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window_tests {
namespace {

// What does not fit: a label or button whose text is wider than the control, two visible
// controls of one parent that overlap.
std::vector<std::string> crowding(QWidget* window) {
    std::vector<std::string> found;
    QList<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window) widgets << w; // the dialogs it owns are checked on their own
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
        const std::string name = whereOf(w).toStdString();
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
            int widest = 0;
            for (const QString& line : l->text().split(QChar('\n')))
                widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
            if (widest > l->contentsRect().width())
                found.push_back(name + ": \"" + l->text().toStdString() + "\" is " + std::to_string(widest) +
                                " px in " + std::to_string(l->contentsRect().width()));
        }
        // A check box or radio button needs its mark beside its text; a push button's text must
        // fit within it.
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || b->text().isEmpty()) continue;
        const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        const int needs = marked ? b->sizeHint().width()
                                 : b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QChar('&')));
        if (needs > b->width())
            found.push_back(name + ": \"" + b->text().toStdString() + "\" needs " + std::to_string(needs) +
                            " px, has " + std::to_string(b->width()));
    }
    // Overlaps among the controls placed side by side in one parent; self-sized controls of the
    // described window may touch by their margins, and a dialog's size grip lies over its corner.
    const int margin = window->fontMetrics().height() / 4;
    for (QWidget* parent : widgets) {
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow() && k->isVisibleTo(window) &&
                                                     !k->objectName().startsWith(QStringLiteral("qt_")) &&
                                                     !qobject_cast<QSizeGrip*>(k))
                kids << k;
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j)
                if (const QRect both = kids[i]->geometry() & kids[j]->geometry();
                    both.width() > margin && both.height() > margin)
                    found.push_back(whereOf(kids[i]).toStdString() + " overlaps " +
                                    whereOf(kids[j]).toStdString());
    }
    return found;
}

// Runs at 100 %, 125 %, 150 % and 200 % (the window_at_*_dpi tests) as the other layout tests do.
// Each window is made in the language, as the operator opens it once the language is chosen
// (the modal dialogs cannot be open while the language changes).
TEST(LayoutInBothLanguages, EveryTextFitsItsControlAndNoControlsOverlap) {
    for (const char* language : {"ru", "en"}) {
        ASSERT_TRUE(dashwin::setLanguage(QString::fromLatin1(language)));
        WindowRig rig;
        rig.win().windowStateChanged();
        for (const WindowOpener& opener : everyWindow()) {
            SCOPED_TRACE(opener.name);
            opener.open(rig, [&](QWidget* w) {
                QApplication::processEvents(); // the layouts' requests, as the window's own loop runs them
                for (const std::string& problem : crowding(w))
                    ADD_FAILURE() << language << ", " << opener.name << ": " << problem;
            });
        }
    }
    dashwin::setLanguage(QStringLiteral("ru"));
}

} // namespace
} // namespace window_tests
