#pragma once

#include "RtfDocument.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The rich-edit engine without Qt: loading a document as the rich-edit control loads it, its plain
// text as the control gives it, and the document streamed out again as RTF.
//
// Plain text (Windows-1253 bytes):
// - every paragraph mark (\par) and every line break (\line) is CR LF; a tab is a tab;
// - the paragraph mark that ends the document is not part of the text, as in the control: a
//   document ending in "\par}" has no CR LF at its end, one ending in "\par \par}" has one;
// - a table row is one line: its cells are separated by a tab and the row ends with CR LF (more
//   than one paragraph in a cell are separated by CR LF);
// - destinations (font and colour tables, style sheet, information group, pictures, ...) are left
//   out; a character that Windows-1253 cannot hold is "?".
// A selection in the pane counts positions in this text (0-based byte offsets).
namespace pelrida::rtf {

// Reader limits: a document beyond them is not rich text, and the control takes it as plain text.
inline constexpr std::size_t kMaxGroupDepth = 1000;

// True when the control would try to read the source as RTF: it begins with "{\rtf".
bool BeginsAsRtf(std::string_view source);

// Reads RTF into `out`. False (and `out` untouched) when the source does not begin with "{\rtf" or
// goes beyond a reader limit; any other input, however broken, gives a document.
bool ReadRtf(std::string_view rtfSource, Document &out);

// The document that the control holds after loading Windows-1253 text in plain-text mode: one
// paragraph per line, lines separated by CR LF, a lone CR or a lone LF.
Document PlainTextDocument(std::string_view cp1253Text);

// Loads the source as the control does when its plain-text setting is off: as RTF when it begins
// with "{\rtf" and the reader takes it, else as plain text (so its plain text begins with the
// source).
Document LoadDocument(std::string_view source);

// The control's plain text of a document (rules above).
std::string PlainText(const Document &doc);

// PlainText(LoadDocument(rtfSource)).
std::string PlainTextOfRtf(std::string_view rtfSource);

// A document header read once: the reader's state after it (code page, fonts, colours, group
// state), from which each body that follows the same header is read without reading the header
// again. Copies share the state; the const members may run on several threads at once.
class ParsedRtfHeader
{
public:
    explicit ParsedRtfHeader(std::string_view header);

    // LoadDocument(header + body), the header read once.
    Document LoadBody(std::string_view body) const;

    // PlainTextOfRtf(header + body), the header read once.
    std::string PlainTextOfBody(std::string_view body) const;

private:
    friend class RtfBodyReader;
    struct State;
    std::shared_ptr<const State> state_;
};

// The plain text of one body after another after the same header, the reader's strings and tables
// kept from one body to the next: on short bodies, building a reader for each would be a good part
// of the work. Not to be shared between threads; one for each.
class RtfBodyReader
{
public:
    explicit RtfBodyReader(const ParsedRtfHeader &header);
    ~RtfBodyReader();
    RtfBodyReader(const RtfBodyReader &) = delete;
    RtfBodyReader &operator=(const RtfBodyReader &) = delete;

    // header.PlainTextOfBody(body); the text is valid until the next call.
    std::string_view PlainTextOfBody(std::string_view body);

private:
    struct State;
    std::shared_ptr<const ParsedRtfHeader::State> header_;
    std::unique_ptr<State> state_;
};

// The document streamed out as RTF in the shape the rich-edit control writes:
// "{\rtf1\ansi\ansicpg1253\deff0" with the font table of the fonts in use, numbered in order of
// first use (Greek fonts with "\fcharset161"), the colour table, then "\viewkind4\uc1\pard" and
// the text with "\f"N and "\fs"NN words; every paragraph ends with "\par" and CR LF. A font size
// word always stands before the first text, so the split point that printing looks for exists.
// Reading the output gives back the same text, formatting and plain text.
std::string WriteRtf(const Document &doc);

} // namespace pelrida::rtf
