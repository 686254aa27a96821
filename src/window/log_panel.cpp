/*
 * Builds the framed panel with its three captions and the log table, and copies a window state
 * into them. Positions inside the panel go through PanelOrigin, which counts them from the inner
 * edge of the frame. On each show() the state's Russian texts are translated on their way to the
 * widgets, while the log's rows go to the table as they are.
 */
#include "window/log_panel.h"

#include "window/auto_size.h"
#include "window/language.h"
#include "window/log_list.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

namespace dashwin {

namespace {

// The panel's controls are placed inside its border.
class PanelOrigin {
  public:
    // The frame's width is in pixels and is not scaled. It is read once here, so the panel's line
    // width must be set before. At scale 1 with a frame of 1, at(10, 10) gives (11, 11).
    PanelOrigin(const QFrame* panel, const Scale& s) : inset_(panel->frameWidth()), s_(s) {}
    QPoint at(int x, int y) const { return QPoint(inset_ + s_.px(x), inset_ + s_.px(y)); }
    QRect rect(int x, int y, int w, int h) const { return s_.rect(x, y, w, h).translated(inset_, inset_); }

  private:
    int inset_;
    const Scale& s_;
};

// Without withColor the label keeps the colour it was built with, as lbl_R does. The colour is set
// only when it differs.
void showLabel(QLabel* w, const contest::Label& l, bool withColor) {
    setAutoText(w, trainerText(l.text));
    w->setVisible(l.visible);
    if (withColor && w->palette().color(QPalette::WindowText) != qcolor(l.color))
        setTextColor(w, qcolor(l.color));
}

} // namespace

LogPanel::LogPanel(QWidget* parent, const Scale& s) {
    panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    panel->setLineWidth(1);
    panel->setGeometry(s.rect(288, 44, 828, 447));
    setBackColor(panel, qcolor(contest::colors::stripe));
    const PanelOrigin origin(panel, s);

    auto label = [&](const char* name, int x, int y, const QString& text, const QFont& f,
                     contest::Rgb color) {
        // Made at 0, 0 and then moved, because the final place has to include the frame's inset.
        QLabel* l = autoLabel(panel, s, name, 0, 0, text, f);
        l->move(origin.at(x, y));
        setTextColor(l, qcolor(color));
        return l;
    };
    lbl_R = label("lbl_R", 10, 10, QCoreApplication::translate("mainForm", "Разминка"),
                  faceFont(Face::Serif, 19.8, true, true), contest::colors::blue);
    lbl_Lev = label("lbl_Lev", 293, 16, QCoreApplication::translate("mainForm", "Любитель"),
                    faceFont(Face::Serif, 16.2, true), contest::colors::blue);
    lbl_File = label("lbl_File", 538, 16, QCoreApplication::translate("mainForm", "Россия"),
                     faceFont(Face::Serif, 16.2, true), contest::colors::red);

    listView = new LogList(panel, s);
    // Both bottoms are in the panel's coordinates. The list ends at 60 + 402 = 462 units in a
    // panel 447 high, so a strip at its lower end is hidden.
    listView->setGeometry(origin.rect(-1, 60, 828, 402));
    // The list reaches below the panel's border; its last rows must not hide there.
    const int covered = listView->geometry().bottom() - panel->contentsRect().bottom();
    listView->setCoveredBottom(covered);
}

void LogPanel::show(const WindowState& st) {
    showLabel(lbl_R, st.lbl_R, false);
    showLabel(lbl_Lev, st.lbl_Lev, true);
    showLabel(lbl_File, st.lbl_File, true);
    listView->showCaptions({trainerText(st.columnHeader4), trainerText(st.columnHeader5),
                            trainerText(st.columnHeader6), trainerText(st.columnHeader7)});
    listView->showRows(st.listView, st.firstRow, st.logRows, st.rowSnrDb);
}

} // namespace dashwin
