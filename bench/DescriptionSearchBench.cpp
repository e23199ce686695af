// The description search over a generated dictionary of 19049 entries with descriptions of
// realistic size (about 10 MB of RTF in the description file): the first search of a fresh engine
// (which keys every description, on every core and on one), a later search with the keys kept (the
// files told unchanged by their identities, not read), and the literal search that
// parses every description anew, in both languages. With PELMARO_BENCH_DICTIONARY set to a program
// folder (holding data/), that dictionary is searched instead.

#include <DataFiles.h>
#include <DescriptionSearch.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <GeneratedDescriptions.h>
#include <LiteralDescriptionSearch.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fixture = pelmaro::fixture;

struct Dictionary
{
    std::unique_ptr<fixture::TempDir> dir;
    pelrida::PelridaState state;
    pelmaro::DictionaryIndex index;
    pelmaro::DescriptionSearchInput input;
    double fileBytes = 0;
};

const Dictionary &dictionary()
{
    static const Dictionary d = [] {
        Dictionary out;
        if (const char *folder = std::getenv("PELMARO_BENCH_DICTIONARY")) {
            out.state.ProgramDir = std::string(folder) + "/";
        } else {
            out.dir = std::make_unique<fixture::TempDir>();
            fixture::buildDictionary(out.dir->path(), fixture::generatedEntries(19049, 520));
            out.state.ProgramDir = out.dir->programDir();
        }
        pelmaro::LoadZizedar(out.index, out.state);
        pelmaro::LoadRtfHeader(out.state);
        out.input = {out.state.RtfHeader, pelmaro::dataFilePath(out.state, pelrida::ZizedarFileName), ""};
        out.fileBytes = static_cast<double>(std::filesystem::file_size(out.input.ZizedarFile));
        return out;
    }();
    return d;
}

// Arg 0: an English word, arg 1: a Greek word.
std::string word(const benchmark::State &state)
{
    return state.range(0) == 0 ? pelmaro::DescriptionSearchWord("market", false)
                               : pelmaro::DescriptionSearchWord(fixture::cp("φόρος"), true);
}

void report(benchmark::State &state, const Dictionary &d, std::size_t rows)
{
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rtf_MB"] = d.fileBytes / 1e6;
}

// Arg 1: 0 keys on every core, 1 on one.
void BM_DescriptionSearchFirst(benchmark::State &state)
{
    const Dictionary &d = dictionary();
    const std::string w = word(state);
    std::size_t rows = 0;
    for (auto _ : state) {
        pelmaro::DescriptionSearch engine; // a fresh engine keys every description
        engine.SetThreads(static_cast<unsigned>(state.range(1)));
        rows = engine.Search(d.index, d.input, w, state.range(0) == 1).size();
    }
    report(state, d, rows);
}
BENCHMARK(BM_DescriptionSearchFirst)
    ->ArgNames({"greek", "threads"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DescriptionSearchKept(benchmark::State &state)
{
    const Dictionary &d = dictionary();
    const std::string w = word(state);
    pelmaro::DescriptionSearch engine;
    engine.Search(d.index, d.input, w, state.range(0) == 1);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = engine.Search(d.index, d.input, w, state.range(0) == 1).size();
    report(state, d, rows);
}
BENCHMARK(BM_DescriptionSearchKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DescriptionSearchLiteral(benchmark::State &state)
{
    const Dictionary &d = dictionary();
    const std::string w = word(state);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = pelmaro::literal::DescriptionSearch(d.index, d.input, w, state.range(0) == 1).size();
    report(state, d, rows);
}
BENCHMARK(BM_DescriptionSearchLiteral)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
