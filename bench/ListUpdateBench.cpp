// The window's part of a keystroke, offscreen: the headword list box of the main window takes the
// rows of a fill, selects row 0 and paints. Every prefix of every headword of the dictionary in
// use (generated at the design's capacity, or PELMARO_BENCH_DICTIONARY) is filled by the engine
// untimed and handed to the list timed; the counters give p50, p99 and the slowest update, and
// the mean row count.

#include "FullSizeDictionary.h"
#include "HeadwordListBox.h"
#include "WidgetBench.h"

#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DesignSupport.h>
#include <DictionaryLoader.h>
#include <EntryDisplay.h>

#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

using namespace pelmaro;

struct ListDictionary
{
    DictionaryIndex Index;
    LetterStarts Letters;
    std::string Name;
};

const ListDictionary &listDictionary()
{
    static const ListDictionary d = [] {
        ListDictionary out;
        if (const char *folder = std::getenv("PELMARO_BENCH_DICTIONARY")) {
            pelrida::PelridaState state;
            state.ProgramDir = std::string(folder) + "/";
            LoadZizedar(out.Index, state);
            const auto tables =
                pelrida::computeLetterRanges(dataFilePath(state, pelrida::EnglishIndexFileName),
                                             dataFilePath(state, pelrida::GreekIndexFileName));
            out.Letters = LetterStartsOf(tables.English, tables.Greek);
            out.Name = folder;
            return out;
        }
        fixture::GeneratedDictionary generated = fixture::GenerateDictionary(MaxUsedRecords - 29);
        out.Index = std::move(generated.Index);
        out.Letters = generated.Letters;
        out.Name = "generated";
        return out;
    }();
    return d;
}

double percentile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

// Arg 0: Greek headwords; arg 1: every how manyth headword.
void BM_ListUpdateEveryHeadword(benchmark::State &state)
{
    const bool greek = state.range(0) != 0;
    const auto step = static_cast<std::size_t>(state.range(1));
    const ListDictionary &d = listDictionary();
    const HeadwordList engine(d.Index, d.Letters);

    // The list box as the main window makes it, shown in a window of the design's size.
    QWidget window;
    window.resize(603, 355);
    auto *list = new HeadwordListBox(16, &window);
    list->setGeometry(4, 88, 229, 212);
    list->setFont(forms::DesignFont(QStringLiteral("MS Sans Serif"), 15));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // Every step-th headword of the used records, which end at the first record of Id 0.
    std::vector<std::string> words;
    for (std::size_t p = 1, i = 0; p < static_cast<std::size_t>(IndexCapacity) &&
                                   (greek ? d.Index.GreekIndex[p].Id != 0 : d.Index.EnglishIndex[p].Id != 0);
         ++p, ++i)
        if (i % step == 0)
            words.emplace_back(pelrida::trimLeadingBlanks(greek ? d.Index.GreekIndex[p].Headword
                                                                : d.Index.EnglishIndex[p].Headword));
    std::vector<double> took;
    double rows = 0;
    for (auto _ : state) {
        took.clear();
        rows = 0;
        for (const std::string &h : words) {
            for (std::size_t n = 1; n <= h.size(); ++n) {
                const std::vector<int> filled =
                    engine.FillPositions(TextMode::Start, h.substr(0, n), greek, false);
                rows += static_cast<double>(filled.size());
                const auto start = std::chrono::steady_clock::now();
                list->clear();
                list->AppendPositions(engine, filled, greek);
                if (list->count() > 0)
                    list->setCurrentRow(0);
                QCoreApplication::sendPostedEvents();
                const std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - start;
                took.push_back(t.count());
            }
        }
    }
    std::sort(took.begin(), took.end());
    state.counters["updates"] = static_cast<double>(took.size());
    state.counters["mean_rows"] = took.empty() ? 0 : rows / static_cast<double>(took.size());
    state.counters["p50_us"] = percentile(took, 0.50);
    state.counters["p99_us"] = percentile(took, 0.99);
    state.counters["max_us"] = took.empty() ? 0 : took.back();
    state.SetLabel(d.Name + (greek ? ", greek headwords" : ", english headwords") +
                   (step > 1 ? ", every " + std::to_string(step) + "th" : ""));
}

void listArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"greek", "step"});
    for (int step : {1, 37})
        for (int greek : {0, 1})
            b->Args({greek, step});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_ListUpdateEveryHeadword)->Name("ListUpdate/TypeEveryHeadword")->Apply(listArgs);

// One update of a list of a given number of rows (the rows of the largest fill, cut).
void BM_ListUpdateRows(benchmark::State &state)
{
    const ListDictionary &d = listDictionary();
    const HeadwordList engine(d.Index, d.Letters);
    std::vector<int> rows;
    for (int p = 1; p < IndexCapacity && d.Index.EnglishIndex[static_cast<std::size_t>(p)].Id != 0 &&
                    rows.size() < static_cast<std::size_t>(state.range(0));
         ++p)
        rows.push_back(p);
    QWidget window;
    window.resize(603, 355);
    auto *list = new HeadwordListBox(16, &window);
    list->setGeometry(4, 88, 229, 212);
    list->setFont(forms::DesignFont(QStringLiteral("MS Sans Serif"), 15));
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list->clear();
        list->AppendPositions(engine, rows, false);
        list->setCurrentRow(0);
        QCoreApplication::sendPostedEvents();
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(t.count());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

BENCHMARK(BM_ListUpdateRows)
    ->Name("ListUpdate/Rows")
    ->Arg(1)
    ->Arg(26)
    ->Arg(676)
    ->Arg(17576)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object of the widget benchmarks, offscreen unless a platform is named; made
    // before the benchmarks run and gone before Qt's own globals are.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return pelmaro::bench::RunWidgetBenchmarks(argc, argv);
}
