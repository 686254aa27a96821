#pragma once
// Where the trainer's own windows open (the statistics, the conditions, the history): beside
// the main window where the screen has room for them, smaller where it has room for less (never
// below their smallest), over as little of the main window as may be where it has none; and,
// when the history is kept, where the operator last put them, as long as that is on a screen.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>
#include <vector>

class QWidget;

namespace dashwin {

// The frame of a window of size `wanted` (at least `least`) beside the frame `main`, inside
// the screen's available area.
QRect placeBeside(const QRect& main, const QRect& screen, QSize wanted, QSize least);

class WindowPlaces {
  public:
    // The places the history remembers, by the windows' object names.
    void restore(const std::map<QString, QRect>& places) { places_ = places; }
    // The places to remember: each window's now (its frame's corner and its size), and those
    // of windows not opened in this run as they were remembered.
    std::map<QString, QRect> places() const;
    // Shows the window: the first time at its remembered place or beside `main`, later where
    // it was left.
    void show(QWidget* window, const QWidget* main);

  private:
    std::map<QString, QRect> places_;
    std::vector<QPointer<QWidget>> placed_;
};

} // namespace dashwin
