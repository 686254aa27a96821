#pragma once
// The history window ("История тренировок"): a window of its own beside the trainer's, in its
// look, reading the history store: the sessions (any of them opened to its log, which can be
// saved as ADIF, Cabrillo or CSV), the progress of each mode over the dates, the characters
// missed most over the last sessions, and the whole history exported as CSV.

#include "console/qt/look.h"
#include "history/records.h"

#include <QWidget>

#include <memory>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace history {
class Store;
}

namespace dashwin {

class HistoryWindow : public QWidget {
    Q_OBJECT
  public:
    // path: the store's file; it is only read here, and nothing is made where there is none.
    HistoryWindow(QWidget* parent, const Scale& s, const QString& path);
    ~HistoryWindow() override;

    // Reads the store again and shows what it holds.
    void refresh();
    // The log of the session in that row of the sessions table, in a window of its own.
    QWidget* openSession(int row);
    // Writes the whole history as CSV to path on a thread of its own, a batch of rows at a time,
    // while the windows go on; a progress dialog shows how far it is and can cancel it.
    // exportFinished tells the reason it was not written ("" when written) once it ends.
    void startExport(const QString& path);
    bool exporting() const { return export_ != nullptr; }
    // startExport, waiting for its end (the events go on meanwhile); the reason as told.
    QString exportCsv(const QString& path);

    const std::vector<history::Session>& sessions() const { return sessions_; } // newest first

    QTabWidget* tabs;
    QLabel* note;
    QTableWidget* sessionTable;
    QPushButton *openLog, *exportAll;
    QComboBox* measure;
    QChartView* progressChart;
    QSpinBox* lastSessions;
    QTableWidget* charTable;

  signals:
    void exportFinished(const QString& why);

  private:
    struct Export;
    void finishExport();
    bool ensureStore();
    void showSessions();
    void drawProgress();
    void showCharacters();

    Scale scale_;
    QString path_;
    std::unique_ptr<history::Store> store_;
    std::vector<history::Session> sessions_; // newest first, as the table lists them
    std::vector<history::Session> oldestFirst_;
    std::unique_ptr<Export> export_;
};

} // namespace dashwin
