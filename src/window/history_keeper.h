#pragma once
// The history's keeper in the window: the ticked "Хранить историю тренировок" (with its
// opt-in dialog, and the question whether to delete the stored history when unticked),
// "История…", the settings given back at start-up and remembered at the exit, and the one
// message when the store fails. With the item never ticked it makes no file and no folder.

#include "window/look.h"
#include "window/window_place.h"
#include "contest/ports.h"
#include "history/recorder.h"

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace dashwin {

class HistoryWindow;

class HistoryKeeper : public QObject, public contest::HistoryPort {
    Q_OBJECT
  public:
    // folder: where the store lives; empty: the user's data folder.
    HistoryKeeper(QWidget* mainWindow, const Scale& s, const QString& folder = QString());
    ~HistoryKeeper() override;

    // Once the trainer has started as it always does: with history on, its settings come back.
    void startUp(mainForm& form);
    // The two "Файл" items.
    void wire(mainForm& form, QAction* keep, QAction* open);
    // At the exit: with history on, the settings are remembered for the next start.
    void rememberNow(mainForm& form);

    void contactLogged(const contest::LoggedContact& c) override;

    // Ticking and unticking as the operator does, dialogs and all.
    void setKept(mainForm& form, bool on);
    void openWindow();
    HistoryWindow* window() const { return window_; }
    // Where the trainer's own windows open; remembered with the settings while history is kept.
    WindowPlaces& places() { return places_; }
    history::Recorder& recorder() { return recorder_; }

    static QString optInText(const QString& path);
    static QString deleteQuestion(const QString& path);

  private:
    void tell(const QString& text);
    void showKept();

    QWidget* mainWindow_;
    Scale scale_;
    history::Recorder recorder_;
    QPointer<QAction> keep_;
    HistoryWindow* window_ = nullptr;
    WindowPlaces places_;
    bool refreshQueued_ = false;
};

} // namespace dashwin
