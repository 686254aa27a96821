#pragma once
// A file system of a few kilobytes (tmpfs) mounted on a temporary folder for one test, to see
// what the program does when the disk is full. Mounting needs root (CAP_SYS_ADMIN); where it
// is not permitted, mounted() is false and the test skips.

#include <QString>
#include <QTemporaryDir>

#include <cstddef>

namespace testing_support {

class TinyDisk {
  public:
    explicit TinyDisk(std::size_t bytes = 64 * 1024);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Fills the disk with a file of its own until it is full, then frees `leave` bytes of it.
    void fill(std::size_t leave = 0);
    // The names in the disk's top folder, the filler left out.
    QStringList entries() const;

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace testing_support
