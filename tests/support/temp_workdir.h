#pragma once
// A fresh temporary folder as the working directory for one test; the previous working
// directory comes back (and the folder goes) when it ends. The installed data folder points to
// a folder inside it that does not exist, so that only the test's own files are found.

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace testing_support {

class TempWorkdir {
  public:
    TempWorkdir();
    ~TempWorkdir();
    TempWorkdir(const TempWorkdir&) = delete;
    TempWorkdir& operator=(const TempWorkdir&) = delete;

    // Writes bytes to relativePath below the folder, creating its folders.
    void write(const QString& relativePath, const QByteArray& bytes) const;
    // A minimal start-up callbook, so that a mainForm can be built here.
    void writeStartupCallbook() const;
    std::filesystem::path path() const { return dir; }

  private:
    std::filesystem::path dir;
    std::filesystem::path previous;
    QString previousDataDir;
};

} // namespace testing_support
