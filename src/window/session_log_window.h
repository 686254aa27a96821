#pragma once
// One stored session's log, in a window of its own: the rows as the log list showed them,
// and "Сохранить журнал…" to save it with the trainer's writers (ADIF, Cabrillo, CSV).

#include "history/records.h"
#include "logbook/log_file.h"
#include "window/look.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;

namespace dashwin {

class SessionLogWindow : public QWidget {
    Q_OBJECT
  public:
    SessionLogWindow(QWidget* parent, const Scale& s, const history::Session& session,
                     std::vector<history::Contact> contacts);

    // The session's log as a saved file holds it.
    logbook::LogFile logFile() const;

    QTableWidget* rows;
    QPushButton* save;

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void writeTitle();

    history::Session session_;
    std::vector<history::Contact> contacts_;
};

} // namespace dashwin
