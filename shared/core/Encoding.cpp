/*
 * Converts text between Windows code pages and Unicode. One forward table for Windows-1253 is
 * built from iconv on first use, and a reverse table is derived from it; the Windows-1253
 * functions share both. Other single-byte code pages get cached tables of their own, while
 * multi-byte ones run through iconv on each call. Decoding marks what it cannot read with U+FFFD,
 * which has no byte in the reverse table, so it comes out as "?" when encoded again.
 */
#include "Encoding.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <mutex>

namespace pelrida {
namespace {

const char *IconvName(int codePage)
{
    switch (codePage) {
    case 437:
        return "CP437";
    case 850:
        return "CP850";
    case 874:
        return "CP874";
    case 932:
        return "CP932";
    case 936:
        return "CP936";
    case 949:
        return "CP949";
    case 950:
        return "CP950";
    case 1250:
        return "CP1250";
    case 1251:
        return "CP1251";
    case 1253:
        return "CP1253";
    case 1254:
        return "CP1254";
    case 1255:
        return "CP1255";
    case 1256:
        return "CP1256";
    case 1257:
        return "CP1257";
    case 1258:
        return "CP1258";
    default:
        return "CP1252";
    }
}

// Single-byte code pages are decoded through a 256-entry table built once from iconv, which keeps
// the hot path (every description byte) free of iconv calls.
using ByteTable = std::array<char32_t, 256>;

// Converts each byte value on its own. If iconv cannot open the code page, the whole table stays
// U+FFFD; ASCII still works because the users of the table take bytes below 0x80 as they are.
ByteTable BuildTable(const char *name)
{
    ByteTable table{};
    iconv_t cd = iconv_open("UTF-32LE", name);
    for (int b = 0; b < 256; ++b) {
        table[b] = U'\uFFFD';
        if (cd == reinterpret_cast<iconv_t>(-1))
            continue;
        char in = static_cast<char>(b);
        unsigned char out[8] = {};
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Resets the converter, so that a byte that failed leaves no state behind for the next
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // outLeft == 4 means that 4 of the 8 bytes were written, exactly one character. For 0xE1
        // they are B1 03 00 00, which gives U+03B1.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 4)
            table[b] = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return table;
}

const ByteTable &Cp1253Table()
{
    static const ByteTable table = BuildTable("CP1253");
    return table;
}

// These code pages have two-byte characters, which a table of 256 single bytes cannot hold.
bool IsMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

std::u32string DecodeWithIconv(std::string_view bytes, const char *name)
{
    std::u32string result;
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter ASCII is kept, and each other byte gives one U+FFFD.
        for (unsigned char c : bytes)
            result.push_back(c < 0x80 ? c : U'\uFFFD');
        return result;
    }
    std::string in(bytes);
    char *inPtr = in.data();
    size_t inLeft = in.size();
    std::string out(in.size() * 4 + 16, '\0');
    // Each round reuses the output buffer from its start and appends what was produced before
    // looking at the error, so the order is kept. A full buffer (E2BIG) simply leads to another
    // round.
    while (inLeft > 0) {
        char *outPtr = out.data();
        size_t outLeft = out.size();
        size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        size_t produced = out.size() - outLeft;
        for (size_t i = 0; i + 3 < produced; i += 4) {
            // A plain char may be signed, and a byte such as 0xB1 would then spread its sign over
            // the higher bits.
            auto u = [&](size_t k) { return static_cast<unsigned char>(out[i + k]); };
            result.push_back(static_cast<char32_t>(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24)));
        }
        // An invalid sequence, or one cut off at the end, costs one byte and gives one U+FFFD;
        // decoding resumes at the next byte. As inLeft shrinks, the loop still ends.
        if (rc == static_cast<size_t>(-1) && (errno == EILSEQ || errno == EINVAL)) {
            result.push_back(U'\uFFFD');
            ++inPtr;
            --inLeft;
        } else if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            break;
        }
    }
    iconv_close(cd);
    return result;
}

// Unicode (BMP) to Windows-1253 byte, built from the forward table; 0 marks a character the
// code page cannot hold (U+0000 excepted, which is byte 0).
const std::array<unsigned char, 0x10000> &Cp1253Reverse()
{
    static const auto reverse = [] {
        // The 64 KB array is built on the heap rather than on the stack, and the static pointer
        // keeps it for the whole run.
        auto r = std::make_unique<std::array<unsigned char, 0x10000>>();
        r->fill(0);
        const ByteTable &t = Cp1253Table();
        // Byte 0 is left out because 0 marks a missing character; the encoders test for U+0000
        // themselves.
        for (int b = 1; b < 256; ++b) {
            const char32_t c = b < 0x80 ? static_cast<char32_t>(b) : t[static_cast<size_t>(b)];
            // If two bytes decoded to the same character, the lower byte would win. Skipping
            // U+FFFD keeps unassigned bytes from ever being written.
            if (c != U'\uFFFD' && c < 0x10000 && (*r)[c] == 0)
                (*r)[c] = static_cast<unsigned char>(b);
        }
        return r;
    }();
    return *reverse;
}

} // namespace

void AppendUtf8(std::string &out, char32_t c)
{
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+03B1 gives 0xC0 | 0x0E = CE and 0x80 | 0x31 = B1.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Cp1253ToUtf8(std::string_view cp1253)
{
    const ByteTable &t = Cp1253Table();
    std::string out;
    // Greek letters take two bytes in UTF-8. A few characters, such as the euro sign, take three,
    // so the string may still grow.
    out.reserve(cp1253.size() * 2);
    for (unsigned char c : cp1253)
        AppendUtf8(out, c < 0x80 ? c : t[c]);
    return out;
}

int Cp1253ByteOf(char32_t c)
{
    // Must come before the table lookup, where 0 would read as missing.
    if (c == 0)
        return 0;
    // The reverse table ends at U+FFFF, so larger values must not be used as an index.
    if (c >= 0x10000)
        return -1;
    const unsigned char b = Cp1253Reverse()[c];
    return b == 0 ? -1 : b;
}

std::string Utf32ToCp1253(std::u32string_view text)
{
    const auto &reverse = Cp1253Reverse();
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        const unsigned char b = c < 0x10000 ? reverse[c] : 0;
        // A 0 from the table is a real byte only for U+0000; for other characters it means "?".
        out.push_back(b != 0 || c == 0 ? static_cast<char>(b) : '?');
    }
    return out;
}

const std::array<char16_t, 256> &Cp1253ToUtf16Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        const ByteTable &wide = Cp1253Table();
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] =
                b < 0x80 ? static_cast<char16_t>(b) : static_cast<char16_t>(wide[static_cast<size_t>(b)]);
        return t;
    }();
    return table;
}

std::u16string Cp1253ToUtf16(std::string_view cp1253)
{
    const auto &table = Cp1253ToUtf16Table();
    // One unit for each byte, so positions in the result match those in the input.
    std::u16string out(cp1253.size(), u'\0');
    for (size_t i = 0; i < cp1253.size(); ++i)
        out[i] = table[static_cast<unsigned char>(cp1253[i])];
    return out;
}

std::string Utf16ToCp1253(std::u16string_view utf16)
{
    const auto &reverse = Cp1253Reverse();
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        // Both halves of a pair are consumed for one "?". A lone surrogate falls through to the
        // table, which holds 0 for it, and also gives one "?".
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            out.push_back('?'); // a character beyond the BMP: never in the code page
            ++i;
            continue;
        }
        const unsigned char b = reverse[c];
        out.push_back(b != 0 || c == 0 ? static_cast<char>(b) : '?');
    }
    return out;
}

std::string Utf8ToCp1253(std::string_view utf8)
{
    std::u32string codes;
    codes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The leading bits give the number of continuation bytes: 110 one, 1110 two, 11110 three.
        // A stray continuation byte or any other lead gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The added 1 lets a plain ASCII byte at the very end pass, while a sequence that needs
        // bytes past the end is refused: a lead CE at index 4 of 5 bytes gives 4 + 1 >= 5.
        if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
            codes.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07. CE B1 gives 0x0E, then
        // 0x0E << 6 | 0x31 = U+03B1.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so that a character after a broken sequence is not lost:
        // CE 41 gives "?A".
        if (!ok) {
            codes.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        codes.push_back(code);
        i += extra + 1;
    }
    return Utf32ToCp1253(codes);
}

std::u32string DecodeCodePage(std::string_view bytes, int codePage)
{
    if (IsMultiByte(codePage))
        return DecodeWithIconv(bytes, IconvName(codePage));
    static std::mutex mutex;
    static std::array<ByteTable, 1> cache1253{Cp1253Table()};
    const ByteTable *table = &cache1253[0];
    if (codePage != 1253) {
        static std::array<std::pair<int, ByteTable>, 24> tables{};
        static size_t used = 0;
        // Guards tables and used. Filled slots are never moved or changed, so the table pointer
        // stays valid after the lock is released.
        std::lock_guard lock(mutex);
        table = nullptr;
        for (size_t i = 0; i < used; ++i)
            if (tables[i].first == codePage)
                table = &tables[i].second;
        // Slots are keyed by the number asked for, not by the iconv name, so two unknown code
        // pages take two slots with equal content.
        if (!table && used < tables.size()) {
            tables[used] = {codePage, BuildTable(IconvName(codePage))};
            table = &tables[used++].second;
        }
        if (!table)
            table = &cache1253[0];
    }
    std::u32string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
        out.push_back(c < 0x80 ? c : (*table)[c]);
    return out;
}

} // namespace pelrida
