#include "pileup/real_calls.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace pileup {

namespace {

bool callChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '/';
}

} // namespace

RealCalls RealCalls::parse(const QByteArray& text) {
    RealCalls r;
    QSet<QString> seen;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = text.indexOf('\n', from);
        if (to < 0) to = text.size();
        const QByteArray line = text.mid(from, to - from).trimmed().toUpper();
        from = to + 1;
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (!std::all_of(line.begin(), line.end(), callChar)) continue;
        const QString call = QString::fromLatin1(line);
        if (seen.contains(call)) continue;
        seen.insert(call);
        r.calls_.append(call);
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
        const bool in = a == Area::Russia ? score::isRussia(*c) : c->continent == QLatin1String("EU");
        if (in) out.append(call);
    }
    return out;
}

} // namespace pileup
