// A keystroke in the real main window, offscreen: the entry field takes the new text, the window
// fills the headword list, shows the entry on an exact match and paints what changed. Every prefix
// of every headword is typed, in the language its first character picks, as the program does; the
// counters give p50, p99 and the slowest keystroke, over all keystrokes and over those that show no
// entry (the list alone), and the window's part of it, the engine's fill of the same key timed apart
// and taken off. The dictionary is a generated one of the design's capacity of its data build (25000
// entries with descriptions), or the program folder named by PELMARO_BENCH_DICTIONARY (holding
// data/).

#include "Cp1253Text.h"
#include "WidgetBench.h"

#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <Encoding.h>
#include <EntryDisplay.h>
#include <FileSystem.h>
#include <GeneratedDescriptions.h>
#include <HeadwordList.h>
#include <MainLexU.h>

#include <HeadwordListBox.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fixture = pelmaro::fixture;

struct Dictionary
{
    std::unique_ptr<fixture::TempDir> Dir;
    std::string Folder;
    std::string Name;
};

const Dictionary &dictionary()
{
    static const Dictionary d = [] {
        Dictionary out;
        if (const char *folder = std::getenv("PELMARO_BENCH_DICTIONARY")) {
            out.Folder = folder;
            out.Name = folder;
            return out;
        }
        out.Dir = std::make_unique<fixture::TempDir>();
        fixture::buildDictionary(out.Dir->path(), fixture::generatedEntries(25000, 400));
        out.Folder = out.Dir->path().string();
        out.Name = "generated";
        return out;
    }();
    return d;
}

// The main window on the dictionary, shown, with its folder current as the program's start-up
// makes it.
struct Window
{
    Window()
    {
        const Dictionary &d = dictionary();
        std::filesystem::current_path(d.Folder);
        const std::string data = d.Folder + "/";
        const auto tables = pelrida::computeLetterRanges(
            pelrida::platform::resolvePath(data + std::string(pelrida::EnglishIndexFileName)),
            pelrida::platform::resolvePath(data + std::string(pelrida::GreekIndexFileName)));
        TMainLex::Options options;
        options.Layouts = std::make_unique<pelrida::platform::InProcessKeyboardLayouts>("us,gr");
        Letters = pelmaro::LetterStartsOf(tables.English, tables.Greek);
        options.Letters = Letters;
        MainLex = std::make_unique<TMainLex>(State, std::move(options));
        MainLex->show();
        MainLex->Entries_List->viewport()->installEventFilter(&ListPaints);
        while (!MainLex->windowHandle() || !MainLex->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }

    // Delivers what the change posted, as the event loop would after the keystroke: layouts, the
    // paint of the changed region and the deletion of replaced menu items.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    pelrida::PelridaState State;
    pelmaro::LetterStarts Letters;
    std::unique_ptr<TMainLex> MainLex;
    pelmaro::bench::PaintCounter ListPaints;
};

// Made after the application object and destroyed before it.
std::unique_ptr<Window> TheWindow;

Window &window()
{
    if (!TheWindow)
        TheWindow = std::make_unique<Window>();
    return *TheWindow;
}

std::vector<std::string> headwords(const pelmaro::DictionaryIndex &index, bool greek)
{
    std::vector<std::string> out;
    for (std::size_t p = 1; greek ? index.GreekIndex[p].Id != 0 : index.EnglishIndex[p].Id != 0; ++p)
        out.emplace_back(std::string(pelrida::trimLeadingBlanks(greek ? index.GreekIndex[p].Headword
                                                                      : index.EnglishIndex[p].Headword)));
    return out;
}

double percentile(std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

// Arg 0: the Greek headwords instead of the English ones; arg 1: every how manyth headword.
void BM_WindowTypeEveryHeadword(benchmark::State &state)
{
    const bool greek = state.range(0) != 0;
    const auto step = static_cast<std::size_t>(state.range(1));
    Window &w = window();
    TMainLex &main = *w.MainLex;
    const auto words = headwords(main.Index(), greek);
    // The engine's part of each keystroke, timed apart on the same index: the rest is the window's.
    const pelmaro::HeadwordList engine(main.Index(), w.Letters);
    std::vector<double> all, listOnly, windowPart;
    std::string worstKey;
    const std::size_t paintsBefore = w.ListPaints.Paints;
    for (auto _ : state) {
        all.clear();
        listOnly.clear();
        windowPart.clear();
        double worst = 0;
        for (std::size_t i = 0; i < words.size(); i += step) {
            const std::string &h = words[i];
            for (std::size_t n = 1; n <= h.size(); ++n) {
                const QString key = QString::fromStdString(pelrida::Cp1253ToUtf8(h.substr(0, n)));
                const int shownBefore = main.CurrentEntryNo();
                const QString captionBefore = main.CurrentCaption();
                const auto start = std::chrono::steady_clock::now();
                main.Entry_Text->setText(key);
                Window::settle();
                const std::chrono::duration<double, std::micro> took =
                    std::chrono::steady_clock::now() - start;
                all.push_back(took.count());
                const std::string typed = pelmaro::forms::ToCp1253(main.Entry_Text->text());
                const auto engineStart = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(
                    engine.Fill(pelmaro::TextMode::Start, typed, main.GreekMode(), false).size());
                const std::chrono::duration<double, std::micro> engineTook =
                    std::chrono::steady_clock::now() - engineStart;
                windowPart.push_back(took.count() - engineTook.count());
                if (main.CurrentEntryNo() == shownBefore && main.CurrentCaption() == captionBefore &&
                    main.Entry_Label->text().isEmpty())
                    listOnly.push_back(took.count());
                if (took.count() > worst) {
                    worst = took.count();
                    worstKey = h.substr(0, n);
                }
            }
        }
    }
    std::sort(all.begin(), all.end());
    std::sort(listOnly.begin(), listOnly.end());
    std::sort(windowPart.begin(), windowPart.end());
    state.counters["keystrokes"] = static_cast<double>(all.size());
    state.counters["list_paints"] = static_cast<double>(w.ListPaints.Paints - paintsBefore);
    state.counters["p50_us"] = percentile(all, 0.50);
    state.counters["p99_us"] = percentile(all, 0.99);
    state.counters["max_us"] = all.empty() ? 0 : all.back();
    state.counters["list_p50_us"] = percentile(listOnly, 0.50);
    state.counters["list_p99_us"] = percentile(listOnly, 0.99);
    state.counters["list_max_us"] = listOnly.empty() ? 0 : listOnly.back();
    state.counters["window_part_p50_us"] = percentile(windowPart, 0.50);
    state.counters["window_part_p99_us"] = percentile(windowPart, 0.99);
    state.SetLabel(dictionary().Name + (greek ? ", greek headwords" : ", english headwords") +
                   (step > 1 ? ", every " + std::to_string(step) + "th" : "") + ", slowest \"" +
                   pelrida::Cp1253ToUtf8(worstKey) + "\"");
}

void typingArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"greek", "step"});
    for (int step : {1, 37})
        for (int greek : {0, 1})
            b->Args({greek, step});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_WindowTypeEveryHeadword)->Name("WindowTypeEveryHeadword")->Apply(typingArgs);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen, on a home of its own, so that no settings file of the machine is read.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const pelmaro::bench::OwnHome home;
    return pelmaro::bench::RunWidgetBenchmarks(argc, argv, [] { TheWindow.reset(); });
}
