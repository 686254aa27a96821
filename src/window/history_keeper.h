#pragma once
// The history's keeper in the window: the ticked "Хранить историю тренировок" (with its
// opt-in dialog, and the question whether to delete the stored history when unticked),
// "История…", the settings given back at start-up and remembered at the exit, and the one
// message when the store fails. With the item never ticked it makes no file and no folder. The
// store is written on the history's own writer thread, never on the window's: a contact is queued
// there and committed before the next one begins, and the exit commits everything queued.

#include "contest/ports.h"
#include "history/writer.h"
#include "window/look.h"
#include "window/window_place.h"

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
    bool awaitKept(std::chrono::milliseconds most) override;
    // At the exit, once the trainer's workers have ended: everything queued is written.
    void finish();

    // Ticking and unticking as the operator does, dialogs and all.
    void setKept(mainForm& form, bool on);
    void openWindow();
    HistoryWindow* window() const { return window_; }
    // Where the trainer's own windows open; remembered with the settings while history is kept.
    WindowPlaces& places() { return places_; }
    history::Writer& writer() { return writer_; }

    static QString optInText(const QString& path);
    static QString deleteQuestion(const QString& path);

  private:
    void tell(const QString& text);
    void showKept();

    QWidget* mainWindow_;
    Scale scale_;
    QPointer<QAction> keep_;
    HistoryWindow* window_ = nullptr;
    WindowPlaces places_;
    bool refreshQueued_ = false;
    history::Writer writer_; // last: it ends (its thread joined) before the rest goes
};

} // namespace dashwin
