#pragma once
// The history window ("История тренировок"): a window of its own beside the trainer's, in its
// look, reading the history store: the sessions (any of them opened to its log, which can be
// saved as ADIF, Cabrillo or CSV), the progress of each mode over the dates, the characters
// missed most over the last sessions, and the whole history exported as CSV.

#include "history/progress.h"
#include "history/records.h"
#include "history/store.h"
#include "window/look.h"

#include <QWidget>

#include <map>
#include <memory>
#include <span>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace dashwin {

class ProgressPlot;
class SessionTableModel;

class HistoryWindow : public QWidget {
    Q_OBJECT
  public:
    // path: the store's file; it is only read here, and nothing is made where there is none.
    // The progress plot is made by charts(): the caller sees that there are charts first.
    HistoryWindow(QWidget* parent, const Scale& s, const QString& path);
    ~HistoryWindow() override;

    // The trainer keeps its history in the store and checked it when it opened it: the window
    // need not check it again (a quick check reads the whole file). Otherwise it does.
    void setStoreChecked(bool checked) { storeChecked_ = checked; }
    // Reads the store again and shows what it holds. The sessions table reads its rows a page
    // at a time as it is scrolled; the progress plot reads every session, a part at each turn
    // of the event loop, once its tab is shown.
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

    SessionTableModel* sessionModel() const { return model_; }
    // Whether the progress plot has read every session and is drawn.
    bool progressDrawn() const { return plotReader_ == nullptr && !plotStale_; }

    QTabWidget* tabs;
    QLabel* note;
    QTableView* sessionTable;
    QPushButton *openLog, *exportAll;
    QComboBox* measure;
    QChartView* progressChart = nullptr; // the plot's widget (Qt Charts' own)
    QSpinBox* lastSessions;
    QTableWidget* charTable;

  signals:
    void exportFinished(const QString& why);

  private:
    struct Export;
    // "Экспорт отменён: файл не записан"
    static QString cancelledText();
    // What the progress plot can show, in the order of its chooser.
    static std::span<const history::Measure> shownMeasures();
    void finishExport();
    bool ensureStore();
    void showSessions();
    void startProgress();
    void readProgress();
    void drawProgress();
    void showCharacters();

    Scale scale_;
    QString path_;
    std::unique_ptr<history::Store> store_;
    std::unique_ptr<ProgressPlot> plot_;
    std::unique_ptr<Export> export_;
    SessionTableModel* model_;
    // The progress plot's points, per measure and mode, as they are read; and the names of the
    // modes as their sessions were logged.
    std::map<history::Measure, std::map<int, std::vector<history::ProgressPoint>>> points_;
    std::map<int, QString> modeNames_;
    std::unique_ptr<history::Store::SessionReader> plotReader_; // ended before store_
    bool plotStale_ = true;
    bool storeChecked_ = false;
};

} // namespace dashwin
