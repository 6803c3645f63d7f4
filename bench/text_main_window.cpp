// A second start-up baseline: a plain Qt 6 program whose first screen has
// what any mail reader's has, a menu bar of three pull-downs and a read-only
// text in the fixed-pitch font, the window sized from that font (104 columns,
// 36 lines). Unlike the bare QMainWindow it measures text and shows controls
// before it is mapped, so it pays for the font database and the accessibility
// bridge as a real program does.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Text");
    const int itemsPerMenu = 22;
    for (const char* title : {"&File", "&Message", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < itemsPerMenu; ++i) {
            menu->addAction(QString("Item %1").arg(i));
        }
    }
    auto* text = new QPlainTextEdit("From: someone\nTo: all\n");
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    window.setCentralWidget(text);
    const QFontMetrics fm(text->font());
    window.resize(104 * fm.horizontalAdvance(QLatin1Char('x')), 36 * fm.height());
    window.show();
    return QApplication::exec();
}
