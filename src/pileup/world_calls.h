#pragma once
// The stations of the world's contests, from Debian's hamradio-files: for CQ WW, CQ WPX and the
// IARU HF Championship the calls of the super-check-partial file (MASTER.SCP) with their zones
// from the country file, weighted by continent as a European station hears such a contest; for
// WAG the German calls of the DARC contests' DOK file (WAG_call_history.txt) with their DOK.
// Each list is a callbook's records: "CALL;ZONE", "CALL" or "CALL;DOK".

#include "pileup/real_calls.h"
#include "score/country_file.h"

#include <QByteArray>
#include <QStringList>

#include <span>

namespace pileup {

// Where the installed DOK file lies.
inline constexpr const char* installedWagCalls = "/usr/share/hamradio-files/WAG_call_history.txt";

// A continent's share, in per cent, of the stations a European entrant works in a world
// contest. The callers are drawn in these shares; a continent the list leaves out is not drawn.
struct ContinentWeight {
    const char* continent; // as the country file writes it: "EU", "NA" ...
    int percent;
};
inline constexpr ContinentWeight europeanEar[] = {
    {"EU", 60}, {"NA", 15}, {"AS", 15}, {"SA", 4}, {"AF", 3}, {"OC", 3},
};

// What a world callbook's record carries after the call.
enum class WorldRecord { Call, CqZone, ItuZone };

// The records of the world's calls: every call whose country the file knows (maritime and
// aeronautical mobiles left out), each continent's calls repeated or thinned out evenly so that
// it has its weight's share of the list; every European call is in it once. The zone is the one
// the country file gives the call, its exceptions and prefix overrides included.
QStringList worldRecords(const RealCalls& calls, const score::CountryFile& countries, WorldRecord kind,
                         std::span<const ContinentWeight> weights = europeanEar);

// The records "CALL;DOK" of the DOK file's text ("CALL,DOK" a line, "#" lines its header): a
// call without a DOK (not a DARC member) sends "NM"; a DOK that begins with a digit, which the
// contest's rules ask not to send, and a line that is no call are left out.
QStringList wagRecords(const QByteArray& text);

} // namespace pileup
