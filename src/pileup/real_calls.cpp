/*
 * Turns a text of calls into a list without duplicates and picks an area's calls from it. load
 * passes the file's bytes to parse, which fills calls_ in reading order. area filters that list
 * anew at each request and stores nothing.
 */
#include "pileup/real_calls.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace pileup {

namespace {

// Lower case fails here, so parse raises the line to upper case first.
bool callChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '/';
}

} // namespace

RealCalls RealCalls::parse(const QByteArray& text) {
    RealCalls r;
    QSet<QString> seen;
    seen.reserve(text.size() / 8); // about one call in every eight bytes
    const QByteArrayView all(text);
    qsizetype from = 0;
    QByteArray line;
    while (from < all.size()) {
        qsizetype to = all.indexOf('\n', from);
        // A last line without a newline ends at the text's end; from then passes the size and the
        // loop stops.
        if (to < 0) to = all.size();
        const QByteArrayView raw = all.sliced(from, to - from).trimmed();
        from = to + 1;
        if (raw.isEmpty() || raw.front() == '#') continue;
        line = raw.toByteArray().toUpper();
        if (!std::all_of(line.begin(), line.end(), callChar)) continue;
        QString call = QString::fromLatin1(line);
        if (seen.contains(call)) continue;
        seen.insert(call);
        r.calls_.append(std::move(call));
    }
    return r;
}

RealCalls RealCalls::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parse(f.readAll());
}

QStringList RealCalls::area(Area a, const score::CountryFile& countries) const {
    if (a == Area::World) return calls_;
    QStringList out;
    for (const QString& call : calls_) {
        const std::optional<score::Country> c = countries.lookup(call);
        if (!c) continue;
        // Russia is decided by entity, so its calls outside continent "EU" count too.
        const bool in = a == Area::Russia ? score::isRussia(*c) : c->continent == QLatin1String("EU");
        if (in) out.append(call);
    }
    return out;
}

} // namespace pileup
