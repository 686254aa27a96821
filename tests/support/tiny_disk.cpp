#include "support/tiny_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

namespace {

const QString fillerName = QStringLiteral(".filler");

} // namespace

TinyDisk::TinyDisk(std::size_t bytes) {
    if (!dir_.isValid()) return;
    const QByteArray options = "size=" + QByteArray::number(qulonglong(bytes)) + ",mode=0755";
    mounted_ =
        ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

TinyDisk::~TinyDisk() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void TinyDisk::fill(std::size_t leave) {
    QFile filler(QDir(path()).filePath(fillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    if (leave > 0) filler.resize(std::max<qint64>(filler.size() - qint64(leave), 0));
}

QStringList TinyDisk::entries() const {
    QStringList out = QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    out.removeAll(fillerName);
    return out;
}

} // namespace testing_support
