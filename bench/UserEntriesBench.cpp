// Inserting, changing and deleting a user entry, each with the reload that follows, on a dictionary
// at the index's capacity: 27999 dictionary entries with their Greek headwords and 2000 user entries
// with Greek headwords and descriptions beside them. The index and description files are written
// here directly in their layout, since the data build takes fewer entries.

#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <EntryDisplay.h>
#include <FileOperations.h>
#include <HeadwordList.h>
#include <Scramblers.h>
#include <UserEntryChanges.h>
#include <UserEntryFiles.h>
#include <UserFileCommit.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fixture = pelmaro::fixture;

// The user entries take the Ids after these, 28000 to 29999.
constexpr int DictionaryEntries = 27999;
constexpr int UserEntries = 2000;

// Writes k as four digits to the base `letters`, with `first` as the zero: word(27, 'a', 26) is
// "aabb". The fixed width makes byte order follow k. Words stay distinct while k is below letters
// to the fourth power, which is 83521 for the 17 Greek letters, well over the entries needed.
std::string word(int k, char first, int letters)
{
    std::string w(4, first);
    for (int i = 3; i >= 0; --i, k /= letters)
        w[static_cast<std::size_t>(i)] = static_cast<char>(first + k % letters);
    return w;
}

// A dictionary in a temporary folder together with its loaded index. The files are the source:
// insert and remove go through the program's own change functions, and reload then reads the index
// again. The letter starts are computed once, from the dictionary's two index files alone, and
// must be there before the first reload, which builds a headword list from them.
struct Dictionary
{
    fixture::TempDir dir;
    pelrida::PelridaState state;
    pelmaro::DictionaryIndex index;
    pelmaro::LetterStarts letters;

    Dictionary()
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir.path() / "data");
        std::string english, greek, greekPlain;
        std::vector<std::pair<std::string, int>> greekLines;
        for (int k = 0; k < DictionaryEntries; ++k) {
            // The words rise with k, so the lines are already in order and k + 1 serves as both
            // line number and Id. Every entry is given the same 605 and 10, as the description
            // file written below holds a single body.
            english += pelrida::ScrambleIndexLine(
                           k + 1, pelrida::formatEnglishIndexLine(static_cast<std::uint16_t>(k + 1),
                                                                  word(k, 'a', 26) + " term", 605, 10)) +
                       "\r\n";
            // 7 and 27999 have no common factor, so k * 7 % 27999 gives every entry a different
            // word, in another order than the English: k = 4000 gives 28000 % 27999 = 1.
            greekLines.emplace_back(word(k * 7 % DictionaryEntries, '\xE1', 17) + " \xEF\xF1\xEF\xF2", k + 1);
        }
        // Has to precede the scrambling, which uses the line's place in the sorted file and not
        // its Id.
        std::sort(greekLines.begin(), greekLines.end());
        for (std::size_t g = 0; g < greekLines.size(); ++g)
            greek += pelrida::ScrambleIndexLine(
                         static_cast<std::int32_t>(g + 1),
                         pelrida::formatGreekIndexLine(static_cast<std::uint16_t>(greekLines[g].second),
                                                       greekLines[g].first)) +
                     "\r\n";
        fixture::writeFile(dir.path() / "data/PelmaroI.tbo", english);
        fixture::writeFile(dir.path() / "data/PelmaroHI.tbo", greek);
        fixture::writeFile(dir.path() / "data/Pelmaro.tbo",
                           pelrida::ScrambleZizedarText(1, fixture::header603() + "\r\n{body}\r\n"));
        state.ProgramDir = dir.programDir();
        const fs::path data = dir.path() / "Data";
        // The name differs from the folder above only in case. Where the file system ignores case,
        // this is the same folder, and create_directories accepts one that exists.
        fs::create_directories(data);
        pelmaro::SetUserEntryPaths(state, data.string());

        // User entries spread over the dictionary, each right after its anchor in both languages.
        std::vector<std::string> userEnglish, userGreek;
        std::string blocks;
        for (int u = 0; u < UserEntries; ++u) {
            // The whole-number division gives a step of 13, so the anchors run from 1 to 1 + 1999
            // * 13 = 25988 and stay within the dictionary.
            const int anchor = 1 + u * (DictionaryEntries / UserEntries);
            const std::string block = pelmaro::EncodeDescriptionBlock(
                "A description of the user's entry number " + std::to_string(u) + ".\r\nSecond line.", "{");
            // The start is taken before the block is appended and counts from 1, so the first
            // block starts at 1. The length is that of the plain block, which holds only as long
            // as scrambling keeps it. The anchor's own headword with " user" added sorts right
            // behind it.
            userEnglish.push_back(pelmaro::formatUserEnglishLine(
                static_cast<std::uint32_t>(anchor), static_cast<std::uint32_t>(DictionaryEntries + 1 + u),
                word(anchor - 1, 'a', 26) + " term user", static_cast<std::int64_t>(blocks.size()) + 1,
                static_cast<std::int64_t>(block.size())));
            blocks += pelrida::ScrambleUserText(block, false);
            // Multiplied before dividing, so the anchors reach almost to the end of the Greek
            // list: the last is 1999 * 27999 / 2000 = 27985.
            const std::size_t g = static_cast<std::size_t>(u) * greekLines.size() / UserEntries;
            userGreek.push_back(pelmaro::formatUserGreekLine(
                static_cast<std::uint32_t>(greekLines[g].second),
                static_cast<std::uint32_t>(DictionaryEntries + 1 + u), greekLines[g].first + " \xF7"));
        }
        fixture::writeUserFile(state.CustomEnglishIndexFile, userEnglish);
        fixture::writeUserFile(state.CustomGreekIndexFile, userGreek);
        fixture::writeFile(state.CustomZizedarFile, blocks);
        const auto tables = pelrida::computeLetterRanges((dir.path() / "data/PelmaroI.tbo").string(),
                                                         (dir.path() / "data/PelmaroHI.tbo").string());
        letters = pelmaro::LetterStartsOf(tables.English, tables.Greek);
        reload();
    }

    // What the window does after every change: complete a stopped commit, load, make the list's keys.
    void reload()
    {
        pelmaro::RecoverUserEntryFiles(state, pelrida::platform::systemFileOperations());
        pelmaro::LoadZizedar(index, state);
        const pelmaro::HeadwordList list(index, letters);
        benchmark::DoNotOptimize(&list);
    }

    // Gives the position in the index, not the Id, or 0 when no headword is equal. An insertion or
    // deletion can move entries, so callers look the position up afresh for each change. The scan
    // is part of the time measured for changes and deletions.
    int entryOf(const std::string &headword) const
    {
        for (int p = 1; p < pelmaro::IndexCapacity && index.EnglishIndex[static_cast<std::size_t>(p)].Id != 0;
             ++p)
            if (index.EnglishIndex[static_cast<std::size_t>(p)].Headword == headword)
                return p;
        return 0;
    }

    // Stops the program on a failed insertion, since timings of failed changes would look like
    // fast ones.
    void insert(const std::string &english)
    {
        state.NewEntryEnglish = english;
        state.NewEntryGreek = "\xEC\xDD\xF3\xE7 \xF4\xE9\xEC\xDE"; // "μέση τιμή"
        state.NewEntryDescription = "The benchmark's own entry.\r\nWith two lines.";
        if (pelmaro::InsertCustomEntry(index, state, pelrida::platform::systemFileOperations()).Error !=
            pelmaro::UserChangeError::None)
            std::abort();
        reload();
    }

    void remove(const std::string &english)
    {
        if (!pelmaro::DeleteCustomEntry(index, state, entryOf(english),
                                        pelrida::platform::systemFileOperations())
                 .Changed)
            std::abort();
        reload();
    }
};

// Built at the first call, which each benchmark makes before its timed loop. All of them share it,
// so each must take out what it put in.
Dictionary &dictionary()
{
    static Dictionary d;
    return d;
}

// Counts from position 1 to the first Id 0, user entries included.
void counters(benchmark::State &state, const Dictionary &d)
{
    int used = 0;
    while (d.index.EnglishIndex[static_cast<std::size_t>(used + 1)].Id != 0)
        ++used;
    state.counters["english"] = used;
}

// The share of the reload alone, to set against the other benchmarks, whose times all include one.
void BM_ReloadOnly(benchmark::State &state)
{
    Dictionary &d = dictionary();
    for (auto _ : state)
        d.reload();
    counters(state, d);
}
BENCHMARK(BM_ReloadOnly)->Unit(benchmark::kMillisecond);

// The entry is removed with the clock stopped, so every insertion starts from the same dictionary.
void BM_InsertUserEntry(benchmark::State &state)
{
    Dictionary &d = dictionary();
    for (auto _ : state) {
        d.insert("mean value");
        state.PauseTiming();
        d.remove("mean value");
        state.ResumeTiming();
    }
    counters(state, d);
}
BENCHMARK(BM_InsertUserEntry)->Unit(benchmark::kMillisecond);

// One entry is renamed back and forth, so the dictionary keeps its size. The first pass turns
// "mean value" into "median value", the second turns it back.
void BM_ChangeUserEntry(benchmark::State &state)
{
    Dictionary &d = dictionary();
    d.insert("mean value");
    bool forth = true;
    for (auto _ : state) {
        d.state.EditEntryKind = 'C';
        d.state.EditEntryEnglish = forth ? "median value" : "mean value";
        d.state.EditEntryGreek = "\xE4\xE9\xDC\xEC\xE5\xF3\xEF\xF2"; // "διάμεσος"
        d.state.EditEntryDescription = "Changed by the benchmark.";
        if (pelmaro::UpdateCustomEntry(d.index, d.state, d.entryOf(forth ? "mean value" : "median value"),
                                       pelrida::platform::systemFileOperations())
                .Error != pelmaro::UserChangeError::None)
            std::abort();
        d.reload();
        forth = !forth;
    }
    counters(state, d);
    // After an even number of passes `forth` is true again and the entry bears its first name.
    d.remove(forth ? "mean value" : "median value");
}
BENCHMARK(BM_ChangeUserEntry)->Unit(benchmark::kMillisecond);

void BM_DeleteUserEntry(benchmark::State &state)
{
    Dictionary &d = dictionary();
    for (auto _ : state) {
        state.PauseTiming();
        d.insert("mean value");
        state.ResumeTiming();
        d.remove("mean value");
    }
    counters(state, d);
}
BENCHMARK(BM_DeleteUserEntry)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
