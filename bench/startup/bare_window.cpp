// The baseline of the start-up benchmark: the least Qt program that maps a window, a label in
// a top-level window, titled so that the benchmark finds it.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Dashwell"));
    label.setWindowTitle(QStringLiteral("Bare label window"));
    label.show();
    return QApplication::exec();
}
