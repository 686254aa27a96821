// The dashwell program: the trainer's window on the desktop, with its sound on the SDL output.

#include "audio/sdl_output.h"
#include "audio/wave_player.h"
#include "window/language.h"
#include "window/look.h"
#include "window/main_window.h"
#include "window/probe_hooks.h"
#include "window/quit_signals.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

int main(int argc, char** argv) {
    dashwin::prepareScreenScaling();
    QApplication app(argc, argv);
    // The accessibility bridge connects to the desktop's session bus when the first control gets
    // its text, and waits for it (where no bus runs, D-Bus starts one first). The connection is
    // made on a thread of its own meanwhile, while the window is built: the bridge then finds it
    // made, or nearly.
    std::thread sessionBus([] { QDBusConnection::sessionBus(); });
    QApplication::setApplicationName(QStringLiteral("Dashwell"));
    QApplication::setApplicationVersion(QStringLiteral(DASHWELL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.dashwell.Dashwell"));
    // Russian, with Qt's own dialogs and buttons in Russian too, whatever the system's locale;
    // "--lang en" starts the trainer in English.
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Morse-code (CW) contest trainer"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption language(QStringLiteral("lang"),
                                      QStringLiteral("The language of the window: ") +
                                          dashwin::availableLanguages().join(QStringLiteral(", ")),
                                      QStringLiteral("code"));
    options.addOption(language);
    options.process(app);
    if (!dashwin::startLanguage(options.value(language)))
        std::fprintf(stderr, "dashwell: no catalogue for the language '%s'; the window is in Russian\n",
                     qPrintable(options.value(language)));
    dashwin::probeKeys(app); // only with DASHWELL_PROBE set (the end-to-end tests)

    auto output = audio::SdlOutput::open();
    audio::installWavePlayer(output.get());

    int status = 0;
    {
        std::unique_ptr<dashwin::MainWindow> window;
        // SIGTERM, SIGINT and SIGHUP close the trainer as "Выход" does.
        const dashwin::QuitSignals quitSignals([&window] {
            if (window)
                window->exitProgram();
            else
                QApplication::closeAllWindows(); // the missing-callbook message
        });
        try {
            window = std::make_unique<dashwin::MainWindow>(&output->noise());
        } catch (const contest::StartupError&) {
            status = 1; // the missing callbook has been reported
        }
        sessionBus.join(); // made by now: the window's controls have asked for it
        if (window) {
            QApplication::setWindowIcon(window->windowIcon());
            window->show();
            QApplication::exec();
        }
    }
    audio::installWavePlayer(nullptr);
    output->shutdown();
    // A stalled sound device keeps SDL's write to it waiting: the ordinary end of the program,
    // which flushes every open stream, would wait with it for ever.
    if (!output->close()) std::_Exit(status);
    return status;
}
