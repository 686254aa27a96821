#pragma once
// A small disk of its own for the tests of a full disk: a tmpfs of a few pages mounted on a
// temporary folder (root, or a user allowed to mount, only; the tests skip themselves
// otherwise), unmounted and removed at the end.

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TinyDisk {
  public:
    explicit TinyDisk(int kilobytes = 64);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; } // why it could not be mounted
    QString path(const QString& name) const;
    // Fills what room is left with a file of its own, so that the next write of a byte fails.
    void fill();

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testing_support
