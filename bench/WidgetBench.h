// What the widget benchmarks share: a home of their own, the run of the benchmarks named on the
// command line inside the application object, and a count of paints.

#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

namespace pelmaro::bench {

// HOME and XDG_CONFIG_HOME point at a temporary folder while this lives, so that no settings file
// of the machine is read or written.
class OwnHome
{
public:
    OwnHome()
    {
        qputenv("HOME", QFile::encodeName(Dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir_.path()));
    }

private:
    QTemporaryDir Dir_;
};

// Runs the benchmarks inside an application object made before they run; beforeQuit, when given,
// runs after them while the application object still lives (to destroy widgets they kept).
// Returns the process's exit code.
inline int RunWidgetBenchmarks(int argc, char **argv, const std::function<void()> &beforeQuit = {})
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

// Counts the paints of the widget it filters, to show that the measured keystrokes include painting.
class PaintCounter : public QObject
{
public:
    std::size_t Paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

} // namespace pelmaro::bench
