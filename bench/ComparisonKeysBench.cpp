// Throughput of the comparison keys over a mix of English and Greek headwords as the dictionary holds
// them: capitals, accents, hyphens, parentheses, leading numbers and inner blanks.
#include "ComparisonKeys.h"
#include "Encoding.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Measures how many bytes per second the key functions and the whole-word test get through. Three
// of the benchmarks pass a key function to runKeys, which applies it to one shared word list,
// built on first use from the two term tables below and converted to code page 1253. The
// whole-word benchmark instead builds its own text from the Greek table. Input is prepared before
// each timed loop, so only the function under test is measured.
const char *const englishTerms[] = {
    "Absorption costing",
    "Accelerator principle",
    "Ad valorem tax",
    "Balance of payments",
    "Bill of exchange",
    "Break-even point",
    "Capital (fixed)",
    "Cost-benefit analysis",
    "Cross-elasticity",
    "Debt/equity ratio",
    "Deflation",
    "Economies of scale",
    "Foreign exchange",
    "G7 summit",
    "Gross domestic product",
    "Inflation (cost-push)",
    "Laissez-faire",
    "Marginal cost",
    "Money market",
    "Opportunity cost",
    "Price-earnings ratio",
    "Quantity theory",
    "3-D printing",
    "Value added tax (VAT)",
};

const char *const greekTerms[] = {
    "Απορροφητική κοστολόγηση",
    "Αρχή του επιταχυντή",
    "Φόρος κατ' αξία",
    "Ισοζύγιο πληρωμών",
    "Συναλλαγματική",
    "Νεκρό σημείο",
    "Κεφάλαιο (πάγιο)",
    "Ανάλυση κόστους-οφέλους",
    "Σταυροειδής ελαστικότητα",
    "Δείκτης χρέους/ιδίων",
    "Αποπληθωρισμός",
    "Οικονομίες κλίμακας",
    "Συνάλλαγμα",
    "Σύνοδος G7",
    "Ακαθάριστο εγχώριο προϊόν",
    "Πληθωρισμός «κόστους»",
    "ΆΦΕΣΗ ΧΡΕΟΥΣ",
    "Οριακό κόστος",
    "Αγορά χρήματος",
    "Κόστος ευκαιρίας",
    "Λόγος τιμής-κερδών",
    "Ποσοτική θεωρία",
    "Τρισδιάστατη εκτύπωση",
    "Φόρος προστιθέμενης αξίας (ΦΠΑ)",
};

// About one megabyte of headwords, each repeated list given in its code page.
std::vector<std::string> headwords(const char *const *terms, std::size_t count)
{
    std::vector<std::string> out;
    std::size_t bytes = 0;
    // The size is tested only between full passes, so every term occurs equally often and the
    // result may exceed 1048576 bytes by up to one pass. The list must hold some text, or the loop
    // would never end.
    while (bytes < (1u << 20)) {
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(pelrida::Utf8ToCp1253(terms[i]));
            // Counts converted bytes: a Greek letter takes one byte here but two in the UTF-8
            // source.
            bytes += out.back().size();
        }
    }
    return out;
}

// Built once, on the first call, and then shared by reference; the English words all come before
// the Greek ones, about two megabytes together.
const std::vector<std::string> &mixedHeadwords()
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> english = headwords(englishTerms, std::size(englishTerms));
        std::vector<std::string> greek = headwords(greekTerms, std::size(greekTerms));
        english.insert(english.end(), greek.begin(), greek.end());
        return english;
    }();
    return words;
}

template <typename Key> void runKeys(benchmark::State &state, Key key)
{
    const std::vector<std::string> &words = mixedHeadwords();
    std::size_t bytes = 0;
    // One iteration keys the whole list, so its byte total is the work of one iteration.
    for (const std::string &w : words) {
        bytes += w.size();
    }
    for (auto _ : state) {
        for (const std::string &w : words) {
            // Keeps the compiler from dropping a key that nothing else reads.
            benchmark::DoNotOptimize(key(w));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_GreekSearchKey(benchmark::State &state)
{
    runKeys(state, [](const std::string &w) { return pelrida::GreekSearchKey(w, 1); });
}

void BM_EnglishSearchKey(benchmark::State &state)
{
    runKeys(state, [](const std::string &w) { return pelrida::EnglishSearchKey(w, 1); });
}

void BM_FoldGreekLetters(benchmark::State &state)
{
    runKeys(state, [](const std::string &w) { return pelrida::FoldGreekLetters(w); });
}

// The whole-word test on a description's key, as the description search does it: the word occurs late.
void BM_ContainsWholeWord(benchmark::State &state)
{
    std::string text;
    while (text.size() < 4000) {
        for (const char *term : greekTerms) {
            text += pelrida::GreekSearchKey(pelrida::Utf8ToCp1253(term), 0);
            text += ' ';
        }
    }
    // Written in lower case without accents because it is not passed through GreekSearchKey; no
    // term in greekTerms contains it.
    const std::string word = pelrida::Utf8ToCp1253("μονοπωλιο");
    // The text already ends in a blank, so the appended word stands apart from the last key.
    text += word;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelrida::ContainsWholeWord(text, word));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_GreekSearchKey);
BENCHMARK(BM_EnglishSearchKey);
BENCHMARK(BM_FoldGreekLetters);
BENCHMARK(BM_ContainsWholeWord);

BENCHMARK_MAIN();
