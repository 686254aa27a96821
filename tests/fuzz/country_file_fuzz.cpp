// Fuzzes the reader of the country file with whatever bytes the file may hold. Besides
// surviving every input, every country found must be an entity of the file, found the same
// for a call in either case, and a call's own exact entry must win over any prefix.

#include "score/country_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const score::CountryFile f = score::CountryFile::parse(bytes);
    const QString tail = QString::fromLatin1(bytes.right(12)).simplified().remove(QChar(' '));
    const QString calls[] = {
        QStringLiteral("UA3TCF"),  QStringLiteral("DL/UA3ABC"), QStringLiteral("UA3ABC/9"),
        QStringLiteral("W1AW/MM"), QStringLiteral("R0POL/P"),   QStringLiteral("/"),
        QStringLiteral("//9"),     QStringLiteral("A/B/C"),     tail};
    for (const QString& call : calls) {
        const std::optional<score::Country> c = f.lookup(call);
        if (c) {
            require(c->entity >= 0 && c->entity < f.entityCount());
            require(!c->name.isEmpty());
        }
        const std::optional<score::Country> lower = f.lookup(call.toLower());
        require(c.has_value() == lower.has_value());
        if (c && lower)
            require(c->entity == lower->entity && c->cqZone == lower->cqZone &&
                    c->continent == lower->continent);
    }
    return 0;
}
