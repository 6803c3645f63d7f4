// The start-up baseline: a bare Qt 6 program that shows one QMainWindow and
// waits, as a program with nothing of its own to do would.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    window.show();
    return QApplication::exec();
}
