/*
 * Turns layout units into screen pixels and picks the fonts and colours of widgets. A Scale made
 * from a screen's logical dpi does the pixel arithmetic; font sizes bypass it, being set in
 * points. A font comes from a face's preferred families, filtered by what is installed, while the
 * colour helpers edit a copy of a widget's palette and set it back.
 */
#include "window/look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace dashwin {

void prepareScreenScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

Scale Scale::forScreen(const QScreen* screen) {
    // Without a screen 96 dpi is assumed, a factor of 0.8.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return Scale(dpi / 120.0);
}

int Scale::px(int units) const {
    return static_cast<int>(std::lround(units * factor_));
}

QRect Scale::rect(int x, int y, int w, int h) const {
    // Width is the difference of two rounded edges, not a rounded width: at 0.8, x = 3 and w = 3
    // give edges 2 and 5, so 3 pixels, and a neighbour at x = 6 starts at 5. px(3) alone is 2 and
    // would leave a gap.
    const int left = px(x), top = px(y);
    return QRect(left, top, px(x + w) - left, px(y + h) - top);
}

namespace {

struct FaceNames {
    QStringList own;    // the fonts the window was drawn with, in order of preference
    QString substitute; // metric-compatible where there is one, with Cyrillic
    QFont::StyleHint hint;
};

const FaceNames& names(Face face) {
    static const FaceNames sans{{"Microsoft Sans Serif", "Arial"}, "Liberation Sans", QFont::SansSerif};
    static const FaceNames serif{{"Times New Roman"}, "Liberation Serif", QFont::Serif};
    static const FaceNames ui{{"Segoe UI"}, "DejaVu Sans", QFont::SansSerif};
    static const FaceNames narrow{{"Arial Narrow"}, "Liberation Sans Narrow", QFont::SansSerif};
    switch (face) {
    case Face::Serif:
        return serif;
    case Face::Ui:
        return ui;
    case Face::Narrow:
        return narrow;
    case Face::Sans:
        break;
    }
    return sans;
}

const QStringList& installedFamilies() {
    // Read once, at the first call, which needs the application object to exist; fonts installed
    // later go unnoticed.
    static const QStringList families = QFontDatabase::families();
    return families;
}

} // namespace

QStringList faceFamilies(Face face, const QStringList& installed) {
    QStringList out;
    for (const QString& own : names(face).own)
        if (installed.contains(own, Qt::CaseInsensitive)) out << own;
    // Added without a check, so the list is never empty; if it is missing too, the style hint
    // guides Qt's choice.
    out << names(face).substitute;
    return out;
}

QFont faceFont(Face face, double points, bool bold, bool underline) {
    QFont f;
    f.setFamilies(faceFamilies(face, installedFamilies()));
    f.setStyleHint(names(face).hint);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QColor qcolor(contest::Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    // The Disabled group is left alone, so a disabled widget keeps its own text colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    }
    w->setPalette(p);
}

void setBackColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, c);
        p.setColor(group, QPalette::Base, c);
    }
    w->setPalette(p);
    // A plain child widget does not paint its palette's background unless this is set.
    w->setAutoFillBackground(true);
}

} // namespace dashwin
