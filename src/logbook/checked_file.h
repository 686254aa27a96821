#pragma once
// A file written whole or not at all. The bytes go to a new file beside the one named; every
// write is checked for the count it wrote, the new file is flushed to the disk (fsync) and its
// size on the disk compared with the bytes given, and only then does it take the name. On any
// failure the new file is removed and a file of that name stays as it was. (A full disk can
// let a buffered write seem to succeed and fail only at the flush, or at the sync.)

#include <QByteArray>
#include <QString>

namespace logbook {

class CheckedFile {
  public:
    explicit CheckedFile(QString path);
    ~CheckedFile(); // removes the new file unless committed
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // Makes the new file beside path. False with error() set when it cannot.
    bool open();
    // Appends bytes; false once any write has failed (the rest are not written).
    bool write(const QByteArray& bytes);
    // Syncs, checks the size and renames the new file over path. False with error() set, and
    // path left as it was, when any step (or an earlier write) failed.
    bool commit();

    // Why the file was not written, in the operator's words ("" while nothing failed).
    QString error() const { return error_; }
    qint64 written() const { return written_; }

  private:
    bool fail(int err);
    QString path_, temporary_;
    int fd_ = -1;
    qint64 written_ = 0;
    QString error_;
    bool committed_ = false;
};

// The whole text written to path as CheckedFile writes it; the reason when it cannot ("" when
// written).
QString writeWhole(const QString& path, const QByteArray& text);

} // namespace logbook
