#include "IndexLineRestore.h"

#include <Scramblers.h>

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelmaro {

namespace {

std::int32_t keySum(std::int32_t lineNo)
{
    using namespace pelrida::scramblekeys;
    auto mod = [](std::int32_t n, std::int32_t m) { return (n % m + m) % m; };
    return mod(lineNo, IndexLineModulus1) + mod(lineNo, IndexLineModulus2);
}

// Byte-wise sum of two 8-byte words, each byte wrapping on its own.
std::uint64_t addBytes(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t High = 0x8080808080808080ULL;
    return ((a & Low7) + (b & Low7)) ^ ((a ^ b) & High);
}

#if defined(__SSE2__)
// The sixteen bytes of x in reverse order.
__m128i reversed(__m128i x)
{
    x = _mm_shuffle_epi32(x, 0x1B);
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}
#endif

} // namespace

IndexLineRestorer::IndexLineRestorer()
{
    using namespace pelrida::scramblekeys;
    // The line number 1..97*89 that gives each sum; the keys depend on the sum alone.
    for (std::int32_t n = 1; n <= IndexLineModulus1 * IndexLineModulus2; ++n) {
        const std::int32_t s = keySum(n);
        const auto k = pelrida::indexLineKeys(n);
        for (std::size_t t = 0; t < patterns_[static_cast<std::size_t>(s)].size(); ++t)
            patterns_[static_cast<std::size_t>(s)][t] = k[t % 3];
    }
}

std::size_t IndexLineRestorer::Restore(std::int32_t lineNo, std::string_view line, char *out,
                                       bool mayHoldNul) const
{
    if (const auto nul = mayHoldNul ? line.find('\0') : std::string_view::npos; nul != std::string_view::npos)
        line = line.substr(0, nul);
    const std::size_t n = line.size();
    const std::size_t h = n / 2;
    // Columns 0 .. m-1 are mirrored (column q takes column m-1-q, raised by its key); the last one or
    // two columns stay as they are.
    const std::size_t m = h == 0 ? 0 : 2 * h - 1;
    // pattern[t] is the key k[t mod 3]; column q has the key k[(q + 1) mod 3] before the middle
    // (q < h) and k[(m - q) mod 3] from it on.
    const std::uint8_t *pattern = patterns_[static_cast<std::size_t>(keySum(lineNo))].data();
    const auto *in = reinterpret_cast<const unsigned char *>(line.data());
    auto *o = reinterpret_cast<unsigned char *>(out);

    std::size_t q = 0;
#if defined(__SSE2__)
    // Sixteen columns at a time: the mirrored source bytes reversed, plus sixteen keys.
    for (; q + 16 <= h; q += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + m - 16 - q));
        const __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pattern + (q + 1) % 3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + q), _mm_add_epi8(reversed(src), keys));
    }
#endif
    // Eight columns at a time: the mirrored source word with its bytes reversed, plus eight keys.
    const bool words = std::endian::native == std::endian::little;
    for (; words && q + 8 <= h; q += 8) {
        std::uint64_t src, keys;
        std::memcpy(&src, in + m - 8 - q, 8);
        std::memcpy(&keys, pattern + (q + 1) % 3, 8);
        const std::uint64_t r = addBytes(__builtin_bswap64(src), keys);
        std::memcpy(o + q, &r, 8);
    }
    for (; q < h; ++q)
        o[q] = static_cast<unsigned char>(in[m - 1 - q] + pattern[(q + 1) % 3]);
#if defined(__SSE2__)
    for (; q + 16 <= m; q += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + m - 16 - q));
        const __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pattern + (m - q - 15) % 3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + q), _mm_add_epi8(reversed(src), reversed(keys)));
    }
#endif
    for (; words && q + 8 <= m; q += 8) {
        // Keys k[(m-q) mod 3], k[(m-q-1) mod 3], ...: eight pattern bytes read backwards.
        std::uint64_t src, keys;
        std::memcpy(&src, in + m - 8 - q, 8);
        std::memcpy(&keys, pattern + (m - q - 7) % 3, 8);
        const std::uint64_t r = addBytes(__builtin_bswap64(src), __builtin_bswap64(keys));
        std::memcpy(o + q, &r, 8);
    }
    for (; q < m; ++q)
        o[q] = static_cast<unsigned char>(in[m - 1 - q] + pattern[(m - q) % 3]);
    for (; q < n; ++q)
        o[q] = in[q];
    return n;
}

} // namespace pelmaro
