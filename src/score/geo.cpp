/*
 * Turns locators and coordinate texts into degrees, and measures how far apart two places are.
 * Both parsers return nothing for text out of form, so a LatLon they give lies within the Earth's
 * ranges. sameCoordinates works on the texts alone and parses neither.
 */
#include "score/geo.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace score {
namespace {
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The offset of a letter from 'A' when it lies in 'A' .. last (either case), else -1.
int letter(QChar c, char last) {
    // toLatin1() gives 0 for a character outside Latin-1, which falls below 'A' and is refused.
    const char u = c.toUpper().toLatin1();
    return u >= 'A' && u <= last ? u - 'A' : -1;
}

int digit(QChar c) {
    return c >= QChar('0') && c <= QChar('9') ? c.unicode() - '0' : -1;
}
} // namespace

std::optional<LatLon> locatorCentre(const QString& locator) {
    if (locator.size() != 4 && locator.size() != 6) return std::nullopt;
    const int fieldLon = letter(locator[0], 'R'), fieldLat = letter(locator[1], 'R');
    const int squareLon = digit(locator[2]), squareLat = digit(locator[3]);
    if (fieldLon < 0 || fieldLat < 0 || squareLon < 0 || squareLat < 0) return std::nullopt;
    // "KO85": K is 10 and 8 is the square, so -180 + 200 + 16 = 36; the centre lies one degree
    // further, at 37.
    double lon = -180.0 + fieldLon * 20.0 + squareLon * 2.0;
    double lat = -90.0 + fieldLat * 10.0 + squareLat * 1.0;
    if (locator.size() == 4) return LatLon{lat + 0.5, lon + 1.0};
    const int subLon = letter(locator[4], 'X'), subLat = letter(locator[5], 'X');
    if (subLon < 0 || subLat < 0) return std::nullopt;
    // A subsquare is 5 minutes of longitude by 2.5 minutes of latitude.
    lon += subLon * 5.0 / 60.0 + 2.5 / 60.0;
    lat += subLat * 2.5 / 60.0 + 1.25 / 60.0;
    return LatLon{lat, lon};
}

double distanceKm(LatLon a, LatLon b) {
    const double dLat = radians(b.lat - a.lat), dLon = radians(b.lon - a.lon);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(a.lat)) *
                                                                   std::cos(radians(b.lat)) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root just above 1 for opposite points, where asin would give NaN.
    return 2.0 * earthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<LatLon> parseCoordinates(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})([NS])(\\d{1,3})([EOW])$"));
    const QRegularExpressionMatch m = form.match(text.toUpper());
    if (!m.hasMatch()) return std::nullopt;
    const int lat = m.captured(1).toInt(), lon = m.captured(3).toInt();
    // The pattern lets through 99 and 999, so the ranges are checked here.
    if (lat > 90 || lon > 180) return std::nullopt;
    return LatLon{m.captured(2) == QLatin1String("S") ? -lat : double(lat),
                  m.captured(4) == QLatin1String("W") ? -lon : double(lon)};
}

namespace {
QString eastAsE(const QString& coordinates) {
    QString t = coordinates.toUpper();
    if (t.endsWith(QChar('O'))) t.back() = QChar('E');
    return t;
}
} // namespace

bool sameCoordinates(const QString& sent, const QString& copied) {
    // Texts are compared, not values: "57n85o" matches "57N85E", but "55N037E" does not match
    // "55N37E".
    return copied == sent || eastAsE(copied) == eastAsE(sent);
}

double coordinatesDifference(LatLon a, LatLon b) {
    return std::fabs(a.lat - b.lat) + std::fabs(a.lon - b.lon);
}

} // namespace score
