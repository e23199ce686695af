// Throughput of the scramblers over data shaped like the dictionary's files: English index lines of
// 152 characters (headword padded with blanks, then offsets and Ids), RTF description bodies with
// Greek written as escapes, and user-entry lines and blocks.
#include "Encoding.h"
#include "Scramblers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const headwords[] = {
    "Absorption costing", "Balance of payments", "Break-even point",        "Cost-benefit analysis",
    "Debt/equity ratio",  "Economies of scale",  "Inflation (cost-push)",   "Value added tax (VAT)",
    "Φόρος κατ' αξία",    "Ισοζύγιο πληρωμών",   "Ανάλυση κόστους-οφέλους", "Οικονομίες κλίμακας",
    "ΆΦΕΣΗ ΧΡΕΟΥΣ",       "Κόστος ευκαιρίας",    "Τρισδιάστατη εκτύπωση",   "Φόρος προστιθέμενης αξίας",
};

// About one megabyte of index lines: headword padded to 131 characters, then numeric columns.
const std::vector<std::string> &indexLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        std::size_t bytes = 0;
        // Each line is 152 bytes, so the loop stops after 6899 lines, the first count to reach
        // 1048576 bytes.
        for (unsigned n = 0; bytes < (1u << 20); ++n) {
            // Converted before padding, so that a Greek letter is one byte and 131 bytes are 131
            // characters.
            std::string line = pelrida::Utf8ToCp1253(headwords[n % std::size(headwords)]);
            line.resize(131, ' ');
            char numbers[32];
            // The columns take 8 + 5 + 5 + 3 = 21 characters, which brings the line to exactly 152
            // and fits the buffer with its closing zero. Line n = 1 gets "00000097", "00001",
            // "00002" and "01C". The remainders keep each number within its width, as a wider one
            // would push the line past 152.
            std::snprintf(numbers, sizeof numbers, "%08u%05u%05u01C", n * 97u % 100000000u, n % 31000u,
                          n % 30000u + 1u);
            line += numbers;
            line.resize(152, ' ');
            bytes += line.size();
            out.push_back(std::move(line));
        }
        return out;
    }();
    return lines;
}

// About one megabyte of RTF bodies: formatting words and Greek as \'xx escapes.
const std::string &descriptionStream()
{
    static const std::string stream = [] {
        const std::string body =
            "\\pard\\plain\\f1\\fs20\\b Cost-benefit analysis\\b0  \\'e1\\'ed\\'dc\\'eb\\'f5"
            "\\'f3\\'e7 \\'ea\\'fc\\'f3\\'f4\\'ef\\'f5\\'f2-\\'ef\\'f6\\'dd\\'eb\\'ef"
            "\\'f5\\'f2 (see also: break-even point)\\par\r\n";
        std::string s;
        // Only whole bodies are appended, so the stream ends a little over one megabyte and never
        // in the middle of an escape.
        while (s.size() < (1u << 20))
            s += body;
        return s;
    }();
    return stream;
}

void setBytes(benchmark::State &state, std::size_t bytesPerIteration)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytesPerIteration));
}

std::size_t totalBytes(const std::vector<std::string> &lines)
{
    std::size_t bytes = 0;
    for (const auto &l : lines)
        bytes += l.size();
    return bytes;
}

// The lines are scrambled before the timed loop, so only the unscrambling is measured. The counter
// goes back to 0 at each pass because a line has to be unscrambled with the number it was
// scrambled with, here 1 for the first.
void BM_UnscrambleIndexLine(benchmark::State &state)
{
    std::vector<std::string> scrambled;
    std::int32_t n = 0;
    for (const auto &l : indexLines())
        scrambled.push_back(pelrida::ScrambleIndexLine(++n, l));
    for (auto _ : state) {
        n = 0;
        for (const auto &l : scrambled)
            benchmark::DoNotOptimize(pelrida::UnscrambleIndexLine(++n, l));
    }
    setBytes(state, totalBytes(scrambled));
}

void BM_ScrambleIndexLine(benchmark::State &state)
{
    const auto &lines = indexLines();
    for (auto _ : state) {
        std::int32_t n = 0;
        for (const auto &l : lines)
            benchmark::DoNotOptimize(pelrida::ScrambleIndexLine(++n, l));
    }
    setBytes(state, totalBytes(lines));
}

// The whole stream goes through in one call, unlike the index lines with a call for each. Both
// directions are given the same start, 1, or the text would not be restored.
void BM_UnscrambleZizedarText(benchmark::State &state)
{
    const std::string scrambled = pelrida::ScrambleZizedarText(1, descriptionStream());
    for (auto _ : state)
        benchmark::DoNotOptimize(pelrida::UnscrambleZizedarText(1, scrambled));
    setBytes(state, scrambled.size());
}

void BM_ScrambleZizedarText(benchmark::State &state)
{
    const std::string &plain = descriptionStream();
    for (auto _ : state)
        benchmark::DoNotOptimize(pelrida::ScrambleZizedarText(1, plain));
    setBytes(state, plain.size());
}

// One function serves both directions, chosen by the flag. Either way the input is the same plain
// index lines and the result is thrown away, so the two runs differ in nothing but the flag.
void BM_ScrambleUserText(benchmark::State &state)
{
    const bool unscramble = state.range(0) != 0;
    const auto &lines = indexLines();
    for (auto _ : state) {
        for (const auto &l : lines)
            benchmark::DoNotOptimize(pelrida::ScrambleUserText(l, unscramble));
    }
    setBytes(state, totalBytes(lines));
}

} // namespace

BENCHMARK(BM_UnscrambleIndexLine);
BENCHMARK(BM_ScrambleIndexLine);
BENCHMARK(BM_UnscrambleZizedarText);
BENCHMARK(BM_ScrambleZizedarText);
BENCHMARK(BM_ScrambleUserText)->ArgName("unscramble")->Arg(0)->Arg(1);
