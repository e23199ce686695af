// One keystroke in the entry field: the prefix fill, the exact-match test of the first row and the
// row texts as the list shows them, on a dictionary of the design's capacity (30000 entries,
// generated; or the program folder named by PELMARO_BENCH_DICTIONARY, holding data/), with the
// literal scans of the design beside the engine on the same keys. Then every headword of the
// dictionary in use and of the shipped dictionary is typed a character at a time, in its own
// language: the counters give the slowest and the mean keystroke and how many headwords show their
// entry at once when typed whole.

#include "Cp1253Text.h"
#include "FullSizeDictionary.h"
#include "LiteralHeadwordList.h"

#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <EntryDisplay.h>

#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

namespace {

using namespace pelmaro;

struct Dictionary
{
    DictionaryIndex Index;
    LetterStarts Letters;
    std::string Name;
};

LetterStarts lettersOfFiles(const pelrida::PelridaState &state)
{
    const auto tables = pelrida::computeLetterRanges(dataFilePath(state, pelrida::EnglishIndexFileName),
                                                     dataFilePath(state, pelrida::GreekIndexFileName));
    return LetterStartsOf(tables.English, tables.Greek);
}

// The dictionary the keystrokes are measured on.
const Dictionary &inUse()
{
    static const Dictionary d = [] {
        Dictionary out;
        if (const char *folder = std::getenv("PELMARO_BENCH_DICTIONARY")) {
            pelrida::PelridaState state;
            state.ProgramDir = std::string(folder) + "/";
            LoadZizedar(out.Index, state);
            out.Letters = lettersOfFiles(state);
            out.Name = folder;
            return out;
        }
        // 29971 dictionary entries and 29 user entries.
        fixture::GeneratedDictionary generated = fixture::GenerateDictionary(MaxUsedRecords - 29);
        out.Index = std::move(generated.Index);
        out.Letters = generated.Letters;
        out.Name = "generated";
        return out;
    }();
    return d;
}

const Dictionary &shipped()
{
    static const Dictionary d = [] {
        Dictionary out;
        pelrida::PelridaState state;
        state.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
        LoadZizedar(out.Index, state);
        out.Letters = CompiledLetterStarts();
        out.Name = "shipped";
        return out;
    }();
    return d;
}

std::vector<std::string> headwords(const DictionaryIndex &index, bool greek)
{
    std::vector<std::string> out;
    for (std::size_t p = 1; greek ? index.GreekIndex[p].Id != 0 : index.EnglishIndex[p].Id != 0; ++p)
        out.emplace_back(pelrida::trimLeadingBlanks(greek ? index.GreekIndex[p].Headword
                                                          : index.EnglishIndex[p].Headword));
    return out;
}

// What the window does with the rows of one fill: the exact-match test of row 0 and the list's texts.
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

// The first letter of a headword as the letter tables index it, or 0.
unsigned char tableLetter(const std::string &h, bool greek)
{
    if (greek) {
        const std::string key = pelrida::cp1253LowerCase(pelrida::GreekSearchKey(h, 1));
        const auto c = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
        return c >= 0xE1 && c <= 0xF9 ? c : 0;
    }
    const auto c = h.empty() ? 0 : static_cast<unsigned char>(pelrida::asciiLowerCase(h.substr(0, 1))[0]);
    return c >= 'a' && c <= 'z' ? c : 0;
}

enum KeyKind
{
    WholeHeadword,     // a whole headword: matches at once
    LetterAndJunk,     // every first letter followed by junk: shortens to the letter
    LargestLetterJunk, // the same for the letter with the most headwords: the longest list
};

std::vector<std::string> keys(bool greek, KeyKind kind)
{
    const auto words = headwords(inUse().Index, greek);
    std::vector<std::string> out;
    if (kind == WholeHeadword) {
        for (std::size_t i = 7; i < words.size(); i += std::max<std::size_t>(words.size() / 32, 1))
            out.push_back(words[i]);
        return out;
    }
    const std::string junk = greek ? pelrida::Utf8ToCp1253("ψψξψψξ") : "qxqxqx";
    std::map<unsigned char, int> count;
    for (const std::string &h : words)
        if (const unsigned char c = tableLetter(h, greek))
            ++count[c];
    unsigned char largest = 0;
    for (const auto &[c, n] : count) {
        if (kind == LetterAndJunk)
            out.push_back(std::string(1, static_cast<char>(c)) + junk);
        if (largest == 0 || n > count[largest])
            largest = c;
    }
    if (kind == LargestLetterJunk && largest != 0)
        out.push_back(std::string(1, static_cast<char>(largest)) + junk);
    return out;
}

const char *kindName(KeyKind kind)
{
    switch (kind) {
    case WholeHeadword:
        return "matches at once";
    case LetterAndJunk:
        return "shortens to one letter";
    case LargestLetterJunk:
        break;
    }
    return "shortens to the largest letter";
}

template <bool Literal> void BM_Keystroke(benchmark::State &state)
{
    const bool greek = state.range(0) != 0;
    const auto kind = static_cast<KeyKind>(state.range(1));
    const Dictionary &d = inUse();
    const HeadwordList list(d.Index, d.Letters);
    const auto typed = keys(greek, kind);
    if (typed.empty()) {
        state.SkipWithError("no keys of this kind");
        return;
    }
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
    state.SetLabel(d.Name + (greek ? ", greek, " : ", english, ") + kindName(kind));
}

void keystrokeArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"greek", "kind"});
    for (int greek : {0, 1})
        for (int kind : {WholeHeadword, LetterAndJunk, LargestLetterJunk})
            b->Args({greek, kind});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(BM_Keystroke, false)->Name("Keystroke/engine")->Apply(keystrokeArgs);
BENCHMARK_TEMPLATE(BM_Keystroke, true)->Name("Keystroke/literal")->Apply(keystrokeArgs);

// Every step-th headword typed a character at a time, each prefix one keystroke in the headword's
// language; after the whole headword, the exact-match rule on row 0 decides whether its entry shows.
template <bool Literal> void BM_TypeEveryHeadword(benchmark::State &state)
{
    const bool useShipped = state.range(0) == 0;
    const bool greek = state.range(1) != 0;
    // The literal scans are slow enough at full size that they type a sample.
    const std::size_t step = Literal && !useShipped ? 97 : 1;
    const Dictionary &d = useShipped ? shipped() : inUse();
    const HeadwordList list(d.Index, d.Letters);
    const auto words = headwords(d.Index, greek);
    // One keystroke, timed: its microseconds and whether row 0 names the typed text exactly.
    const auto keystroke = [&](const std::string &key) {
        const auto start = std::chrono::steady_clock::now();
        const auto rows = Literal ? literal::Fill(d.Index, d.Letters, TextMode::Start, key, greek, false)
                                  : list.Fill(TextMode::Start, key, greek, false);
        const bool exact = finishKeystroke(d.Index, rows, key, greek);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        return std::pair{took.count(), exact};
    };
    std::size_t typedWords = 0, shown = 0, keystrokes = 0;
    double worst = 0, total = 0;
    std::string worstKey;
    for (auto _ : state) {
        typedWords = shown = keystrokes = 0;
        worst = total = 0;
        for (std::size_t i = 0; i < words.size(); i += step) {
            const std::string &h = words[i];
            if (h.empty())
                continue;
            ++typedWords;
            for (std::size_t n = 1; n <= h.size(); ++n) {
                const std::string key = h.substr(0, n);
                const auto [us, exact] = keystroke(key);
                if (us > worst) {
                    worst = us;
                    worstKey = key;
                }
                total += us;
                ++keystrokes;
                if (n == h.size() && exact)
                    ++shown;
            }
        }
    }
    // The slowest keystroke once more, nine times: its median tells a slow key from a pause of the
    // machine.
    std::vector<double> again;
    for (int r = 0; r < 9 && !worstKey.empty(); ++r)
        again.push_back(keystroke(worstKey).first);
    std::sort(again.begin(), again.end());
    state.counters["worst_again_us"] = again.empty() ? 0 : again[again.size() / 2];
    state.counters["headwords"] = static_cast<double>(typedWords);
    state.counters["shown_at_once"] = static_cast<double>(shown);
    state.counters["keystrokes"] = static_cast<double>(keystrokes);
    state.counters["worst_us"] = worst;
    state.counters["mean_us"] = keystrokes ? total / static_cast<double>(keystrokes) : 0;
    state.SetLabel(d.Name + (greek ? ", greek headwords" : ", english headwords") +
                   (step > 1 ? ", every " + std::to_string(step) + "th" : "") + ", slowest \"" +
                   pelrida::Cp1253ToUtf8(worstKey) + "\"");
}

void typingArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"in_use", "greek"});
    for (int dictionary : {0, 1})
        for (int greek : {0, 1})
            b->Args({dictionary, greek});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_TEMPLATE(BM_TypeEveryHeadword, false)->Name("TypeEveryHeadword/engine")->Apply(typingArgs);
BENCHMARK_TEMPLATE(BM_TypeEveryHeadword, true)->Name("TypeEveryHeadword/literal")->Apply(typingArgs);

} // namespace

BENCHMARK_MAIN();
