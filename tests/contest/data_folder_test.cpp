// Where the installed program finds its data: beside its own folder in whatever prefix it was
// installed into, else in the folder of the prefix it was configured with.

#include "contest/data_files.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

using contest::dataDirFor;

namespace {

// The configured prefix's data folder, as the install rules put the data there.
const QString configuredDataDir = QStringLiteral(DASHWELL_TEST_CONFIGURED_DATA_DIR);

struct ProgramPlace {
    const char* what;
    const char* program;  // below the test's folder, "" for none
    const char* dataMade; // the data folder made below the test's folder, "" for none
    const char* fileMade; // a plain file made below the test's folder, "" for none
    const char* expected; // below the test's folder; "" for the configured prefix's folder
};

TEST(InstalledDataFolder, BesideTheProgramElseTheConfiguredPrefix) {
    const std::vector<ProgramPlace> cases = {
        {"installed into a private prefix", "prefix/bin/dashwell", "prefix/share/dashwell", "",
         "prefix/share/dashwell"},
        {"unpacked Debian package", "root/usr/bin/dashwell", "root/usr/share/dashwell", "",
         "root/usr/share/dashwell"},
        {"a build folder, nothing installed beside it", "build/dashwell", "", "", ""},
        {"a prefix whose data folder is missing", "prefix/bin/dashwell", "prefix/share/other", "", ""},
        {"the data folder is a file", "prefix/bin/dashwell", "", "prefix/share/dashwell", ""},
        {"unknown program file", "", "", "", ""},
    };
    for (const ProgramPlace& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempWorkdir dir;
        const QString top = QString::fromStdString(dir.path().string());
        if (*c.dataMade) {
            ASSERT_TRUE(QDir().mkpath(top + '/' + c.dataMade));
        }
        if (*c.fileMade) dir.write(QString::fromLatin1(c.fileMade), "not a folder");
        const QString program = *c.program ? top + '/' + c.program : QString();
        const QString expected = *c.expected ? top + '/' + c.expected : configuredDataDir;
        EXPECT_EQ(dataDirFor(program).toStdString(), expected.toStdString());
    }
}

} // namespace
