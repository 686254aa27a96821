/*
 * Turns a layout drawn in abstract units into pixels for the screen at hand, and gives widgets
 * their fonts and colours. The scale factor comes from the screen's logical dpi, and both sizes
 * and rectangles go through the same rounding in px.
 */
#include "console/qt/look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace dashwin {

void prepareScreenScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

Scale Scale::forScreen(const QScreen* screen) {
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // 120 dpi is the scale of one pixel per unit; at 96 dpi the factor is 0.8, so 10 units become
    // 8 pixels.
    return Scale(dpi / 120.0);
}

int Scale::px(int units) const {
    return static_cast<int>(std::lround(units * factor_));
}

QRect Scale::rect(int x, int y, int w, int h) const {
    // The edges are rounded, not the width, so neighbouring rectangles meet without gap or
    // overlap: at 0.8, x 3 and w 3 give edges 2 and 5.
    const int left = px(x), top = px(y);
    return QRect(left, top, px(x + w) - left, px(y + h) - top);
}

QFont faceFont(Face face, double points, bool bold, bool underline) {
    QFont f;
    switch (face) {
    case Face::Sans:
        f.setFamilies({"Liberation Sans", "Arial"});
        f.setStyleHint(QFont::SansSerif);
        break;
    case Face::Serif:
        f.setFamilies({"Liberation Serif", "Times New Roman"});
        f.setStyleHint(QFont::Serif);
        break;
    case Face::Ui:
        f.setFamilies({"DejaVu Sans", "Segoe UI"});
        f.setStyleHint(QFont::SansSerif);
        break;
    }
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
    // The Disabled group keeps its colours, so a disabled widget still looks disabled.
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
    // Without this a plain child widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

} // namespace dashwin
