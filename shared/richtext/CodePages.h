#pragma once

#include "RtfDocument.h"

#include <array>

// Code-page tables of the rich-text engine, built once from the core's iconv-based decoder.
namespace pelrida::rtf {

using ByteTable = std::array<char32_t, 256>;

// The Windows code page of an RTF font character set; DEFAULT_CHARSET (1) and unknown sets use
// the document's code page.
int CodePageOfCharset(int charset, int documentCodePage);

// The code page of a font's text: its \cpg when it names one, else that of its character set.
int CodePageOfFont(const Font &font, int documentCodePage);

bool IsDoubleByteCodePage(int codePage);

// Byte-to-Unicode table of a single-byte code page (unassigned bytes are U+FFFD).
const ByteTable &ByteTableOf(int codePage);

// Each byte of a single-byte code page as the plain text holds its character: the Windows-1253
// byte, "?" when Windows-1253 cannot hold it (U+000B, the line break, stays 0x0B).
const std::array<char, 256> &PlainBytesOf(int codePage);

// Unicode-to-byte table of a single-byte code page, 0x10000 entries for the BMP; 0 marks a
// character that the code page cannot hold (U+0000 excepted).
const unsigned char *ReverseTableOf(int codePage);

// The byte of a character in a single-byte code page, or -1 when the code page cannot hold it.
int EncodeChar(int codePage, char32_t c);

} // namespace pelrida::rtf
