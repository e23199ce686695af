/*
 * Builds random headwords from syllables, sorts them, writes them as scrambled index lines in
 * memory and hands the texts to loadIndexFromText. The English list is made first because its
 * sorted positions become the Ids that the Greek lines and the user lines refer to. One generator
 * feeds all the random choices in sequence, so adding, dropping or reordering a draw changes what
 * is generated after it for the same seed. The letter tables are worked out last, from the same
 * sorted lists.
 */
#include "FullSizeDictionary.h"

#include "DictionaryFixture.h"

#include <ComparisonKeys.h>
#include <DataBuild.h>
#include <DataFiles.h>
#include <DictionaryLoader.h>
#include <Scramblers.h>

#include <algorithm>
#include <random>
#include <set>

namespace pelmaro::fixture {

namespace {

const char *const EnglishSyllables[] = {"co", "st",  "mar", "ket",  "de", "man", "pro", "fit", "ra",
                                        "te", "in",  "ves", "ment", "ca", "pi",  "tal", "ex",  "chan",
                                        "ge", "bo",  "nd",  "ta",   "x",  "sup", "ply", "yi",  "eld",
                                        "qu", "ota", "wa",  "ge",   "zo", "ne"};
const char *const GreekSyllables[] = {"κό",   "στος", "αγο", "ρά", "ζή",  "τη", "ση",   "προ", "σφο",
                                      "ρά",   "τό",   "κος", "φό", "ρος", "μι", "σθός", "κε",  "φά",
                                      "λαι",  "ο",    "επί", "δο", "μα",  "ΰ",  "ψη",   "λή",  "ωφέ",
                                      "λεια", "ϊ",    "ξέ",  "νο", "Ά",   "θρο"};

// A syllable listed twice in a table, such as "ge", is drawn twice as often. Taking the remainder
// of the mt19937 output gives the same word with any standard library, which a standard
// distribution would not guarantee.
template <std::size_t N> std::string word(std::mt19937 &rng, const char *const (&syllables)[N], int parts)
{
    std::string w;
    for (int i = 0; i < parts; ++i)
        w += syllables[rng() % N];
    return w;
}

} // namespace

GeneratedDictionary GenerateDictionary(int entries, unsigned seed)
{
    std::mt19937 rng(seed);
    GeneratedDictionary out;

    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::string>> english; // sort key, headword
    while (static_cast<int>(english.size()) < entries) {
        std::string h = word(rng, EnglishSyllables, 1 + static_cast<int>(rng() % 3));
        // Kinds 0 to 4 come up once in 40 each, kinds 5 to 11 add a second word, and from 12 up
        // the plain word stays as it is.
        const unsigned kind = rng() % 40;
        if (kind == 0)
            h = std::to_string(rng() % 100) + " " + h;
        else if (kind == 1)
            h.append("-").append(word(rng, EnglishSyllables, 2));
        else if (kind == 2)
            h.append("'s ").append(word(rng, EnglishSyllables, 2));
        else if (kind == 3)
            h[0] = static_cast<char>(h[0] - 'a' + 'A');
        else if (kind == 4)
            h.insert(0, "the ");
        else if (kind < 12)
            h.append(" ").append(word(rng, EnglishSyllables, 1 + static_cast<int>(rng() % 2)));
        // The length is tested first, so an overlong headword is not recorded as seen. Rejected
        // headwords do not count, and the loop goes on until there are enough distinct ones.
        if (h.size() > pelrida::EnglishHeadwordWidth || !seen.insert(h).second)
            continue;
        // "Market" and "market" count as distinct but share a sort key; the pair's second member
        // then settles their order, capital first.
        english.emplace_back(pelrida::asciiLowerCase(h), h);
    }
    std::sort(english.begin(), english.end());

    std::string englishText;
    std::vector<std::pair<std::string, std::pair<int, std::string>>> greek; // key, (Id, headword)
    for (int i = 0; i < entries; ++i) {
        const int id = i + 1;
        const std::string &h = english[static_cast<std::size_t>(i)].second;
        out.EnglishHeadwords.push_back(h);
        std::string line = pelrida::formatEnglishIndexLine(static_cast<std::uint16_t>(id), h, 605, 10);
        // "the ..." headwords are listed by what follows the article.
        if (h.rfind("the ", 0) == 0)
            line.replace(145, 2, "05");
        englishText += pelrida::ScrambleIndexLine(id, line) + "\r\n";
        // One entry in ten gets no Greek headword; of the rest, one in eight gets two.
        const unsigned greekCount = rng() % 10 == 0 ? 0 : (rng() % 8 == 0 ? 2 : 1);
        for (unsigned g = 0; g < greekCount; ++g) {
            std::string gw = cp(word(rng, GreekSyllables, 1 + static_cast<int>(rng() % 3)));
            if (rng() % 5 == 0)
                gw.append(" ").append(cp(word(rng, GreekSyllables, 2)));
            if (rng() % 30 == 0)
                gw.append("-").append(cp(word(rng, GreekSyllables, 1)));
            greek.push_back({pelrida::GreekSearchKey(gw, 1), {id, gw}});
        }
    }
    // Headwords were added by ascending Id, so those with equal keys stay in Id order.
    std::stable_sort(greek.begin(), greek.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::string greekText;
    int lineNo = 0;
    for (const auto &[key, entry] : greek) {
        out.GreekHeadwords.push_back(entry.second);
        // The scrambling takes the line's own number, counted from 1, while the Id written inside
        // the line is that of the English entry.
        greekText +=
            pelrida::ScrambleIndexLine(++lineNo, pelrida::formatGreekIndexLine(
                                                     static_cast<std::uint16_t>(entry.first), entry.second)) +
            "\r\n";
    }

    // A new user entry after every 1000th entry and an addition to every 1500th.
    std::string userEnglish, userGreek;
    // With 3000 entries this makes new entries at 1000, 2000 and 3000 and additions at 1500 and
    // 3000; 2500 gets neither. Below 1000 entries there are no user lines.
    for (int id = 1000; id <= entries; id += 500) {
        if (id % 1000 == 0) {
            userEnglish +=
                pelrida::ScrambleUserText(
                    userEnglishLine(id, 31000 + id / 1000, "user " + std::to_string(id), 1, 5), false) +
                "\r\n";
            userGreek +=
                pelrida::ScrambleUserText(userGreekLine(id, 31000 + id / 1000, cp("χρήστης")), false) +
                "\r\n";
        }
        if (id % 1500 == 0)
            userEnglish += pelrida::ScrambleUserText(userEnglishLine(id, id, "", 1, 5), false) + "\r\n";
    }

    pelmaro::IndexFileTexts files;
    files.English = englishText;
    files.Greek = greekText;
    files.CustomEnglish = userEnglish;
    files.CustomGreek = userGreek;
    pelmaro::loadIndexFromText(out.Index, files);

    // A letter that begins no headword keeps 1, so a scan for it starts at the first entry.
    out.Letters.English.fill(1);
    out.Letters.Greek.fill(1);
    std::array<bool, 26> seenEnglish{};
    std::array<bool, 25> seenGreek{};
    // Positions count the fixed lines only, without the merged user entries. A headword such as
    // "the wa" stands among the t words, ahead of the w words, so it can be the place where w
    // starts.
    for (int i = 0; i < entries; ++i) {
        const auto c = static_cast<unsigned char>(pelrida::englishHeadwordLetter(
            english[static_cast<std::size_t>(i)].second,
            english[static_cast<std::size_t>(i)].second.rfind("the ", 0) == 0 ? 5 : 1));
        if (c >= 'a' && c <= 'z' && !seenEnglish[c - 'a']) {
            seenEnglish[c - 'a'] = true;
            out.Letters.English[c - 'a'] = static_cast<std::uint16_t>(i + 1);
        }
    }
    for (std::size_t g = 0; g < greek.size(); ++g) {
        const auto c = static_cast<unsigned char>(pelrida::greekHeadwordLetter(greek[g].second.second));
        // In Windows-1253 the codes 0xE1 to 0xF9 run from alpha to omega with the final sigma
        // among them, which makes the 25 places of the table.
        if (c >= 0xE1 && c <= 0xF9 && !seenGreek[c - 0xE1]) {
            seenGreek[c - 0xE1] = true;
            out.Letters.Greek[c - 0xE1] = static_cast<std::uint16_t>(g + 1);
        }
    }
    return out;
}

} // namespace pelmaro::fixture
