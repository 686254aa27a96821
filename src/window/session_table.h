#pragma once
// The sessions of the history window's table, newest first, as a model over the store: a page
// of rows is read when the table first shows and the next when it is scrolled to the end, each
// row kept as its few figures, and every cell's text made when the table draws it. The local
// time zone is looked up once, when the model is filled.

#include "history/records.h"

#include <QAbstractTableModel>
#include <QTimeZone>

#include <vector>

namespace history {
class Store;
}

namespace dashwin {

class SessionTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int pageRows = 200;

    explicit SessionTableModel(QObject* parent);

    // Reads the store again (null: nothing to show): its count and the first page.
    void reset(history::Store* store);
    long long total() const { return total_; }
    // The session of a row shown (row < rowCount()).
    long long idAt(int row) const { return rows_[std::size_t(row)].id; }
    // The row of a session among those read so far; -1 when it is not.
    int rowOf(long long id) const;
    // A row's cell as the table shows it.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    struct Row {
        long long id;
        qint64 startedMs;
        qint64 lengthSeconds;
        QString modeName, level;
        int qsos;
        long long verified;
        double accuracy;
        int bestRate;
    };
    void append(const std::vector<history::Session>& page);

    history::Store* store_ = nullptr;
    QTimeZone zone_;
    long long total_ = 0;
    std::vector<Row> rows_;
    std::vector<QString> names_;
    history::Session last_; // the oldest read so far, where the next page starts
    bool more_ = false;
};

} // namespace dashwin
