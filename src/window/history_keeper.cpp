/*
 * Joins the history's writer to the trainer's window: the menu items, the dialogs, the settings
 * and the history window. Work on the recorder goes through writer_, with call where the answer is
 * needed before going on and post where it is not. The writer's callbacks arrive on its own thread
 * and are queued to the window's before they touch a widget. Whether history is on is asked of
 * writer_ each time, and the menu tick only mirrors it. At the exit rememberNow has to come before
 * finish, so that the settings are among what finish writes.
 */
#include "window/history_keeper.h"

#include "window/charts.h"
#include "window/history_window.h"
#include "window/settings_memory.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace dashwin {

namespace {

// An empty folder means the default one; it is settled here because the writer takes its folder in
// the initializer list.
QString folderOrDefault(const QString& folder) {
    return folder.isEmpty() ? history::Store::defaultFolder() : folder;
}

} // namespace

// The writer's callback captures this while the object is still being built. writer_ is declared
// last, so the members that tell uses are already initialized by then.
HistoryKeeper::HistoryKeeper(QWidget* mainWindow, const Scale& s, const QString& folder)
    : mainWindow_(mainWindow), scale_(s),
      writer_(folderOrDefault(folder), [this](const QString& text) { tell(text); }) {
    // Told on the writer's thread once a contact is in the store: the history window, when open,
    // reads it again on the window thread.
    writer_.onKept([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Gathers a burst into one refresh: of three contacts already waiting in the event
                // queue, the first sets the flag and the other two return. The flag is touched on
                // the window thread alone, so a plain bool is enough.
                if (!window_ || !window_->isVisible() || refreshQueued_) return;
                refreshQueued_ = true;
                QTimer::singleShot(0, this, [this] {
                    // Cleared before the refresh, so that a contact kept from here on can queue
                    // the next one.
                    refreshQueued_ = false;
                    if (window_ && window_->isVisible()) window_->refresh();
                });
            },
            Qt::QueuedConnection);
    });
}

HistoryKeeper::~HistoryKeeper() = default;

QString HistoryKeeper::optInText(const QString& path) {
    return QStringLiteral(
               "Тренажёр будет хранить историю тренировок в файле\n%1\n\n"
               "Хранятся: каждый сеанс (дата, режим, уровень, скорости, тон, условия, счёт) и каждая связь "
               "журнала (что станция передала и что принято, её скорость, тон и сила, повторы, время до "
               "Enter), "
               "а также установки тренажёра, которые вернутся при следующем запуске.\n\n"
               "Снять пункт можно в любой момент; тогда тренажёр спросит, удалить ли сохранённую историю.")
        .arg(QDir::toNativeSeparators(path));
}

QString HistoryKeeper::deleteQuestion(const QString& path) {
    return QStringLiteral("Удалить сохранённую историю тренировок?\n%1").arg(QDir::toNativeSeparators(path));
}

void HistoryKeeper::tell(const QString& text) {
    // Told on the writer's thread; shown on the window's once the call that failed has returned:
    // a contact being closed is not held up by it.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // The tick is set right before the dialog opens, so the menu already shows the
            // writer's state while the message is read.
            showKept();
            QMessageBox box(QMessageBox::Warning, history::Recorder::title(), text, QMessageBox::Ok,
                            mainWindow_);
            box.setObjectName(QStringLiteral("historyMessage"));
            box.setAccessibleName(history::Recorder::title());
            box.exec();
            // Back to the trainer's window, whose activation puts the focus into the callsign field.
            if (mainWindow_) mainWindow_->activateWindow();
        },
        Qt::QueuedConnection);
}

void HistoryKeeper::showKept() {
    // Null until wire has run, and a failure during startUp can be told before that.
    if (!keep_) return;
    // Setting the tick would emit toggled and lead into setKept, which is meant for the operator's
    // own ticks.
    const QSignalBlocker quiet(keep_);
    keep_->setChecked(writer_.on());
}

void HistoryKeeper::startUp(mainForm& form) {
    // The settings come back before the trainer's first step: waited for here, once.
    const std::optional<history::Remembered> r =
        writer_.call([](history::Recorder& rec) { return rec.start() ? rec.remembered() : std::nullopt; });
    // Empty when the recorder did not start or has nothing remembered; the trainer then keeps the
    // settings it started with.
    if (!r) return;
    const QStringList reset = restoreRemembered(form, *r);
    places_.restore(r->windows);
    if (reset.isEmpty()) return;
    // Put off to the event loop, so that startUp returns without waiting for the operator to close
    // the message. The text is made now and captured by value.
    QTimer::singleShot(0, this, [this, text = resetText(reset)] {
        QMessageBox box(QMessageBox::Warning, history::Recorder::title(), text, QMessageBox::Ok, mainWindow_);
        box.setObjectName(QStringLiteral("historySettingsReset"));
        box.setAccessibleName(history::Recorder::title());
        box.exec();
        if (mainWindow_) mainWindow_->activateWindow();
    });
}

void HistoryKeeper::wire(mainForm& form, QAction* keep, QAction* open) {
    keep_ = keep;
    keep->setCheckable(true);
    showKept();
    // The form is captured by reference, so it must outlive this connection.
    connect(keep, &QAction::toggled, this, [this, &form](bool on) { setKept(form, on); });
    connect(open, &QAction::triggered, this, [this] { openWindow(); });
}

// The item has already changed its tick when this is called, so the tick is provisional until
// showKept at the end. If the operator ticks it and presses the cancel button, writer_.on() is
// still false and the tick is taken off again.
void HistoryKeeper::setKept(mainForm& form, bool on) {
    if (on == writer_.on()) {
        showKept();
        return;
    }
    if (on) {
        QMessageBox box(QMessageBox::Information, history::Recorder::title(), optInText(writer_.path()),
                        QMessageBox::Ok | QMessageBox::Cancel, mainWindow_);
        box.setObjectName(QStringLiteral("historyOptIn"));
        box.setAccessibleName(history::Recorder::title());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Хранить"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
        // The recorder is turned on only after consent, and the current settings are stored only
        // if that succeeded, without waiting for the exit.
        if (box.exec() == QMessageBox::Ok &&
            writer_.call([](history::Recorder& rec) { return rec.turnOn(); }))
            rememberNow(form);
    } else {
        QMessageBox box(QMessageBox::Question, history::Recorder::title(), deleteQuestion(writer_.path()),
                        QMessageBox::Yes | QMessageBox::No, mainWindow_);
        box.setObjectName(QStringLiteral("historyDelete"));
        box.setAccessibleName(history::Recorder::title());
        // Enter pressed without reading keeps the stored history.
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        const bool erase = box.exec() == QMessageBox::Yes;
        // History goes off whatever the answer; the answer decides only whether the stored data is
        // erased.
        writer_.call([erase](history::Recorder& rec) { rec.turnOff(erase); });
    }
    showKept();
    // An open window may be showing history that has just been erased.
    if (window_ && window_->isVisible()) window_->refresh();
}

void HistoryKeeper::openWindow() {
    if (!window_) {
        // Without charts window_ stays null, so the next opening tries again. Once made, the
        // window is reused.
        if (!chartsOrTell(mainWindow_, QStringLiteral("История тренировок"))) return;
        window_ = new HistoryWindow(mainWindow_, scale_, writer_.path());
    }
    // Passed on at each opening, since history may have been switched on or off since the last
    // one.
    window_->setStoreChecked(writer_.on());
    window_->refresh();
    places_.show(window_, mainWindow_);
    window_->raise();
}

void HistoryKeeper::rememberNow(mainForm& form) {
    if (!writer_.on()) return;
    // The form and the window places are read here, on the caller's thread; the queued task gets a
    // copy and does not touch either.
    history::Remembered r = rememberedOf(form);
    r.windows = places_.places();
    writer_.post([r](history::Recorder& rec) { rec.remember(r); });
}

void HistoryKeeper::contactLogged(const contest::LoggedContact& c) {
    writer_.contactLogged(c);
}

bool HistoryKeeper::awaitKept(std::chrono::milliseconds most) {
    return writer_.awaitKept(most);
}

void HistoryKeeper::finish() {
    writer_.finish();
}

} // namespace dashwin
