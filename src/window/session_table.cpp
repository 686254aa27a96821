/*
 * Feeds a table view with sessions read from the store a page at a time. reset() reads the first
 * page; after that the view asks canFetchMore() and calls fetchMore(), and both ways lead through
 * append(), which notes where the next page starts and whether one is expected. Cells are
 * formatted from the compact rows on demand. The store is held by plain pointer, so it has to live
 * until the model is reset to another one or to null.
 */
#include "window/session_table.h"

#include "window/language.h"

#include "history/progress.h"
#include "history/store.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace dashwin {

namespace {

// The order is that of the cases in text(): a new column needs a place in both. The strings are
// only marked here and translated in headerData(), so headings follow the current language.
const char* const headers[] = {QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Дата"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Режим"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Уровень"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Длительность"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "QSO"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Проверенный счёт"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Точность"),
                               QT_TRANSLATE_NOOP("dashwin::SessionTableModel", "Лучший темп")};

} // namespace

SessionTableModel::SessionTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void SessionTableModel::reset(history::Store* store) {
    beginResetModel();
    store_ = store;
    zone_ = QTimeZone::systemTimeZone();
    rows_.clear();
    names_.clear();
    // A negative count is taken as an empty store: -1 becomes 0, and no page is read.
    total_ = store ? std::max<long long>(store->sessionCount(), 0) : 0;
    more_ = total_ > 0;
    if (more_) append(store_->newestSessions(pageRows));
    endResetModel();
}

void SessionTableModel::append(const std::vector<history::Session>& page) {
    // The rows share their few mode and level names.
    const auto shared = [this](const QString& text) {
        // A linear search is enough for a handful of names. Returning the kept string lets equal
        // rows share one buffer, as QString copies share their data.
        for (const QString& n : names_)
            if (n == text) return n;
        names_.push_back(text);
        return text;
    };
    for (const history::Session& s : page)
        rows_.push_back({s.id, s.startedUtc.toMSecsSinceEpoch(), s.lengthSeconds(), shared(s.modeName),
                         shared(s.level), s.summary.qsos, s.summary.verified, s.summary.accuracy,
                         s.summary.bestRate});
    // The whole session is kept, since fetchMore() passes it to the store as the point to go on
    // from.
    if (!page.empty()) last_ = page.back();
    // With 450 sessions the pages are 200, 200 and 50, and the short one ends the reading. With
    // 400 the second page is full, but 400 < 400 fails, so no empty page is asked for.
    more_ = int(page.size()) == pageRows && (long long)rows_.size() < total_;
}

int SessionTableModel::rowOf(long long id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id) return int(i);
    // A session further down than the pages read so far also gives -1.
    return -1;
}

QString SessionTableModel::text(int row, int column) const {
    const Row& r = rows_[std::size_t(row)];
    switch (column) {
    case 0:
        return QDateTime::fromMSecsSinceEpoch(r.startedMs, zone_)
            .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case 1:
        return trainerModeText(r.modeName);
    case 2:
        return trainerText(r.level);
    case 3:
        return history::lengthText(r.lengthSeconds);
    case 4:
        return QString::number(r.qsos);
    case 5:
        return QString::number(r.verified);
    case 6:
        // Accuracy is kept as a fraction: 0.956 becomes 95.6 and is shown as 96 %.
        return QStringLiteral("%1 %").arg(static_cast<int>(std::lround(r.accuracy * 100.0)));
    case 7:
        return QString::number(r.bestRate);
    }
    return QString();
}

int SessionTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(rows_.size());
}

int SessionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(headers));
}

QVariant SessionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // The accessible text is the same as the one drawn, so a screen reader speaks what is shown.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return text(index.row(), index.column());
    return {};
}

QVariant SessionTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0 &&
        section < int(std::size(headers)))
        return tr(headers[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

bool SessionTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && store_ && more_;
}

void SessionTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const std::vector<history::Session> page = store_->newestSessions(pageRows, &last_);
    // The total was counted in reset() and may no longer hold. An empty page must stop here, as
    // beginInsertRows() needs a last row not below the first.
    if (page.empty()) {
        more_ = false;
        return;
    }
    // The last row is inclusive: 200 rows and a page of 50 insert rows 200 to 249. The range must
    // be announced before append() changes rows_.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    append(page);
    endInsertRows();
}

} // namespace dashwin
