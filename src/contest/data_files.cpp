#include "contest/data_files.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace contest {
namespace {

std::mutex dirMtx;
QString& dataDirSetting() {
    // The running program's own file, whatever name or link it was started by.
    static QString dir = dataDirFor(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return dir;
}

QString join(const QString& folder, const QString& part) {
    if (folder.isEmpty()) return part;
    return folder.endsWith('/') ? folder + part : folder + '/' + part;
}

bool fits(const QString& path, bool wantFile) {
    const QFileInfo info(path);
    return wantFile ? info.isFile() : info.isDir();
}

// parts[i..] looked up below folder: each part as written first, then every entry of the folder
// that equals it ignoring case, until one leads to a file. Null when none does.
QString findParts(const QString& folder, const QStringList& parts, qsizetype i) {
    const bool last = i + 1 == parts.size();
    const QString& part = parts[i];
    QStringList candidates{join(folder, part)};
    if (part != QLatin1String(".") && part != QLatin1String("..")) {
        const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries)
            if (entry != part && entry.compare(part, Qt::CaseInsensitive) == 0)
                candidates.append(join(folder, entry));
    }
    for (const QString& candidate : candidates) {
        if (!fits(candidate, last)) continue;
        if (last) return candidate;
        const QString found = findParts(candidate, parts, i + 1);
        if (!found.isNull()) return found;
    }
    return {};
}

// name looked up below root ("" is the working directory), each component ignoring case.
QString findBelow(const QString& root, const QString& name) {
    const QStringList parts = name.split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    return findParts(name.startsWith('/') ? QStringLiteral("/") : root, parts, 0);
}

} // namespace

QString findDataFile(const QString& name) {
    if (name.isEmpty()) return {};
    if (QFileInfo(name).isFile()) return name;
    QString found = findBelow(QString(), name);
    if (found.isNull() && QDir::isRelativePath(name)) {
        const QString dir = installedDataDir();
        if (!dir.isEmpty()) found = findBelow(dir, name);
    }
    return found;
}

QString installedDataDir() {
    std::lock_guard lock(dirMtx);
    return dataDirSetting();
}

void setInstalledDataDir(const QString& dir) {
    std::lock_guard lock(dirMtx);
    dataDirSetting() = dir;
}

QString dataDirFor(const QString& programFile) {
    if (!programFile.isEmpty()) {
        const QString beside = QDir::cleanPath(QFileInfo(programFile).absolutePath() + '/' +
                                               QStringLiteral(DASHWELL_DATA_DIR_FROM_BIN));
        if (QFileInfo(beside).isDir()) return beside;
    }
    return QStringLiteral(DASHWELL_DATA_DIR);
}

} // namespace contest
