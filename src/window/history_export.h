#pragma once
// An export of the history window under way (see history_export.cpp).

#include "window/history_window.h"

#include <QString>

#include <atomic>
#include <thread>

class QProgressDialog;
class QTimer;

namespace dashwin {

// An export under way: the worker with its own connection to the store, and what it tells the
// window through atomics (the window reads them on a timer).
struct HistoryWindow::Export {
    std::thread worker;
    std::atomic<long long> rows{0};
    std::atomic<bool> cancel{false}, done{false};
    QString why; // written by the worker before done
    QString path;
    QProgressDialog* progress = nullptr;
    QTimer* poll = nullptr;
};

} // namespace dashwin
