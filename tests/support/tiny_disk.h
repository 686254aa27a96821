#pragma once
// A small disk of its own for the tests of a full disk: a tmpfs of a few kilobytes mounted on a
// temporary folder (root, or a user allowed to mount, only: where it is not permitted,
// mounted() is false and the test skips itself), unmounted and removed at the end.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>

namespace testing_support {

class TinyDisk {
  public:
    explicit TinyDisk(int kilobytes = 64);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; } // why it could not be mounted
    // The disk's top folder, or a name in it.
    QString path(const QString& name = QString()) const;
    // Fills what room is left with a file of its own ("filler"), so that the next write of a
    // byte fails; then frees `leave` bytes of it again.
    void fill(std::size_t leave = 0);
    // The names in the disk's top folder, the filler left out.
    QStringList entries() const;

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testing_support
