#include "contest/data_files.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace contest {
namespace {

std::mutex dirMtx;
QString& dataDirSetting() {
    static QString dir = QStringLiteral(DASHWELL_DATA_DIR);
    return dir;
}

QString join(const QString& folder, const QString& part) {
    if (folder.isEmpty()) return part;
    return folder.endsWith('/') ? folder + part : folder + '/' + part;
}

bool fits(const QFileInfo& info, bool wantFile) {
    return wantFile ? info.isFile() : info.isDir();
}

// The entry of folder named part, exactly or else ignoring case; null when there is none.
QString findEntry(const QString& folder, const QString& part, bool wantFile) {
    const QString exact = join(folder, part);
    if (fits(QFileInfo(exact), wantFile)) return exact;
    if (part == QLatin1String(".") || part == QLatin1String("..")) return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) != 0) continue;
        const QString candidate = join(folder, entry);
        if (fits(QFileInfo(candidate), wantFile)) return candidate;
    }
    return {};
}

// name looked up below root ("" is the working directory), each component ignoring case.
QString findBelow(const QString& root, const QString& name) {
    const QStringList parts = name.split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    QString folder = root;
    if (name.startsWith('/')) folder = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        folder = findEntry(folder, parts[i], i + 1 == parts.size());
        if (folder.isNull()) return {};
    }
    return folder;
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

} // namespace contest
