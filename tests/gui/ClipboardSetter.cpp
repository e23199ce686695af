// Another program that copies a text: puts its argument (UTF-8) on the clipboard, or with
// --primary on X11's PRIMARY selection, says "copied" on its output and serves the text until its
// input is closed.

#include <QApplication>
#include <QClipboard>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2)
        return 2;
    const bool primary = args.size() > 2 && args.at(1) == QLatin1String("--primary");
    const QString text = args.last();
    QGuiApplication::clipboard()->setText(text, primary ? QClipboard::Selection : QClipboard::Clipboard);
    std::printf("copied\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QApplication::quit();
    });
    // Never outlive a test that forgot to close the input.
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return QApplication::exec();
}
