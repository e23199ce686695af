// libFuzzer target for the RTF reader: loading, plain text and the writer round trip must neither
// crash nor hang on any input. The writer's output must read back to the same document (text,
// formats, fonts and colours as values, paragraph formats, tables) and the same plain text, and
// reading the input as a header read once plus a body must give what reading it whole gives, also
// with one body reader used twice.

#include "RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace pelrida::rtf;

// The writer numbers only the fonts and colours in use, in order of use, and writes the control's
// own font (index -1) as a font entry; so formats are compared by the font and colour they name.
Font ControlFont()
{
    return Font{"MS Sans Serif", "swiss", kGreekCharset, 0};
}

bool SameFormat(const Document &a, const CharFormat &fa, const Document &b, const CharFormat &fb)
{
    auto font = [](const Document &d, int index) {
        return index >= 0 && index < static_cast<int>(d.fonts.size()) ? d.fonts[static_cast<size_t>(index)]
                                                                      : ControlFont();
    };
    auto color = [](const Document &d, int index, bool &automatic) {
        automatic = index <= 0 || index > static_cast<int>(d.colors.size());
        return automatic ? Color{} : d.colors[static_cast<size_t>(index - 1)];
    };
    bool autoA = false, autoB = false;
    const Color ca = color(a, fa.color, autoA);
    const Color cb = color(b, fb.color, autoB);
    return font(a, fa.font) == font(b, fb.font) && autoA == autoB && ca == cb &&
           fa.halfPoints == fb.halfPoints && fa.bold == fb.bold && fa.italic == fb.italic &&
           fa.underline == fb.underline;
}

bool SameParagraph(const Document &a, const Paragraph &pa, const Document &b, const Paragraph &pb)
{
    if (!(pa.format == pb.format) || !SameFormat(a, pa.endFormat, b, pb.endFormat) ||
        pa.runs.size() != pb.runs.size())
        return false;
    for (size_t i = 0; i < pa.runs.size(); ++i)
        if (pa.runs[i].text != pb.runs[i].text || !SameFormat(a, pa.runs[i].format, b, pb.runs[i].format))
            return false;
    return true;
}

bool SameParagraphs(const Document &a, const std::vector<Paragraph> &pa, const Document &b,
                    const std::vector<Paragraph> &pb)
{
    if (pa.size() != pb.size())
        return false;
    for (size_t i = 0; i < pa.size(); ++i)
        if (!SameParagraph(a, pa[i], b, pb[i]))
            return false;
    return true;
}

bool SameTable(const Document &a, const Table &ta, const Document &b, const Table &tb)
{
    if (ta.rows.size() != tb.rows.size())
        return false;
    for (size_t r = 0; r < ta.rows.size(); ++r) {
        const auto &ca = ta.rows[r].cells;
        const auto &cb = tb.rows[r].cells;
        if (ca.size() != cb.size())
            return false;
        for (size_t c = 0; c < ca.size(); ++c)
            if (ca[c].rightEdge != cb[c].rightEdge ||
                !SameParagraphs(a, ca[c].paragraphs, b, cb[c].paragraphs))
                return false;
    }
    return true;
}

bool SameDocument(const Document &a, const Document &b)
{
    if (a.blocks.size() != b.blocks.size())
        return false;
    for (size_t i = 0; i < a.blocks.size(); ++i) {
        const auto *pa = std::get_if<Paragraph>(&a.blocks[i]);
        const auto *pb = std::get_if<Paragraph>(&b.blocks[i]);
        if ((pa == nullptr) != (pb == nullptr))
            return false;
        if (pa ? !SameParagraph(a, *pa, b, *pb)
               : !SameTable(a, std::get<Table>(a.blocks[i]), b, std::get<Table>(b.blocks[i])))
            return false;
    }
    return true;
}

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view source(reinterpret_cast<const char *>(data), size);
    const Document doc = LoadDocument(source);
    const std::string plain = PlainText(doc);
    if (PlainTextOfRtf(source) != plain)
        Fail("reading straight to plain text gives another text than the document's");

    const std::string written = WriteRtf(doc);
    Document again;
    if (!ReadRtf(written, again))
        Fail("the writer's output is not read as RTF");
    if (PlainText(again) != plain)
        Fail("the writer's output reads back to another plain text");
    if (!SameDocument(doc, again))
        Fail("the writer's output reads back to another document");

    // A header read once, the rest read from its state, at a split point the input chooses.
    const size_t split = size == 0 ? 0 : (static_cast<size_t>(data[size - 1]) * 257u + data[0]) % (size + 1);
    const ParsedRtfHeader header(source.substr(0, split));
    if (header.PlainTextOfBody(source.substr(split)) != plain)
        Fail("header read once plus body gives another plain text");
    if (!(header.LoadBody(source.substr(split)) == doc))
        Fail("header read once plus body gives another document");

    // A body reader used twice: what the first reading leaves behind does not reach the second.
    RtfBodyReader bodies(header);
    for (int reading = 0; reading < 2; ++reading)
        if (bodies.PlainTextOfBody(source.substr(split)) != plain)
            Fail("a body reader gives another plain text");
    return 0;
}
