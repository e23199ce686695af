// One keystroke in the entry field as the engine answers it: the prefix fill ("START"), the
// exact-match test of the first row and the texts of the rows a list shows at once, on a dictionary of
// the index's capacity (30000 entries, generated; or the program folder named by
// PELMARO_BENCH_DICTIONARY, holding data/) and on the shipped one, with the literal scans beside
// the engine in the same run.
//
// - Keystroke/...: single keys of three kinds, the literal beside the engine.
// - TypeEveryHeadword/...: every headword typed a character at a time, each prefix one keystroke in
//   the language its first character selects, as the window detects it; the counters give p50, p99
//   and the slowest keystroke of the engine over every prefix, the same for the engine and the
//   literal scans on a sample of the headwords (the literal is too slow for all of them), and the
//   literal's p99 over the engine's on that sample.

#include "FullSizeDictionary.h"
#include "LiteralHeadwordList.h"

#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <EntryDisplay.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

namespace {

using namespace pelmaro;

// The rows a list of the design's height shows without scrolling.
constexpr std::size_t ShownRows = 20;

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

// One keystroke as the engine answers it: the fill's rows, the exact-match test of row 0 and the texts
// of the rows shown at once. The number of rows and whether row 0 shows its entry.
std::pair<std::size_t, bool> engineKeystroke(const HeadwordList &list, const std::string &typed, bool greek)
{
    const std::vector<int> rows = list.FillPositions(TextMode::Start, typed, greek, false);
    for (std::size_t r = 0; r < rows.size() && r < ShownRows; ++r)
        benchmark::DoNotOptimize(list.RowAt(rows[r], greek));
    const bool exact =
        !rows.empty() && IsExactMatch(list.Index(), list.EntryNumberAt(rows.front(), greek), typed, greek);
    return {rows.size(), exact};
}

// The same keystroke by the literal scans, which make every row's text.
std::pair<std::size_t, bool> literalKeystroke(const Dictionary &d, const std::string &typed, bool greek)
{
    const auto rows = literal::Fill(d.Index, d.Letters, TextMode::Start, typed, greek, false);
    const bool exact = !rows.empty() && IsExactMatch(d.Index, rows.front().EntryNo, typed, greek);
    return {rows.size(), exact};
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

// A letter followed by characters that no headword has after it, so that the key shortens to the
// letter alone and lists every headword of the letter: the first of a few candidates that does.
std::string letterAndJunk(const HeadwordList &list, unsigned char letter, bool greek)
{
    const std::string alone(1, static_cast<char>(letter));
    const auto letterRows = list.FillPositions(TextMode::Start, alone, greek, false);
    static const std::vector<std::string> greekJunk = {"ψψξψ", "ωωψψ", "ξξξξ", "ψωψω"};
    static const std::vector<std::string> latinJunk = {"qxqx", "#qx", "~~", "xqzj", "zzzq"};
    for (const std::string &junk : greek ? greekJunk : latinJunk) {
        const std::string key = alone + (greek ? pelrida::Utf8ToCp1253(junk) : std::string(junk));
        if (list.FillPositions(TextMode::Start, key, greek, false) == letterRows)
            return key;
    }
    return alone + (greek ? pelrida::Utf8ToCp1253("ψψξψ") : std::string("qxqx"));
}

std::vector<std::string> keys(const HeadwordList &list, bool greek, KeyKind kind)
{
    const auto words = headwords(list.Index(), greek);
    std::vector<std::string> out;
    if (kind == WholeHeadword) {
        for (std::size_t i = 7; i < words.size(); i += std::max<std::size_t>(words.size() / 32, 1))
            out.push_back(words[i]);
        return out;
    }
    std::map<unsigned char, int> count;
    for (const std::string &h : words)
        if (const unsigned char c = tableLetter(h, greek))
            ++count[c];
    unsigned char largest = 0;
    for (const auto &[c, n] : count) {
        if (kind == LetterAndJunk)
            out.push_back(letterAndJunk(list, c, greek));
        if (largest == 0 || n > count[largest])
            largest = c;
    }
    if (kind == LargestLetterJunk && largest != 0)
        out.push_back(letterAndJunk(list, largest, greek));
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
    const auto typed = keys(list, greek, kind);
    if (typed.empty()) {
        state.SkipWithError("no keys of this kind");
        return;
    }
    // Every case warms up alike, whatever ran before it in the process: each of its keys once.
    for (const std::string &key : typed)
        benchmark::DoNotOptimize(Literal ? literalKeystroke(d, key, greek)
                                         : engineKeystroke(list, key, greek));
    std::size_t k = 0, rows = 0;
    for (auto _ : state) {
        const std::string &key = typed[k++ % typed.size()];
        const auto [n, exact] = Literal ? literalKeystroke(d, key, greek) : engineKeystroke(list, key, greek);
        rows += n;
        benchmark::DoNotOptimize(exact);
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
    b->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2);
}

BENCHMARK_TEMPLATE(BM_Keystroke, false)->Name("Keystroke/engine")->Apply(keystrokeArgs);
BENCHMARK_TEMPLATE(BM_Keystroke, true)->Name("Keystroke/literal")->Apply(keystrokeArgs);

// Microseconds of keystrokes, with their percentiles.
struct Times
{
    std::vector<double> Us;
    double at(double fraction)
    {
        if (Us.empty())
            return 0;
        std::sort(Us.begin(), Us.end());
        const auto i = static_cast<std::size_t>(fraction * static_cast<double>(Us.size() - 1) + 0.5);
        return Us[std::min(i, Us.size() - 1)];
    }
};

// Every headword of one language typed a character at a time, each prefix in the language its first
// character selects; engine over all headwords, engine and literal over every step-th.
void BM_TypeEveryHeadword(benchmark::State &state)
{
    const bool useShipped = state.range(0) == 0;
    const bool greekHeadwords = state.range(1) != 0;
    const Dictionary &d = useShipped ? shipped() : inUse();
    const HeadwordList list(d.Index, d.Letters);
    const auto words = headwords(d.Index, greekHeadwords);
    const std::size_t step = useShipped ? 1 : 97;
    auto timed = [](auto &&keystroke) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = keystroke();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        return std::pair{took.count(), result};
    };
    Times all, sampleEngine, sampleLiteral;
    std::size_t shown = 0, typedWords = 0, mismatches = 0;
    std::string slowest;
    double slowestUs = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string &h = words[i];
            if (h.empty())
                continue;
            ++typedWords;
            const bool greek = IsGreekInitial(h.front());
            const bool sampled = i % step == 0;
            for (std::size_t n = 1; n <= h.size(); ++n) {
                const std::string key = h.substr(0, n);
                const auto [us, result] = timed([&] { return engineKeystroke(list, key, greek); });
                all.Us.push_back(us);
                if (us > slowestUs) {
                    slowestUs = us;
                    slowest = key;
                }
                if (n == h.size() && result.second)
                    ++shown;
                if (sampled) {
                    sampleEngine.Us.push_back(us);
                    const auto [literalUs, literalResult] =
                        timed([&] { return literalKeystroke(d, key, greek); });
                    sampleLiteral.Us.push_back(literalUs);
                    mismatches += literalResult != result ? 1 : 0;
                }
            }
        }
    }
    if (mismatches != 0)
        state.SkipWithError("the engine and the literal scans disagree");
    state.counters["headwords"] = static_cast<double>(typedWords);
    state.counters["keystrokes"] = static_cast<double>(all.Us.size());
    state.counters["shown_at_once"] = static_cast<double>(shown);
    state.counters["p50_us"] = all.at(0.50);
    state.counters["p99_us"] = all.at(0.99);
    state.counters["max_us"] = all.at(1.0);
    state.counters["sample_p99_us"] = sampleEngine.at(0.99);
    state.counters["literal_p50_us"] = sampleLiteral.at(0.50);
    state.counters["literal_p99_us"] = sampleLiteral.at(0.99);
    state.counters["literal_max_us"] = sampleLiteral.at(1.0);
    state.counters["p99_speedup"] =
        sampleEngine.at(0.99) > 0 ? sampleLiteral.at(0.99) / sampleEngine.at(0.99) : 0;
    state.SetLabel(d.Name + (greekHeadwords ? ", greek headwords" : ", english headwords") +
                   (step > 1 ? ", literal on every " + std::to_string(step) + "th" : "") + ", slowest \"" +
                   pelrida::Cp1253ToUtf8(slowest) + "\"");
}

void typingArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"in_use", "greek"});
    for (int dictionary : {0, 1})
        for (int greek : {0, 1})
            b->Args({dictionary, greek});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_TypeEveryHeadword)->Name("TypeEveryHeadword")->Apply(typingArgs);

// Making the list's keys and sorted indexes once per load.
void BM_MakeList(benchmark::State &state)
{
    const Dictionary &d = inUse();
    for (auto _ : state) {
        const HeadwordList list(d.Index, d.Letters);
        benchmark::DoNotOptimize(&list);
    }
    state.SetLabel(d.Name);
}
BENCHMARK(BM_MakeList)->Unit(benchmark::kMillisecond);

} // namespace
