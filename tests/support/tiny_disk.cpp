/*
 * Mounts a tmpfs of limited size over a temporary folder and can use up its space, so that writes
 * there really fail. The constructor leaves either the mounted flag or a reason behind, and only a
 * mounted disk is unmounted. The path is given out either way, so mounted() must be checked before
 * fill(), which goes on until writes fail.
 */
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

namespace {

const QString fillerName = QStringLiteral("filler");

} // namespace

TinyDisk::TinyDisk(int kilobytes) {
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        why_ =
            QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

TinyDisk::~TinyDisk() {
    // Runs before dir_ is destroyed, so the mount is off the folder when QTemporaryDir removes it.
    // The lazy detach works even while files are still open.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString TinyDisk::path(const QString& name) const {
    return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

void TinyDisk::fill(std::size_t leave) {
    const QByteArray name = QFile::encodeName(path(fillerName));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    static const char block[4096] = {};
    // Each failed write halves the size, 4096, 2048 and so on to 1, and 0 ends the loop; a short
    // write counts as success.
    for (std::size_t size = sizeof block; size > 0;) {
        if (::write(fd, block, size) < 0) {
            if (errno == EINTR) continue;
            size /= 2; // the last pages, then what is left of the last one
        }
    }
    if (leave > 0) {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        // A leave larger than the filler empties it instead of asking for a negative length.
        if (::ftruncate(fd, std::max<off_t>(end - static_cast<off_t>(leave), 0)) != 0) {
            // Nothing freed: the test that asked for room sees the disk full and says so.
        }
    }
    ::close(fd);
}

QStringList TinyDisk::entries() const {
    QStringList out = QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    out.removeAll(fillerName);
    return out;
}

} // namespace testing_support
