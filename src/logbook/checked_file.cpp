/*
 * Writes a file through a temporary one in the same folder and renames it over the target at the
 * end. The calls go open(), write() any number of times, commit(); the first failure is kept in
 * error_ and makes later writes and the commit fail too. written_ adds up the bytes the system
 * took, and commit() compares it with the file's size. The destructor closes and removes whatever
 * was not committed.
 */
#include "logbook/checked_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace logbook {

namespace {

// The usual causes in the operator's words, the system's text for the rest.
QString reason(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("logbook", "на диске нет места");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("logbook", "нет прав на запись");
    case EROFS:
        return QCoreApplication::translate("logbook", "диск только для чтения");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("logbook", "нет такой папки");
    case EISDIR:
        return QCoreApplication::translate("logbook", "под этим именем папка");
    case EIO:
        return QCoreApplication::translate("logbook", "ошибка ввода-вывода");
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

} // namespace

CheckedFile::CheckedFile(QString path) : path_(std::move(path)) {}

CheckedFile::~CheckedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
}

bool CheckedFile::fail(int err) {
    // The first cause is kept: a later failure that only follows from it does not replace the text
    // the operator sees.
    if (error_.isEmpty()) error_ = reason(err);
    return false;
}

bool CheckedFile::open() {
    const QFileInfo target(path_);
    // Found here, before any bytes are written, since a file cannot be renamed over a folder.
    if (target.isDir()) return fail(EISDIR);
    const QString folder = target.absolutePath();
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(path_).constData(), &old) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1/.%2.%3.tmp")
                                 .arg(folder, target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        // O_EXCL refuses a name already in use, so no existing file is overwritten; only that case
        // (EEXIST) tries another random name.
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // temporary_ is set only once the file has been made, so the destructor never removes
            // one this object did not create.
            fd_ = fd;
            temporary_ = name;
            // A file saved again keeps who may read it.
            if (exists && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) return fail(errno);
    }
    return fail(EEXIST);
}

bool CheckedFile::write(const QByteArray& bytes) {
    if (fd_ < 0 || !error_.isEmpty()) return fail(EBADF);
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, at, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        // Taken as a full disk; going on would repeat the loop with nothing gained.
        if (n == 0) return fail(ENOSPC);
        // A write may take fewer bytes than asked; the next turn goes on from the first one not
        // taken.
        at += n;
        left -= n;
        written_ += n;
    }
    return true;
}

bool CheckedFile::commit() {
    if (fd_ < 0) return fail(EBADF);
    if (!error_.isEmpty()) return false;
    if (::fsync(fd_) != 0) return fail(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail(errno);
    if (st.st_size != written_) return fail(EIO);
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the same number again, even
    // when close() fails.
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(errno);
    committed_ = true;
    // The new name itself is on the disk once the folder is synced.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    // By now the file has its name, so a folder that cannot be opened or synced does not turn the
    // result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

QString writeWhole(const QString& path, const QByteArray& text) {
    CheckedFile out(path);
    // Stops at the first step that fails; the temporary file goes when out is destroyed.
    if (out.open() && out.write(text) && out.commit()) return QString();
    return out.error();
}

} // namespace logbook
