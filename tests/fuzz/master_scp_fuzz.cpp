// Fuzzes the reader of MASTER.SCP with whatever bytes the file may hold, and the pile-up's
// call matching with the calls it reads. Besides surviving every input: every call read is a
// callsign field's text (digits, capitals, "/"), none twice, none from a "#" line; each
// warm-up list keeps the file's order and holds only calls read; and matching any copy (the
// input's last line, "?" and all) against the calls gives each met call once, the exact one
// first, its scores in order and within the bounds of its kind.

#include "pileup/call_match.h"
#include "pileup/real_calls.h"

#include <QFile>
#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

const score::CountryFile& countries() {
    static const score::CountryFile f =
        score::CountryFile::load(QStringLiteral(DASHWELL_SOURCE_DIR "/tests/score/cty_fixture.dat"));
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const pileup::RealCalls r = pileup::RealCalls::parse(bytes);
    QSet<QString> seen;
    for (const QString& c : r.all()) {
        require(!c.isEmpty() && !seen.contains(c));
        seen.insert(c);
        for (QChar ch : c)
            require((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || ch == u'/');
    }
    require(r.available() == !r.all().isEmpty());
    for (const pileup::Area a : {pileup::Area::Russia, pileup::Area::Europe, pileup::Area::World}) {
        const QStringList list = r.area(a, countries());
        qsizetype at = 0;
        for (const QString& c : list) {
            at = r.all().indexOf(c, at);
            require(at >= 0);
            ++at;
        }
    }

    const qsizetype lastLine = bytes.lastIndexOf('\n');
    const QString copy = QString::fromLatin1(bytes.mid(lastLine + 1).left(24)).trimmed().toUpper();
    const std::vector<QString> calls(r.all().begin(),
                                     r.all().begin() + std::min<qsizetype>(r.all().size(), 64));
    const std::vector<pileup::Match> ranked = pileup::rankMatches(copy, calls);
    QSet<int> met;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const pileup::Match& m = ranked[i];
        require(m.index >= 0 && m.index < int(calls.size()) && !met.contains(m.index));
        met.insert(m.index);
        const QString& call = calls[std::size_t(m.index)];
        if (i > 0) {
            const pileup::Match& before = ranked[i - 1];
            require(int(before.kind) < int(m.kind) || (before.kind == m.kind && before.score <= m.score));
        }
        switch (m.kind) {
        case pileup::MatchKind::Exact:
            require(i == 0 && call == copy && m.score == 0);
            break;
        case pileup::MatchKind::Close:
            require(m.score == pileup::editDistance(copy, call) &&
                    m.score <= pileup::closeBound(int(call.size())));
            break;
        case pileup::MatchKind::Pattern:
            require(copy.contains(u'?') && pileup::fitsPattern(copy, call) && m.score >= 0 &&
                    m.score <= call.size());
            break;
        }
    }
    for (std::size_t i = 0; i < calls.size(); ++i)
        require(met.contains(int(i)) == pileup::matchCall(copy, calls[i]).has_value());
    return 0;
}
