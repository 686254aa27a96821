#include "window/window_state.h"

#include <utility>

namespace dashwin {

namespace {

// Lends the form's log rows to the reader for the length of the copy and gives them back.
class RowsSetAside {
  public:
    explicit RowsSetAside(std::vector<contest::LogRow>& rows) : rows_(rows) { kept_.swap(rows_); }
    ~RowsSetAside() { kept_.swap(rows_); }
    RowsSetAside(const RowsSetAside&) = delete;
    RowsSetAside& operator=(const RowsSetAside&) = delete;
    const std::vector<contest::LogRow>& rows() const { return kept_; }

  private:
    std::vector<contest::LogRow>& rows_;
    std::vector<contest::LogRow> kept_;
};

} // namespace

WindowState WindowState::read(mainForm& f, std::size_t shownRows, const QStringList& lastShown) {
    std::lock_guard lock(f.mtx);
    WindowState s;
    const RowsSetAside aside(f.listView.rows);
    static_cast<contest::WindowState&>(s) = f; // everything but the rows
    const std::vector<contest::LogRow>& rows = aside.rows();
    const bool stillShown =
        shownRows <= rows.size() && (shownRows == 0 || rows[shownRows - 1].cells == lastShown);
    s.firstRow = stillShown ? shownRows : 0;
    s.logRows = rows.size();
    s.listView.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(s.firstRow), rows.end());
    // Every log row has its contact in the record, in the same order (both are appended and
    // cleared together).
    s.rowSnrDb.reserve(s.listView.rows.size());
    for (std::size_t i = s.firstRow; i < rows.size(); ++i)
        s.rowSnrDb.push_back(i < f.contacts.size() ? f.contacts[i].snrDb : std::nullopt);
    if (!f.worked.call.isNull()) s.stationSnrDb = f.worked.onBand.snrDb;
    return s;
}

} // namespace dashwin
