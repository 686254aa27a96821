/*
 * Appends log rows to a file named by an environment variable; a probe is handed out only once
 * that file is open.
 */
#include "console/qt/log_probe.h"

namespace dashwin {

std::unique_ptr<LogProbe> LogProbe::fromEnvironment() {
    const QString path = qEnvironmentVariable("DASHWELL_PROBE");
    if (path.isEmpty()) return nullptr;
    auto probe = std::make_unique<LogProbe>();
    probe->file_.setFileName(path);
    if (!probe->file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return nullptr;
    return probe;
}

void LogProbe::rowShown(const QStringList& cells) {
    file_.write((QStringLiteral("row\t") + cells.join(QChar('\t')) + QChar('\n')).toUtf8());
    // Flushed after each row, so another process can read it at once.
    file_.flush();
}

} // namespace dashwin
