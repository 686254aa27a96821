#pragma once
// One station on the band as the trainer draws it: its call and exchange from the callbook, its
// keying, and how the band brings it in. The station being worked is one (mainForm::worked), a
// caller waiting in the pile-up is one, and a worker sounding the station holds a copy of one.

#include "band/fading.h"
#include "band/keying.h"
#include "band/station_band.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace pileup {

struct Station {
    QString call; // null: no station
    // The first exchange item: a drawn serial (serial, and the item in three digits and in its
    // cut form, "T" for 0 and "N" for 9) or a text of the callbook row.
    std::int32_t serial = 0;
    bool item1IsSerial = true;
    QString item1, item1Cut;
    QString item2;
    // What the operator copied of the two items for the log (null or "" until the closing).
    QString item1Copied, item2Copied;
    // The keying: dot length (ms), pitch (Hz, moved apart from the others' in a pile), peak
    // amplitude and edge time (ms).
    std::int32_t dotMs = 0;
    std::int32_t pitchHz = 0;
    std::int16_t volume = 0;
    std::int32_t edgeMs = 0;
    // How the band brings the station in (nothing drawn on a clean band), its path through the
    // band (null: steady) and the gain its sounds are received with (1: as rendered; more when
    // its strength exceeds 16 bits).
    band::StationBand onBand;
    std::shared_ptr<band::Fading> path;
    float gain = 1.0f;
    // An imperfect station's transmitter and fist (null: keyed as rendered).
    std::shared_ptr<band::StationKeying> keyed;

    bool present() const { return !call.isNull(); }
};

// Whether two copies of a station sound alike: the same call and exchange, keying, path, gain
// and imperfections (what the operator copied and the band's draw are not compared). A worker that finds the
// station being worked no longer sounds like its copy knows its station has gone.
inline bool soundsAlike(const Station& a, const Station& b) {
    return a.call == b.call && a.item1 == b.item1 && a.item1Cut == b.item1Cut && a.item2 == b.item2 &&
           a.item1IsSerial == b.item1IsSerial && a.serial == b.serial && a.dotMs == b.dotMs &&
           a.pitchHz == b.pitchHz && a.volume == b.volume && a.edgeMs == b.edgeMs && a.path == b.path &&
           a.gain == b.gain && a.keyed == b.keyed;
}

} // namespace pileup
