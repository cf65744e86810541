// The yardstick for the idle cost of the counter service: a Qt program that
// does nothing but show a tray icon.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QPixmap bild(32, 32);
    bild.fill(Qt::blue);
    QSystemTrayIcon symbol{QIcon(bild)};
    if (QSystemTrayIcon::isSystemTrayAvailable())
        symbol.show();
    return app.exec();
}
