#pragma once
// The weak-character draw: stations drawn from the callbook with weights that favour the
// characters the operator miscopies most, and the choice of those characters from what the
// operator copied.

#include "score/char_table.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <vector>

namespace drills {

// The characters to aim at: of those sent at least minSent times and miscopied at least minRate
// of the time, the `count` most often wrong (the table's order).
QString aimAt(const std::vector<score::CharRow>& table, int count = 3, int minSent = 2, double minRate = 0.1);

class WeakDraw {
  public:
    // Each aimed character in a call adds `boost` to its weight of 1 (three at most count).
    explicit WeakDraw(QString aimed, double boost = 6.0);

    const QString& aimed() const { return aimed_; }
    double weight(QStringView call) const;
    // A row of 0..rows-1 (rows > 0) drawn in proportion to the weight of its call: a row drawn
    // uniformly is kept with the chance weight / the largest weight. `uniform` gives [0, 1).
    std::size_t pick(std::size_t rows, const std::function<QString(std::size_t)>& callOf,
                     const std::function<double()>& uniform) const;

  private:
    QString aimed_;
    double boost_;
};

} // namespace drills
