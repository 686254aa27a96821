#include "score/char_table.h"

#include <algorithm>

namespace score {

std::vector<Aligned> align(const QString& sent, const QString& copied) {
    const int n = static_cast<int>(sent.size()), m = static_cast<int>(copied.size());
    // d[i][j]: fewest edits from the first i sent characters to the first j copied ones.
    std::vector<std::vector<int>> d(static_cast<std::size_t>(n + 1),
                                    std::vector<int>(static_cast<std::size_t>(m + 1)));
    for (int i = 0; i <= n; ++i)
        d[i][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][j] = j;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            d[i][j] = std::min(
                {d[i - 1][j - 1] + (sent[i - 1] == copied[j - 1] ? 0 : 1), d[i - 1][j] + 1, d[i][j - 1] + 1});
    std::vector<Aligned> out;
    int i = n, j = m;
    int trailing = 0; // extra characters after the copy of the last sent one
    // An extra character is blamed on the sent character it stands before: out.back(), the
    // last one laid down going backwards, or the last sent character when it ends the copy.
    const auto blame = [&](int count) {
        if (out.empty())
            trailing += count;
        else
            out.back().extra += count;
    };
    const auto lay = [&](QChar copy) {
        out.push_back({sent[i - 1], copy, out.empty() ? trailing : 0});
        --i;
    };
    while (i > 0) {
        if (j > 0 && d[i][j] == d[i - 1][j - 1] + (sent[i - 1] == copied[j - 1] ? 0 : 1)) {
            lay(copied[j - 1]);
            --j;
        } else if (d[i][j] == d[i - 1][j] + 1) {
            lay(QChar());
        } else {
            blame(1);
            --j;
        }
    }
    blame(j); // what the copy has before its first sent character
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<std::pair<QChar, int>> CharRow::mistakes() const {
    std::vector<std::pair<QChar, int>> list(mistakenFor.begin(), mistakenFor.end());
    // Stable, so mistakes made equally often stay in the map's character order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}

QString mistakeText(QChar sent, QChar copied, int times) {
    return QString(sent) + QStringLiteral(" → ") + QString(copied) + QStringLiteral(" ×") +
           QString::number(times);
}

void CharTally::add(int mode, const Contact& c) {
    for (const CopiedItem& item : copiedItems(mode, c))
        for (const Aligned& a : align(item.sent, item.copied)) {
            CharRow& r = rows_[a.sent];
            r.ch = a.sent;
            ++r.sent;
            if (a.copied == a.sent && a.extra == 0)
                ++r.right;
            else if (a.copied.isNull())
                ++r.missed;
            else if (a.copied != a.sent)
                ++r.mistakenFor[a.copied];
            if (a.extra > 0) ++r.extra;
        }
}

std::vector<CharRow> CharTally::table() const {
    std::vector<CharRow> table;
    for (const auto& [ch, row] : rows_)
        table.push_back(row);
    std::stable_sort(table.begin(), table.end(), [](const CharRow& a, const CharRow& b) {
        if (a.errorRate() != b.errorRate()) return a.errorRate() > b.errorRate();
        if (a.sent != b.sent) return a.sent > b.sent;
        return a.ch < b.ch;
    });
    return table;
}

std::vector<CharRow> characterTable(int mode, const Log& log) {
    CharTally tally;
    for (const Contact& c : log)
        tally.add(mode, c);
    return tally.table();
}

} // namespace score
