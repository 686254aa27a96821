#pragma once
// Places on the Earth: Maidenhead locators, the coordinates stations send in RAEM ("49N136E"),
// and great-circle distances.

#include <QString>

#include <optional>

namespace score {

struct LatLon {
    double lat = 0; // degrees, north positive
    double lon = 0; // degrees, east positive
};

// The mean Earth radius the distances use, km.
inline constexpr double earthRadiusKm = 6371.0;

// The centre of a 4-character square ("KO85") or 6-character subsquare ("KO85UR"), letters in
// either case; nothing for any other text.
std::optional<LatLon> locatorCentre(const QString& locator);

// Great-circle distance by the haversine formula on a sphere of earthRadiusKm.
double distanceKm(LatLon a, LatLon b);

// Whole degrees as RAEM stations send them: latitude, N or S, longitude, E or W ("49N136E",
// "24S45W", "55N037E"); East may also be written O, for Ost, as the RAEM rules write it
// ("57N85O"). Latitude 0 to 90, longitude 0 to 180. Nothing for any other text.
std::optional<LatLon> parseCoordinates(const QString& text);

// A copy of coordinates says what was sent: the same text, O read as E ("57N85O" for "57N85E").
bool sameCoordinates(const QString& sent, const QString& copied);

// |Δlatitude| + |Δlongitude| in degrees, the plain difference of the longitudes as the RAEM
// rules count it (175E to 170W is 345, not the 15 across 180°).
double coordinatesDifference(LatLon a, LatLon b);

} // namespace score
