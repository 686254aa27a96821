#pragma once
// How the window looks: the layout units scaled to the screen, the three font faces and the
// colour helpers every part of the window shares.
//
// Layout units: one unit is one pixel at 120 dpi, so the whole layout is scaled by the
// screen's logical dpi / 120 (0.8 at 96 dpi). Font sizes are points and follow the dpi on
// their own.

#include "contest/main_form.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>

class QScreen;
class QWidget;

namespace dashwin {

// How Qt scales the window for the screen; called before the application object is made.
// Qt rounds its own device-pixel ratio down to a whole number (1 at 96, 120 and 144 dpi, 2 at
// 192 dpi) and the layout's Scale does the rest from the logical dpi, so that the two are not
// multiplied into a fractional ratio: at 120 dpi (125 %) one pixel of the layout is one pixel
// of the screen, and 1-pixel lines and the about-box picture stay crisp at every dpi.
void prepareScreenScaling();

class Scale {
  public:
    explicit Scale(double factor) : factor_(factor) {}
    static Scale forScreen(const QScreen* screen);
    double factor() const { return factor_; }
    int px(int units) const;
    // A rectangle in units; each edge is rounded on its own so that neighbours stay flush.
    QRect rect(int x, int y, int w, int h) const;

  private:
    double factor_;
};

// The program's faces: the entry fields and the log ("Microsoft Sans Serif"), the labels and
// selectors ("Times New Roman"), the menus ("Segoe UI"), and a narrow face that fits a whole
// callsign into its small setting box ("Arial Narrow").
enum class Face { Sans, Serif, Ui, Narrow };

// The families a face is set in, first choice first: the face's own fonts where they are
// installed, then its substitute (Liberation, DejaVu), which stands in where they are missing.
// installed: the families on this machine, as QFontDatabase::families() lists them.
QStringList faceFamilies(Face face, const QStringList& installed);
QFont faceFont(Face face, double points, bool bold = false, bool underline = false);
QColor qcolor(contest::Rgb rgb);

// The window's background, also behind some labels.
inline constexpr contest::Rgb windowBack{171, 192, 220};

void setTextColor(QWidget* w, const QColor& c);
void setBackColor(QWidget* w, const QColor& c);

} // namespace dashwin
