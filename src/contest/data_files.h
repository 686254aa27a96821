#pragma once
// Finding the program's data files (callbooks, noise recordings) on Linux.
//
// Names are relative to the working directory, as the operator knows them ("Data/russia").
// Two things help on Linux: a name that is missing as written is looked up ignoring letter
// case, one folder level at a time ("Data/russia" and "Data/Russia" reach the same file), and
// a relative name missing in the working directory is looked up the same way in the installed
// data folder, so the installed program finds its data whatever folder it is started from.
// The installed data folder is found from the program's own place: <prefix>/share/dashwell
// beside its <prefix>/bin, wherever the prefix is (a private prefix, or /usr for the Debian
// package); a program that is not installed falls back to the folder of the configured prefix.

#include <QString>

namespace contest {

// The path to open for name: an existing regular file, or a null QString when there is none.
QString findDataFile(const QString& name);

// The installed data folder (dataDirFor the running program unless changed). Tests point it
// elsewhere.
QString installedDataDir();
void setInstalledDataDir(const QString& dir);

// The data folder of a program installed as programFile: <bin>/../share/dashwell when that
// folder exists, else the configured prefix's folder (DASHWELL_DATA_DIR).
QString dataDirFor(const QString& programFile);

} // namespace contest
