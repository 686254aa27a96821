/*
 * Moves the process into a new folder and redirects the installed data folder, keeping both old
 * values for the destructor. The working directory belongs to the whole process, so two of these
 * must nest, not overlap across threads.
 */
#include "support/temp_workdir.h"

#include "contest/data_files.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

TempWorkdir::TempWorkdir() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dashwell-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir = pattern;
    std::filesystem::current_path(dir);
    previousDataDir = contest::installedDataDir();
    contest::setInstalledDataDir(QString::fromStdString((dir / "installed").string()));
}

TempWorkdir::~TempWorkdir() {
    contest::setInstalledDataDir(previousDataDir);
    // With an error code these calls report failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    // Gives the owner access again, in case a test made the folder read-only; otherwise its
    // entries couldn't be removed.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir, ignored);
}

void TempWorkdir::write(const QString& relativePath, const QByteArray& bytes) const {
    const std::filesystem::path file = dir / relativePath.toStdString();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void TempWorkdir::writeStartupCallbook() const {
    write(QStringLiteral("Data/russia"), "RA3AAA\nUA9BBB\n");
}

} // namespace testing_support
