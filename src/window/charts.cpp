#include "window/charts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMessageBox>
#include <QStringList>

namespace dashwin {

namespace {

Charts* built = nullptr;

struct Loaded {
    Charts* charts = nullptr;
    QString why;
};

// The places of the module: beside the program (its build folder), in the library folder
// beside the program's own folder (<prefix>/bin/../lib/dashwell: any install prefix, the Debian
// package, a package unpacked anywhere), and the library folder of the prefix it was built for.
QStringList places() {
    const QString name = QStringLiteral("dashwell_charts.so");
    const QString here = QCoreApplication::applicationDirPath();
    QStringList at;
    if (!here.isEmpty()) {
        at << QDir(here).filePath(name);
        at << QDir::cleanPath(QDir(here).filePath(QStringLiteral(DASHWELL_CHARTS_DIR_FROM_BIN "/") + name));
    }
    at << QDir(QStringLiteral(DASHWELL_CHARTS_DIR)).filePath(name);
    at.removeDuplicates();
    return at;
}

Loaded load() {
    Loaded l;
    QStringList failures;
    for (const QString& path : places()) {
        QLibrary module(path);
        if (!module.load()) {
            failures << module.errorString();
            continue;
        }
        using Make = Charts* (*)();
        auto make = reinterpret_cast<Make>(module.resolve("dashwell_charts"));
        if (!make) {
            failures << module.errorString();
            continue;
        }
        // The module stays loaded for the rest of the run: the graphs are made from it.
        l.charts = make();
        return l;
    }
    l.why = failures.join(QStringLiteral("; "));
    return l;
}

} // namespace

void provideCharts(Charts* c) {
    built = c;
}

Charts* charts(QString* why) {
    if (built) return built;
    static const Loaded loaded = load();
    if (why) *why = loaded.why;
    return loaded.charts;
}

bool chartsOrTell(QWidget* parent, const QString& window) {
    QString why;
    if (charts(&why)) return true;
    const QString title = QCoreApplication::translate("Charts", "Модуль графиков не найден");
    QMessageBox box(QMessageBox::Warning, title,
                    QCoreApplication::translate(
                        "Charts", "Окно «%1» не открыть без модуля графиков dashwell_charts.so.\n%2")
                        .arg(window, why),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("chartsMissing"));
    box.setAccessibleName(title);
    box.exec();
    return false;
}

} // namespace dashwin
