// Loading the dictionary (LoadZizedar) at full size: a dictionary of 19049 English and 17643 Greek
// lines, and one at the capacity of 30000 records (25000 entries, the most the build takes, and 5000
// user entries with their Greek headwords). Both are made by the project's data build. With
// PELMARO_BENCH_DICTIONARY set to a program folder (holding data/), that dictionary is loaded instead.

#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <RichText.h>
#include <Scramblers.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fixture = pelmaro::fixture;

// The k-th of a run of distinct words in alphabetical order, in the letters first..first+25.
std::string word(int k, char first, int letters)
{
    std::string w(4, first);
    for (int i = 3; i >= 0; --i, k /= letters)
        w[static_cast<std::size_t>(i)] = static_cast<char>(first + k % letters);
    return w;
}

std::vector<fixture::Entry> entries(int english, int greek)
{
    std::vector<fixture::Entry> out;
    out.reserve(static_cast<std::size_t>(english));
    for (int k = 0; k < english; ++k) {
        fixture::Entry e;
        e.English = word(k, 'a', 26) + " term";
        if (k < greek)
            e.Greek = word(k * 7 % greek, '\xE1', 17) + " \xEF\xF1\xEF\xF2"; // "... όρος" without accent
        e.Body = "{\\b " + e.English + "} description of the term " + std::to_string(k);
        out.push_back(std::move(e));
    }
    return out;
}

struct Dictionary
{
    std::unique_ptr<fixture::TempDir> dir;
    pelrida::PelridaState state;
};

Dictionary make(int english, int greek, int userEntries)
{
    Dictionary d;
    if (const char *folder = std::getenv("PELMARO_BENCH_DICTIONARY")) {
        d.state.ProgramDir = std::string(folder) + "/";
        return d;
    }
    d.dir = std::make_unique<fixture::TempDir>();
    fixture::buildDictionary(d.dir->path(), entries(english, greek));
    d.state.ProgramDir = d.dir->programDir();
    if (userEntries > 0) {
        std::vector<std::string> englishLines;
        std::vector<std::string> greekLines;
        for (int u = 0; u < userEntries; ++u) {
            const int anchor = 1 + u * english / userEntries;
            englishLines.push_back(
                fixture::userEnglishLine(anchor, english + 1 + u, word(u, 'a', 26) + " user", 1, 0));
        }
        // User Greek lines anchored to Greek index lines in file order, one per user entry.
        const std::string greekIndex =
            pelrida::readWholeFile(d.dir->path().string() + "/data/PelmaroHI_un.tbo").value_or("");
        std::vector<std::string> greekIds;
        pelrida::TextLineReader reader(greekIndex);
        std::string_view line;
        while (reader.next(line))
            greekIds.emplace_back(line.substr(0, 5));
        for (int u = 0; u < userEntries && !greekIds.empty(); ++u) {
            const std::string &anchor = greekIds[static_cast<std::size_t>(u) * greekIds.size() /
                                                 static_cast<std::size_t>(userEntries)];
            greekLines.push_back(fixture::userGreekLine(std::stoi(anchor), english + 1 + u, "\xE1\xE1"));
        }
        d.state.CustomEnglishIndexFile = (d.dir->path() / "PelmaroIC.tbo").string();
        d.state.CustomGreekIndexFile = (d.dir->path() / "PelmaroHIC.tbo").string();
        fixture::writeUserFile(d.state.CustomEnglishIndexFile, englishLines);
        fixture::writeUserFile(d.state.CustomGreekIndexFile, greekLines);
    }
    return d;
}

void load(benchmark::State &state, const Dictionary &d)
{
    pelmaro::DictionaryIndex index;
    for (auto _ : state) {
        pelmaro::LoadZizedar(index, d.state);
        pelmaro::LoadRtfHeader(const_cast<pelrida::PelridaState &>(d.state));
        benchmark::DoNotOptimize(index.EnglishIndex.data());
    }
    int used = 0;
    while (index.EnglishIndex[static_cast<std::size_t>(used + 1)].Id != 0)
        ++used;
    int usedGreek = 0;
    while (index.GreekIndex[static_cast<std::size_t>(usedGreek + 1)].Id != 0)
        ++usedGreek;
    state.counters["english"] = used;
    state.counters["greek"] = usedGreek;
}

void BM_LoadShippedSize(benchmark::State &state)
{
    static const Dictionary d = make(19049, 17643, 0);
    load(state, d);
}
BENCHMARK(BM_LoadShippedSize)->Unit(benchmark::kMillisecond);

void BM_LoadAtCapacity(benchmark::State &state)
{
    static const Dictionary d = make(pelrida::MaxBuildEntries, pelrida::MaxBuildEntries, 5000);
    load(state, d);
}
BENCHMARK(BM_LoadAtCapacity)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
