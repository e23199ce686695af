// Plain-text extraction, the description search's work per entry, on the bodies of a dictionary as
// the search reads them: the dictionary's RTF header, then the body. Either the whole document is
// read for every body, or the header is read once and every body from its saved state. The
// figures are MB/s of body. The dictionary is the program folder named by PELMARO_BENCH_DICTIONARY
// (holding data/), else a generated one of 19049 entries with descriptions of realistic size
// (Arg 0); Arg 1 is the shipped dictionary; Arg 2 a generated one with short descriptions (about 100
// bytes, as a real dictionary's are), where the set-up of each body weighs most. Below them,
// synthetic descriptions of three sizes and the writer.

#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <GeneratedDescriptions.h>
#include <RichText.h>
#include <Scramblers.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fixture = pelmaro::fixture;

struct Bodies
{
    std::string header;              // the RTF header and the line end the search puts after it
    std::vector<std::string> bodies; // each body with the search's closing
    std::vector<std::string> wholes; // header + body
    std::int64_t bodyBytes = 0;
};

Bodies ReadBodies(const std::string &programDir)
{
    Bodies out;
    pelrida::PelridaState state;
    state.ProgramDir = programDir;
    pelmaro::DictionaryIndex index;
    pelmaro::LoadZizedar(index, state);
    pelmaro::LoadRtfHeader(state);
    out.header = state.RtfHeader + "\r\n";
    const std::string zizedar = pelmaro::dataFilePath(state, pelrida::ZizedarFileName);
    const std::string file = pelrida::readWholeFile(zizedar).value_or("");
    for (std::size_t i = 1; i < index.EnglishIndex.size() && index.EnglishIndex[i].Id != 0; ++i) {
        const auto &entry = index.EnglishIndex[i];
        if (entry.DescrOffset < 0 || static_cast<std::size_t>(entry.DescrOffset) >= file.size())
            continue;
        const std::string_view stored =
            std::string_view(file).substr(static_cast<std::size_t>(entry.DescrOffset), entry.DescrLength);
        const std::string body = pelrida::UnscrambleZizedarText(entry.DescrOffset + 1, stored) + " }\r\n";
        out.bodyBytes += static_cast<std::int64_t>(body.size());
        out.wholes.push_back(out.header + body);
        out.bodies.push_back(body);
    }
    return out;
}

const Bodies &DictionaryBodies(int which)
{
    static const Bodies chosen = [] {
        if (const char *folder = std::getenv("PELMARO_BENCH_DICTIONARY"))
            return ReadBodies(std::string(folder) + "/");
        fixture::TempDir dir;
        fixture::buildDictionary(dir.path(), fixture::generatedEntries(19049, 520));
        return ReadBodies(dir.programDir());
    }();
    static const Bodies shipped = ReadBodies(std::string(PELMARO_MEDIUM_DIR) + "/");
    static const Bodies shortBodies = [] {
        fixture::TempDir dir;
        fixture::buildDictionary(dir.path(), fixture::generatedEntries(19049, 80));
        return ReadBodies(dir.programDir());
    }();
    return which == 0 ? chosen : which == 1 ? shipped : shortBodies;
}

void Report(benchmark::State &state, const Bodies &b)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * b.bodyBytes);
    state.counters["bodies"] = static_cast<double>(b.bodies.size());
    state.counters["mean_body"] = static_cast<double>(b.bodyBytes) / static_cast<double>(b.bodies.size());
}

// Every body read with the header in front of it, the header read again each time.
void BM_BodiesReadWhole(benchmark::State &state)
{
    const Bodies &b = DictionaryBodies(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const std::string &whole : b.wholes)
            benchmark::DoNotOptimize(pelrida::rtf::PlainTextOfRtf(whole));
    Report(state, b);
}
BENCHMARK(BM_BodiesReadWhole)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The header read once, every body from a copy of its state.
void BM_BodiesAfterParsedHeader(benchmark::State &state)
{
    const Bodies &b = DictionaryBodies(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const pelrida::rtf::ParsedRtfHeader header(b.header);
        for (const std::string &body : b.bodies)
            benchmark::DoNotOptimize(header.PlainTextOfBody(body));
    }
    Report(state, b);
}
BENCHMARK(BM_BodiesAfterParsedHeader)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The header read once and one body reader for every body, as each thread of the search reads them:
// the reader's buffers serve from one body to the next.
void BM_BodiesWithOneBodyReader(benchmark::State &state)
{
    const Bodies &b = DictionaryBodies(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const pelrida::rtf::ParsedRtfHeader header(b.header);
        pelrida::rtf::RtfBodyReader reader(header);
        for (const std::string &body : b.bodies)
            benchmark::DoNotOptimize(reader.PlainTextOfBody(body));
    }
    Report(state, b);
}
BENCHMARK(BM_BodiesWithOneBodyReader)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

std::string Header()
{
    return "{\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}"
           "{\\f1\\froman\\fcharset161 Times New Roman;}{\\f60\\fnil\\fcharset161 MS Sans Serif;}}"
           "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;}\r\n"
           "\\viewkind4\\uc1\\pard\\qj\\f0\\fs22 ";
}

// A body of about `bytes` bytes: Greek words as escapes, English words as text, bold and italic
// groups, colour changes and paragraph marks, as the descriptions of the dictionary hold them.
std::string Body(size_t bytes)
{
    static const char *const kGreekWord = "\\'e9\\'f3\\'ef\\'e6\\'fd\\'e3\\'e9\\'ef ";
    std::string body;
    for (int i = 0; body.size() < bytes; ++i) {
        body += "{\\b\\cf1 balance of payments} ";
        for (int w = 0; w < 12; ++w)
            body += kGreekWord;
        body += "{\\i \\'f0\\'eb\\'e7\\'f1\\'f9\\'ec\\'fe\\'ed} (trade, capital) ";
        if (i % 3 == 2)
            body += "\\par ";
    }
    return body;
}

void BM_PlainTextOfDescription(benchmark::State &state)
{
    const std::string doc =
        Header() + "\r\n" + Body(static_cast<size_t>(state.range(0))) + "\\par \\par}\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(pelrida::rtf::PlainTextOfRtf(doc));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_PlainTextOfDescription)->Arg(300)->Arg(2000)->Arg(30000);

void BM_WriteRtf(benchmark::State &state)
{
    const std::string doc = Header() + "\r\n" + Body(2000) + "\\par \\par}\r\n";
    const pelrida::rtf::Document model = pelrida::rtf::LoadDocument(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(pelrida::rtf::WriteRtf(model));
}
BENCHMARK(BM_WriteRtf);

} // namespace

BENCHMARK_MAIN();
