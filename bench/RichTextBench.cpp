// Plain-text extraction (the description search's work per entry) over descriptions of
// realistic size: the dictionary's header, a Greek body of hex escapes with formatting groups and
// paragraph marks, and the closing.

#include "RichText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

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
