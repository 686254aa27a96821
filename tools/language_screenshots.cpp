// Pictures of the trainer's windows in each of its languages, for the documentation
// (scripts/language-screenshots): the main window and every dialog, made as the operator opens
// them once the language is chosen, each saved as <folder>/<window>-<language>.png.

#include "audio/sdl_output.h"
#include "audio/wave_player.h"
#include "window/about_box.h"
#include "window/conditions_dialog.h"
#include "window/drill_dialog.h"
#include "window/drill_result_window.h"
#include "window/history_keeper.h"
#include "window/keys_dialog.h"
#include "window/language.h"
#include "window/log_saving.h"
#include "window/look.h"
#include "window/main_window.h"
#include "window/own_key_dialog.h"
#include "window/pileup_dialog.h"
#include "window/run_dialog.h"
#include "window/session_log_window.h"
#include "window/statistics.h"
#include "window/stats_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Makes the widget visible and leaves it so; hiding it again is up to the caller. A picture that
// cannot be written is reported, and the run goes on to the next.
void save(QWidget* w, const QString& path) {
    w->show();
    w->raise();
    // Showing a widget queues layout and paint events, and handling those may queue more, so the
    // queue is run several times before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (!w->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A speed drill's staircase of twelve contacts, with its reversals.
drills::Result speedDrill() {
    drills::Result r;
    r.kind = drills::Kind::Speed;
    r.mode = 1;
    r.contacts = 12;
    // Two right answers at a level raise it by 2: 20, 22, 24, 26. The miss at 26 brings it down to
    // 24, two right answers there raise it to 26 again, and the second miss brings it down by only
    // 1, to 25. Both arrays need as many entries as the loop below takes.
    const double levels[] = {20, 20, 22, 22, 24, 24, 26, 24, 24, 26, 25, 25};
    const bool right[] = {true, true, true, true, true, true, false, true, true, false, true, true};
    // The third value marks the reversals: the level turns down at trial 6, up at 8 and down again
    // at 9, counted from 0.
    for (int i = 0; i < 12; ++i)
        r.trials.push_back({levels[i], right[i], i == 6 || i == 8 || i == 9});
    // Set by hand, not worked out from the trials above; change the two together.
    r.estimate = drills::Threshold{25.0, 1.0, 3};
    return r;
}

// A session of the warm-up as the history keeps it, with three contacts.
dashwin::SessionLogWindow* sessionLog(QWidget* parent, const dashwin::Scale& s) {
    history::Session session;
    session.mode = 1;
    session.modeName = QStringLiteral("Разминка");
    session.startedUtc = QDateTime(QDate(2026, 12, 31), QTime(18, 0), QTimeZone::utc());
    session.endedUtc = session.startedUtc.addSecs(900);
    std::vector<history::Contact> contacts;
    const char* const calls[] = {"RA3XYZ", "UA9ABC", "RW1AA"};
    // Contact i is numbered i + 1, padded to 001, and timed at minute 2 * i + 1: 18:01, 18:03 and
    // 18:05, inside the session's 15 minutes. The time pattern has room for one digit of minutes,
    // so it serves up to i = 4.
    for (int i = 0; i < 3; ++i) {
        history::Contact c;
        c.cells = {QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0')),
                   QStringLiteral("18:0%1").arg(2 * i + 1), QString::fromLatin1(calls[i]),
                   QStringLiteral("599"), QStringLiteral("599")};
        contacts.push_back(c);
    }
    return new dashwin::SessionLogWindow(parent, s, session, contacts);
}

} // namespace

int main(int argc, char** argv) {
    dashwin::prepareScreenScaling();
    QApplication app(argc, argv);
    // Checked after QApplication is built, because that takes Qt's own options out of argc and
    // argv; what is left at argv[1] is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: language_screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QTemporaryDir data; // no history of the user's is read or written
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Opened once for all the languages and declared outside the loop, because every main window
    // is given a pointer to its noise and must be gone before it.
    auto output = audio::SdlOutput::open();
    audio::installWavePlayer(output.get());
    for (const QString& language : dashwin::availableLanguages()) {
        // The language is set before any window of this pass is built, so each one is made with it
        // in force.
        dashwin::setLanguage(language);
        const QString end = QChar('-') + language + QStringLiteral(".png");
        dashwin::MainWindow window(&output->noise(), 7);
        save(&window, folder + QStringLiteral("/main") + end);
        // Taken from the screen the main window is on, once it has been shown, and used for the
        // dialogs built below.
        const dashwin::Scale s = dashwin::Scale::forScreen(window.screen());
        window.openConditions();
        save(window.conditionsDialog(), folder + QStringLiteral("/conditions") + end);
        window.conditionsDialog()->hide();
        window.statistics().open();
        save(window.statistics().window(), folder + QStringLiteral("/statistics") + end);
        window.statistics().window()->hide();
        window.history().openWindow();
        // If no such window is found, this picture is left out without a message.
        if (auto* history = window.findChild<QWidget*>(QStringLiteral("historyForm"))) {
            history->resize(s.px(900), s.px(560)); // as the operator would open it out
            save(history, folder + QStringLiteral("/history") + end);
            history->hide();
        }
        // The dialogs from here on are locals declared after the main window, so they are
        // destroyed before it at the end of each pass. Declared earlier, a child dialog would be
        // deleted by its parent as well.
        dashwin::PileUpDialog pileUp(&window, s, dashwin::PileUpChoice{}, true);
        save(&pileUp, folder + QStringLiteral("/pileup") + end);
        dashwin::RunDialog run(&window, s);
        save(&run, folder + QStringLiteral("/run") + end);
        dashwin::AboutBox about(&window, s);
        save(&about, folder + QStringLiteral("/about") + end);
        dashwin::SaveDialog saving(&window, dashwin::saveTitle(), dashwin::logFilters(),
                                   QStringLiteral("adi"));
        save(&saving, folder + QStringLiteral("/save") + end);
        dashwin::KeysDialog keys(&window, s, contest::KeySet());
        save(&keys, folder + QStringLiteral("/keys") + end);
        // The message that refuses a key another action holds.
        QMessageBox refused(QMessageBox::Warning, keys.windowTitle(),
                            dashwin::KeysDialog::refusal(QStringLiteral("F5"), contest::Action::Cq),
                            QMessageBox::Ok, &keys);
        save(&refused, folder + QStringLiteral("/message") + end);
        keys.hide();
        contest::OwnKeySettings paddle;
        paddle.mode = contest::KeyMode::IambicB;
        dashwin::OwnKeyDialog ownKey(&window, s, paddle);
        save(&ownKey, folder + QStringLiteral("/own-key") + end);
        ownKey.hide();
        dashwin::DrillDialog drill(&window, s, false);
        save(&drill, folder + QStringLiteral("/drill") + end);
        dashwin::DrillResultWindow result(&window, s);
        // This show() takes the result to display; the one in save() is QWidget's own and only
        // makes the window visible.
        result.show(speedDrill());
        save(&result, folder + QStringLiteral("/drill-result") + end);
        result.hide();
        // Owned here although it has a parent: it is deleted at the end of the pass, before the
        // main window, and a deleted child takes itself off its parent's list.
        std::unique_ptr<dashwin::SessionLogWindow> log(sessionLog(&window, s));
        save(log.get(), folder + QStringLiteral("/session-log") + end);
    }
    // The player is uninstalled before the output is shut down and closed, so that no sound is
    // handed to an output that has ended.
    audio::installWavePlayer(nullptr);
    output->shutdown();
    output->close();
    return 0;
}
