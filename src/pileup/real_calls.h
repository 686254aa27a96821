#pragma once
// "Реальные позывные": the calls heard in contests, from the super-check-partial file that
// Debian's hamradio-files ships (MASTER.SCP, one call a line, "#" lines are its header), so
// that the operator trains on calls really on the air. The warm-up's three callbooks have
// their lists here: Russia's calls, Europe's (by the continent of the country file) and all.

#include "score/country_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pileup {

// Where the installed file lies.
inline constexpr const char* installedMasterScp = "/usr/share/hamradio-files/MASTER.SCP";

// The warm-up's callbooks: "Россия", "Европа", "Весь мир".
enum class Area { Russia, Europe, World };

class RealCalls {
  public:
    // Reads the file's text: one call a line, blanks around it dropped, in upper case; "#"
    // lines, empty lines and lines with a character no callsign field takes (anything but
    // digits, letters and "/") are skipped, and so is a call read before.
    static RealCalls parse(const QByteArray& text);
    // Reads the file at path; nothing available when it cannot be read.
    static RealCalls load(const QString& path = QString::fromLatin1(installedMasterScp));

    // False without the file (or with no call in it): the option is then greyed out.
    bool available() const { return !calls_.isEmpty(); }
    const QStringList& all() const { return calls_; }

    // The calls of an area, in the file's order. Russia: the calls of the three entities of
    // Russia; Europe: the calls of a country on the continent "EU" (European Russia and
    // Kaliningrad among them); the world: every call. A call the country file does not know is
    // only in the world's list.
    QStringList area(Area a, const score::CountryFile& countries) const;

  private:
    QStringList calls_;
};

} // namespace pileup
