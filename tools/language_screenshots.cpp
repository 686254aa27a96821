// Pictures of the trainer's windows in each of its languages, for the documentation
// (scripts/language-screenshots): the main window and every dialog, made as the operator opens
// them once the language is chosen, each saved as <folder>/<window>-<language>.png.

#include "audio/sdl_output.h"
#include "audio/wave_player.h"
#include "window/about_box.h"
#include "window/conditions_dialog.h"
#include "window/history_keeper.h"
#include "window/language.h"
#include "window/log_saving.h"
#include "window/look.h"
#include "window/main_window.h"
#include "window/pileup_dialog.h"
#include "window/run_dialog.h"
#include "window/statistics.h"
#include "window/stats_window.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void save(QWidget* w, const QString& path) {
    w->show();
    w->raise();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (!w->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    dashwin::prepareScreenScaling();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: language_screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QTemporaryDir data; // no history of the user's is read or written
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    auto output = audio::SdlOutput::open();
    audio::installWavePlayer(output.get());
    for (const QString& language : dashwin::availableLanguages()) {
        dashwin::setLanguage(language);
        const QString end = QChar('-') + language + QStringLiteral(".png");
        dashwin::MainWindow window(&output->noise(), 7);
        save(&window, folder + QStringLiteral("/main") + end);
        const dashwin::Scale s = dashwin::Scale::forScreen(window.screen());
        window.openConditions();
        save(window.conditionsDialog(), folder + QStringLiteral("/conditions") + end);
        window.conditionsDialog()->hide();
        window.statistics().open();
        save(window.statistics().window(), folder + QStringLiteral("/statistics") + end);
        window.statistics().window()->hide();
        window.history().openWindow();
        if (auto* history = window.findChild<QWidget*>(QStringLiteral("historyForm"))) {
            history->resize(s.px(900), s.px(560)); // as the operator would open it out
            save(history, folder + QStringLiteral("/history") + end);
            history->hide();
        }
        dashwin::PileUpDialog pileUp(&window, s, dashwin::PileUpChoice{}, true);
        save(&pileUp, folder + QStringLiteral("/pileup") + end);
        dashwin::RunDialog run(&window, s);
        save(&run, folder + QStringLiteral("/run") + end);
        dashwin::AboutBox about(&window, s);
        save(&about, folder + QStringLiteral("/about") + end);
        dashwin::SaveDialog saving(&window, dashwin::saveTitle(), dashwin::logFilters(), QStringLiteral("adi"));
        save(&saving, folder + QStringLiteral("/save") + end);
    }
    audio::installWavePlayer(nullptr);
    output->shutdown();
    output->close();
    return 0;
}
