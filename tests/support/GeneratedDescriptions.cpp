/*
 * Makes dictionary entries from two fixed word lists and a small number generator. Each entry
 * starts its own generator from its number, so its draws do not depend on the entries before it.
 * The headwords come first, then a body that grows word by word until its length, counted as the
 * authoring text would have it, reaches a drawn target. The order and size of the word lists are
 * part of the result: changing either changes the generated entries.
 */
#include "GeneratedDescriptions.h"

#include <cstdint>

namespace pelmaro::fixture {

namespace {

// The k-th of a run of distinct four-letter words in alphabetical order.
std::string headword(int k, char first, int letters)
{
    // Writes k as a four-digit number in base letters, with first standing for zero: k = 27 with
    // 'a' and 26 gives "aabb". The words stay distinct and in order while k is below the fourth
    // power of letters, 456976 for 26 and 83521 for 17; beyond that they start again.
    std::string w(4, first);
    for (int i = 3; i >= 0; --i, k /= letters)
        w[static_cast<std::size_t>(i)] = static_cast<char>(first + k % letters);
    return w;
}

// A small deterministic generator, so every run builds the same dictionary.
class Lcg
{
public:
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on each
    // platform. Seed 0 gives state 1.
    explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::size_t below(std::size_t n)
    {
        // With an odd factor and an odd increment the lowest bit of the state merely alternates,
        // so the low eight bits are dropped before the remainder is taken. n must not be zero, and
        // results stay below 2^24 however large n is.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<std::size_t>(state_ >> 8) % n;
    }

private:
    std::uint32_t state_;
};

} // namespace

const std::vector<std::string> &englishVocabulary()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference.
    static const std::vector<std::string> words = {
        "market",       "price",   "demand",     "supply",      "capital",   "interest", "rate",    "tax",
        "taxation",     "bank",    "money",      "credit",      "debt",      "budget",   "deficit", "trade",
        "export",       "import",  "tariff",     "wage",        "labour",    "income",   "profit",  "cost",
        "marginal",     "utility", "elasticity", "equilibrium", "inflation", "GDP",      "output",  "growth",
        "the",          "of",      "and",        "in",          "is",        "a",        "to",      "firm's",
        "cross-border", "(OECD)",  "1990s",      "e.g.",        "\"real\"",  "Keynes",   "policy",  "fiscal"};
    return words;
}

const std::vector<std::string> &greekVocabulary()
{
    static const std::vector<std::string> words = {cp("αγορά"),
                                                   cp("τιμή"),
                                                   cp("ζήτηση"),
                                                   cp("προσφορά"),
                                                   cp("κεφάλαιο"),
                                                   cp("επιτόκιο"),
                                                   cp("φόρος"),
                                                   cp("φορολογία"),
                                                   cp("τράπεζα"),
                                                   cp("χρήμα"),
                                                   cp("πίστωση"),
                                                   cp("χρέος"),
                                                   cp("προϋπολογισμός"),
                                                   cp("έλλειμμα"),
                                                   cp("εμπόριο"),
                                                   cp("εξαγωγή"),
                                                   cp("εισαγωγή"),
                                                   cp("δασμός"),
                                                   cp("μισθός"),
                                                   cp("εργασία"),
                                                   cp("εισόδημα"),
                                                   cp("κέρδος"),
                                                   cp("κόστος"),
                                                   cp("οριακό"),
                                                   cp("χρησιμότητα"),
                                                   cp("ελαστικότητα"),
                                                   cp("ισορροπία"),
                                                   cp("πληθωρισμός"),
                                                   cp("ΑΕΠ"),
                                                   cp("Ευρώπη"),
                                                   cp("και"),
                                                   cp("της"),
                                                   cp("του"),
                                                   cp("η"),
                                                   cp("το"),
                                                   cp("«πραγματικό»"),
                                                   cp("ΦΠΑ"),
                                                   cp("Κέυνς"),
                                                   cp("πολιτική"),
                                                   cp("δημοσιονομική")};
    return words;
}

std::vector<Entry> generatedEntries(int count, std::size_t bodyBytes)
{
    const auto &english = englishVocabulary();
    const auto &greek = greekVocabulary();
    std::vector<Entry> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        Lcg random(static_cast<std::uint32_t>(k));
        Entry e;
        // The four-letter word alone decides the order, as no two entries share it within its
        // range; the vocabulary word after it may repeat.
        e.English = headword(k, 'a', 26) + " " + english[random.below(english.size())];
        // Entries 0, 13, 26 and so on have no Greek headword. Multiplying by 7 puts the others out
        // of step with the English order: with count 10, entries 1, 2 and 3 take words 7, 4 and 1.
        // The 17 letters from 0xE1 end at 0xF1, just before the final sigma.
        if (k % 13 != 0)
            e.Greek = headword(k * 7 % count, '\xE1', 17) + " " + greek[random.below(greek.size())];
        // Vary the length between half and one and a half times the mean.
        const std::size_t target = bodyBytes / 2 + random.below(bodyBytes + 1);
        std::string body = "{\\b " + e.English + "} ";
        // The English headword and the group around it are plain ASCII, so bytes and authoring
        // length agree here.
        std::size_t escaped = body.size();
        for (int w = 0; escaped < target; ++w) {
            std::string word;
            // Out of ten draws on average one is a bold coloured English word, one an italic Greek
            // word, one a paragraph mark, three are plain English words and four plain Greek
            // words.
            switch (random.below(10)) {
            case 0:
                word = "{\\b\\cf1 " + english[random.below(english.size())] + "}";
                break;
            case 1:
                word = "{\\i " + greek[random.below(greek.size())] + "}";
                break;
            case 2:
                word = "\\par";
                break;
            case 3:
            case 4:
            case 5:
                word = english[random.below(english.size())];
                break;
            default:
                word = greek[random.below(greek.size())];
                break;
            }
            // The space also ends the control word "\par", which would otherwise run into the
            // letters of the next word.
            body += word + " ";
            // A Greek byte is written as a four-character escape in the authoring text, so a
            // five-letter Greek word counts as 20. The body itself keeps the single byte.
            for (const char c : word)
                escaped += static_cast<unsigned char>(c) >= 0x80 ? 4 : 1;
            ++escaped;
        }
        e.Body = std::move(body);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace pelmaro::fixture
