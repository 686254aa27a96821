#pragma once
// "Установки › Проверка по базе": a small list over the log's lower right corner that shows, as
// the operator types a call, the calls of MASTER.SCP and of the contest's callbook holding what
// is typed. Off at start-up; the file is read when it is first turned on.

#include "pileup/partial_check.h"
#include "window/look.h"

#include <QString>

class QListWidget;
class QWidget;
class mainForm;

namespace dashwin {

class PartialCheckView {
  public:
    PartialCheckView(QWidget* window, const Scale& s);

    // Follows the trainer's choice and the callsign field's text (takes the trainer's lock).
    void show(mainForm& f, const QString& typed);

    QListWidget* list;

  private:
    pileup::PartialCheck check_;
    QStringList masterCalls_;
    bool masterRead_ = false;
    QString builtFor_; // the callbook the list was last built with
    QString shownFor_;
};

} // namespace dashwin
