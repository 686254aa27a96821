/*
 * Reads a country file into a list of entities and two tables of aliases, whole calls and
 * prefixes, and finds the country of a call in them. lookup tries the whole call first, then reads
 * the parts between slashes, then takes the longest known prefix. A hit ends in country, which
 * lays the alias's own zones and continent over a copy of the entity. An entity's number is its
 * index in the list, so the list must keep its order.
 */
#include "score/country_file.h"

#include <QFile>
#include <QList>

namespace score {
namespace {

// One alias of an entity's list: "=R9XAU/6", "UA9(17)[30]", "KG4{NA}<18.0/66.0>~-4.0~".
struct Alias {
    QString text;
    bool exact = false;
    // A zone of 0 or an empty continent means that the alias gives none and the entity's own value
    // holds.
    int cqZone = 0, ituZone = 0;
    QString continent;
};

std::optional<Alias> parseAlias(QString s) {
    Alias a;
    s = s.trimmed();
    if (s.startsWith(QChar('='))) {
        a.exact = true;
        s.remove(0, 1);
    }
    int i = 0;
    // The text ends at the first opening mark: "UA9(17)[30]" gives the text UA9, CQ zone 17 and
    // ITU zone 30.
    while (i < s.size() && QString("([<{~").indexOf(s[i]) < 0)
        ++i;
    a.text = s.left(i).toUpper();
    while (i < s.size()) {
        const QChar open = s[i];
        const QChar close = open == QChar('(')   ? QChar(')')
                            : open == QChar('[') ? QChar(']')
                            : open == QChar('<') ? QChar('>')
                            : open == QChar('{') ? QChar('}')
                                                 : QChar('~');
        // The search starts after the opening mark, because "~" closes itself. Parts in "<>" and
        // "~~" are stepped over without being kept.
        const int end = s.indexOf(close, i + 1);
        // A mark that is never closed drops the whole alias.
        if (end < 0) return std::nullopt;
        const QString inner = s.mid(i + 1, end - i - 1);
        if (open == QChar('('))
            a.cqZone = inner.toInt();
        else if (open == QChar('['))
            a.ituZone = inner.toInt();
        else if (open == QChar('{'))
            a.continent = inner;
        i = end + 1;
    }
    if (a.text.isEmpty()) return std::nullopt;
    return a;
}

bool isModifier(const QString& part) {
    return part == QLatin1String("P") || part == QLatin1String("M") || part == QLatin1String("QRP") ||
           part == QLatin1String("A");
}

} // namespace

CountryFile CountryFile::parse(const QByteArray& bytes) {
    CountryFile f;
    const QString text = QString::fromLatin1(bytes);
    // Every record: a header line of eight ':'-ended fields, then the aliases up to ';'.
    int pos = 0;
    while (pos < text.size()) {
        const int end = text.indexOf(QChar(';'), pos);
        if (end < 0) break;
        const QString record = text.mid(pos, end - pos);
        pos = end + 1;
        const QStringList fields = record.split(QChar(':'));
        // Eight colons split a record into nine pieces, the last being the alias list; a record of
        // another shape is skipped.
        if (fields.size() != 9) continue;
        Country c;
        c.name = fields[0].trimmed();
        c.cqZone = fields[1].trimmed().toInt();
        c.ituZone = fields[2].trimmed().toInt();
        c.continent = fields[3].trimmed();
        c.lat = fields[4].trimmed().toDouble();
        // The file counts longitude positive to the west, so the sign is turned.
        c.lon = -fields[5].trimmed().toDouble();
        c.utcOffset = fields[6].trimmed().toDouble();
        c.prefix = fields[7].trimmed();
        if (c.name.isEmpty() || c.prefix.isEmpty()) continue;
        // The index is taken just before the entity is added, so it equals its place in the list,
        // and skipped records use up no number.
        c.entity = static_cast<int>(f.entities.size());
        c.dxcc = c.entity;
        f.entities.push_back(c);
        for (const QString& part : fields[8].split(QChar(','), Qt::SkipEmptyParts)) {
            const std::optional<Alias> a = parseAlias(part);
            if (!a) continue;
            const Entry e{c.entity, a->cqZone, a->ituZone, a->continent};
            if (a->exact) {
                f.exact.insert(a->text, e);
            } else {
                // When an alias appears twice, the later entry replaces the earlier one.
                f.prefixes.insert(a->text, e);
                f.longestPrefix = std::max(f.longestPrefix, static_cast<int>(a->text.size()));
            }
        }
    }
    // A WAE-only entity counts as the DXCC entity it lies in, when the file has that one.
    for (Country& c : f.entities) {
        // This runs after all records are read, because the parent may stand later in the file.
        // Without a parent, dxcc stays the entity's own index.
        if (!c.prefix.startsWith(QChar('*'))) continue;
        for (const WaeParent& w : waeParents) {
            if (c.prefix != QLatin1String(w.waePrefix)) continue;
            for (const Country& parent : f.entities)
                if (parent.prefix == QLatin1String(w.dxccPrefix)) c.dxcc = parent.entity;
        }
    }
    return f;
}

CountryFile CountryFile::load(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty CountryFile, which readOwn tells apart from a
    // call that is not found.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parse(file.readAll());
}

std::optional<Country> CountryFile::country(const Entry& e) const {
    Country c = entities[static_cast<std::size_t>(e.entity)];
    if (e.cqZone) c.cqZone = e.cqZone;
    if (e.ituZone) c.ituZone = e.ituZone;
    if (!e.continent.isEmpty()) c.continent = e.continent;
    return c;
}

std::optional<Country> CountryFile::byPrefix(const QString& text) const {
    // Longer prefixes go first, so an entry for "UA9" wins over one for "UA". longestPrefix spares
    // the lengths no entry can have.
    for (int n = std::min(static_cast<int>(text.size()), longestPrefix); n > 0; --n) {
        const auto it = prefixes.constFind(text.left(n));
        if (it != prefixes.constEnd()) return country(*it);
    }
    return std::nullopt;
}

std::optional<Country> CountryFile::lookup(const QString& rawCall) const {
    const QString call = rawCall.trimmed().toUpper();
    if (call.isEmpty()) return std::nullopt;
    // The call is tried whole before it is split, since an exact alias may itself hold a slash, as
    // "R9XAU/6" does.
    if (const auto it = exact.constFind(call); it != exact.constEnd()) return country(*it);
    QStringList parts = call.split(QChar('/'), Qt::SkipEmptyParts);
    while (parts.size() > 1 && isModifier(parts.last()))
        parts.removeLast();
    if (parts.isEmpty()) return std::nullopt;
    // A station at sea or in the air has no country. This comes after the modifiers are removed,
    // so "/MM/P" is caught too.
    if (parts.size() > 1 && (parts.last() == QLatin1String("MM") || parts.last() == QLatin1String("AM")))
        return std::nullopt;
    if (parts.size() == 1) {
        // The exact table is asked again because a modifier may have gone: "W1AW/P" is now "W1AW".
        if (const auto it = exact.constFind(parts[0]); it != exact.constEnd()) return country(*it);
        return byPrefix(parts[0]);
    }
    const QString& first = parts[0];
    const QString& second = parts[1];
    if (second.size() == 1 && second[0].isDigit()) {
        // A new call area: the digit of the call's prefix is replaced.
        QString moved = first;
        // The search starts at the second character, so a digit that opens the prefix stays:
        // "9A1AA/3" is looked up as "9A3AA".
        for (int i = 1; i < moved.size(); ++i)
            if (moved[i].isDigit()) {
                moved[i] = second[0];
                break;
            }
        return byPrefix(moved);
    }
    // The shorter part is taken as the place of operation, on either side of the slash:
    // "DL/UA9ABC" is looked up as "DL". At equal length the first part is used.
    return byPrefix(second.size() < first.size() ? second : first);
}

bool isMaritimeMobile(const QString& call) {
    const QStringList parts = call.trimmed().toUpper().split(QChar('/'), Qt::SkipEmptyParts);
    return parts.size() > 1 && parts.last() == QLatin1String("MM");
}

// Russia is several entities in the file, so they are recognised by their names, which must match
// the file's spelling exactly.
bool isRussia(const Country& c) {
    return c.name == QLatin1String("European Russia") || c.name == QLatin1String("Asiatic Russia") ||
           c.name == QLatin1String("Kaliningrad");
}

} // namespace score
