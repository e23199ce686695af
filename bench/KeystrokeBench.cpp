// One keystroke in the entry field: the prefix fill, the exact-match test of the first row and the
// row texts as the list shows them, on a dictionary of the design's capacity; the literal scans of
// the design beside the engine. Then every headword of the shipped dictionary typed whole, counting
// those whose entry shows at once.

#include "Cp1253Text.h"
#include "FullSizeDictionary.h"
#include "LiteralHeadwordList.h"

#include <ComparisonKeys.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <EntryDisplay.h>

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using namespace pelmaro;

const fixture::GeneratedDictionary &dictionary()
{
    static const fixture::GeneratedDictionary d = fixture::GenerateDictionary(MaxUsedRecords - 29);
    return d;
}

// What the window does with the rows of one fill: the exact-match test and the list's texts.
bool finishKeystroke(const DictionaryIndex &index, const std::vector<ListRow> &rows, const std::string &typed,
                     bool greek)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const ListRow &row : rows)
        texts.append(forms::FromCp1253(row.Text));
    benchmark::DoNotOptimize(texts);
    return !rows.empty() && IsExactMatch(index, rows.front().EntryNo, typed, greek);
}

// Keys of each kind: a whole headword that matches at once, and one whose key shortens to its first
// letter (the longest scan of the prefix search).
std::vector<std::string> keys(bool greek, bool shortening)
{
    const auto &d = dictionary();
    const auto &headwords = greek ? d.GreekHeadwords : d.EnglishHeadwords;
    std::vector<std::string> out;
    for (std::size_t i = 7; i < headwords.size(); i += headwords.size() / 16) {
        const std::string &h = headwords[i];
        out.push_back(shortening ? h.substr(0, 1) + (greek ? pelrida::Utf8ToCp1253("ψψψψψψ") : "qqqqqq") : h);
    }
    return out;
}

template <bool Literal> void BM_Keystroke(benchmark::State &state)
{
    const bool greek = state.range(0) != 0;
    const bool shortening = state.range(1) != 0;
    const auto &d = dictionary();
    const HeadwordList list(d.Index, d.Letters);
    const auto typed = keys(greek, shortening);
    std::size_t k = 0, rows = 0;
    for (auto _ : state) {
        const std::string &key = typed[k++ % typed.size()];
        const auto filled = Literal ? literal::Fill(d.Index, d.Letters, TextMode::Start, key, greek, false)
                                    : list.Fill(TextMode::Start, key, greek, false);
        rows += filled.size();
        benchmark::DoNotOptimize(finishKeystroke(d.Index, filled, key, greek));
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
    state.SetLabel(std::string(greek ? "greek" : "english") +
                   (shortening ? ", shortens to one letter" : ", matches at once"));
}

void keystrokeArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"greek", "shortening"});
    for (int greek : {0, 1})
        for (int shortening : {0, 1})
            b->Args({greek, shortening});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(BM_Keystroke, false)->Name("Keystroke/engine")->Apply(keystrokeArgs);
BENCHMARK_TEMPLATE(BM_Keystroke, true)->Name("Keystroke/literal")->Apply(keystrokeArgs);

// Every headword of the shipped dictionary typed whole: how many show their entry at once.
void BM_TypeEveryShippedHeadword(benchmark::State &state)
{
    const bool greek = state.range(0) != 0;
    static DictionaryIndex index;
    static bool loaded = false;
    if (!loaded) {
        pelrida::PelridaState medium;
        medium.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
        LoadZizedar(index, medium);
        loaded = true;
    }
    const HeadwordList list(index, CompiledLetterStarts());
    std::size_t headwords = 0, shown = 0;
    for (auto _ : state) {
        headwords = shown = 0;
        for (std::size_t p = 1;; ++p) {
            const bool used = greek ? index.GreekIndex[p].Id != 0 : index.EnglishIndex[p].Id != 0;
            if (!used)
                break;
            const std::string &h = greek ? index.GreekIndex[p].Headword : index.EnglishIndex[p].Headword;
            const std::string typed(pelrida::trimLeadingBlanks(h));
            ++headwords;
            if (typed.empty())
                continue;
            // The field's first character decides the language, as in the window.
            const bool greekTyped = IsGreekInitial(typed.front());
            const auto rows = list.Fill(TextMode::Start, typed, greekTyped, false);
            if (finishKeystroke(index, rows, typed, greekTyped))
                ++shown;
        }
    }
    state.counters["headwords"] = static_cast<double>(headwords);
    state.counters["shown_at_once"] = static_cast<double>(shown);
    state.SetLabel(greek ? "greek headwords" : "english headwords");
}
BENCHMARK(BM_TypeEveryShippedHeadword)
    ->ArgName("greek")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
