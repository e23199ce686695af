/*
 * Chooses the code page for a font's text and supplies lookup tables for it. TablesOf first
 * reduces the requested page to a known one, then builds its three tables in one pass over the 256
 * bytes and keeps them in a cache under a mutex; the accessors hand out references into that
 * cache. EncodeChar answers ASCII without a table and looks up the rest in the reverse table.
 */
#include "CodePages.h"

#include "Encoding.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pelrida::rtf {
namespace {

struct CodePageTables
{
    ByteTable forward{};
    std::vector<unsigned char> reverse; // BMP character -> byte; 0 marks "not held" (except U+0000)
    std::array<char, 256> plain{};      // byte -> Windows-1253 byte of its character, or "?"
};

// The code pages that the core's decoder knows; any other is read as Windows-1252, so the cache
// holds a bounded number of tables whatever a document names.
int KnownCodePage(int codePage)
{
    switch (codePage) {
    case 437:
    case 850:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
        return codePage;
    default:
        return codePage >= 1250 && codePage <= 1258 ? codePage : 1252;
    }
}

const CodePageTables &TablesOf(int requested)
{
    const int codePage = KnownCodePage(requested);
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePageTables>> cache;
    std::lock_guard lock(mutex);
    // The map holds pointers, so a page's tables keep their address when others are added, and
    // references handed out stay valid after the lock is released.
    auto &slot = cache[codePage];
    if (!slot) {
        slot = std::make_unique<CodePageTables>();
        std::string all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[static_cast<size_t>(b)] = static_cast<char>(b);
        std::u32string decoded = DecodeCodePage(all, codePage);
        slot->reverse.assign(0x10000, 0);
        for (int b = 0; b < 256; ++b) {
            // The decoder may return fewer than 256 characters, for instance when it joins bytes
            // into pairs; the bytes left over become U+FFFD.
            char32_t c = b < static_cast<int>(decoded.size()) ? decoded[static_cast<size_t>(b)] : U'\uFFFD';
            slot->forward[static_cast<size_t>(b)] = c;
            // When two bytes decode to one character, the lower byte wins, because the entry is
            // written only while it is still 0.
            if (c != U'\uFFFD' && c < 0x10000 && slot->reverse[c] == 0)
                slot->reverse[c] = static_cast<unsigned char>(b);
            const int held = Cp1253ByteOf(c);
            slot->plain[static_cast<size_t>(b)] = held < 0 ? '?' : static_cast<char>(held);
        }
    }
    return *slot;
}

} // namespace

int CodePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2: // symbol fonts keep their byte codes; read as Western
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return documentCodePage;
    }
}

int CodePageOfFont(const Font &font, int documentCodePage)
{
    return font.codePage > 0 ? font.codePage : CodePageOfCharset(font.charset, documentCodePage);
}

bool IsDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

const ByteTable &ByteTableOf(int codePage)
{
    return TablesOf(codePage).forward;
}

const std::array<char, 256> &PlainBytesOf(int codePage)
{
    return TablesOf(codePage).plain;
}

const unsigned char *ReverseTableOf(int codePage)
{
    return TablesOf(codePage).reverse.data();
}

int EncodeChar(int codePage, char32_t c)
{
    // Answering ASCII here lets U+0000 give 0; through the table its 0 would read as "not held"
    // and give -1.
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x10000 || IsDoubleByteCodePage(codePage))
        return -1;
    unsigned char b = TablesOf(codePage).reverse[c];
    return b == 0 ? -1 : b;
}

} // namespace pelrida::rtf
