#include "window/probe_hooks.h"

#include "audio/probe.h"

#include <QApplication>
#include <QKeyEvent>

namespace dashwin {
namespace {

// A key is first offered to the shortcuts (ShortcutOverride, which F1 and the other key-strip
// keys end at), then delivered; both travel up the widgets. Each key is noted once, when it
// first shows up.
class KeyProbe : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto id = std::make_pair(key->timestamp(), key->key());
            if (id != last_ && !key->isAutoRepeat()) {
                last_ = id;
                probe::write("key " + std::to_string(probe::nanoseconds(std::chrono::steady_clock::now())) +
                             " " + std::to_string(key->key()));
            }
        }
        return QObject::eventFilter(target, event);
    }

  private:
    std::pair<quint64, int> last_{0, 0};
};

} // namespace

void probeKeys(QApplication& app) {
    if (probe::enabled()) app.installEventFilter(new KeyProbe(&app));
}

void probeLogRows(const contest::LogList& tail, std::size_t firstRow, std::size_t& shown) {
    if (!probe::enabled()) return;
    if (firstRow < shown) shown = firstRow;
    for (std::size_t i = shown > firstRow ? shown - firstRow : 0; i < tail.rows.size(); ++i)
        probe::write(("row\t" + tail.rows[i].cells.join('\t')).toStdString());
    shown = firstRow + tail.rows.size();
}

} // namespace dashwin
