#include "window/qt_ports.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

namespace dashwin {

QtWindowThread::QtWindowThread(QObject* context) : context_(context) {}

bool QtWindowThread::isWindowThread() const {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void QtWindowThread::post(std::function<void()> fn) {
    // The window outlives every worker (closing joins them), so the context is alive here;
    // a call still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(context_, std::move(fn), Qt::QueuedConnection);
}

void QtMessageBox::show(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_.data());
    box.exec();
}

} // namespace dashwin
