#include "window/window_state.h"

#include <utility>

namespace dashwin {

WindowState WindowState::read(const mainForm& form, std::size_t shownRows, const QStringList& lastShown) {
    return form.snapshot([&](const mainForm& f) {
        WindowState s;
        static_cast<contest::WindowControls&>(s) = f; // everything but the log list
        s.listView.scrolledTo = f.listView.scrolledTo;
        const std::vector<contest::LogRow>& rows = f.listView.rows;
        const bool stillShown =
            shownRows <= rows.size() && (shownRows == 0 || rows[shownRows - 1].cells == lastShown);
        s.firstRow = stillShown ? shownRows : 0;
        s.logRows = rows.size();
        s.listView.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(s.firstRow), rows.end());
        // Every log row has its contact in the record, in the same order (both are appended and
        // cleared together).
        s.rowSnrDb.reserve(s.listView.rows.size());
        for (std::size_t i = s.firstRow; i < rows.size(); ++i)
            s.rowSnrDb.push_back(i < f.logRecord.contacts.size() ? f.logRecord.contacts[i].snrDb
                                                                 : std::nullopt);
        if (!f.worked.call.isNull()) s.stationSnrDb = f.worked.onBand.snrDb;
        return s;
    });
}

} // namespace dashwin
