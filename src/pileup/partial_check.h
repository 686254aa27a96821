#pragma once
// "Проверка по базе": as the operator types a call, the calls of the super-check-partial file and
// of the contest's callbook that hold what is typed, as contest loggers' partial-check windows
// show them. A "?" typed (a pile-up's partial call) stands for any one character.

#include <QString>
#include <QStringList>

namespace pileup {

class PartialCheck {
  public:
    // The calls to look in (in upper case), each kept once, in the order given.
    void setCalls(const QStringList& calls);
    qsizetype size() const { return calls_.size(); }

    // The calls holding `typed` (two characters at least, or nothing), those that begin with it
    // first; at most `most` of them.
    QStringList matches(const QString& typed, qsizetype most = 12) const;

  private:
    QStringList calls_;
};

} // namespace pileup
