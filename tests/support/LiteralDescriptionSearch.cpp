/*
 * Searches the descriptions by walking the English index from slot 1 and reading each entry's text
 * from the main file, the user's file or both, depending on its Kind. The text is unscrambled,
 * wrapped as an RTF document, turned into plain text and keyed, and the word is looked for in that
 * key. An entry that cannot be read ends the search, and the rows found so far are returned.
 */
#include "LiteralDescriptionSearch.h"

#include <ComparisonKeys.h>
#include <FileSystem.h>
#include <RichText.h>
#include <Scramblers.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace pelmaro::literal {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// A failed open gives an empty File, for which the closing function is not called.
File openReadOnly(const std::string &path)
{
    return File(std::fopen(path.c_str(), "rb"), &std::fclose);
}

// Seek to a 0-based position and read at most length bytes into the buffer; nothing when the seek
// fails (a position before the start or past the end of the file).
std::optional<std::string> readRecord(std::FILE *f, std::vector<char> &buffer, std::int64_t position,
                                      std::int64_t length)
{
    if (position < 0 || length < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return std::nullopt;
    // The file position is still at the end here, so ftell gives the size. A position equal to the
    // size is accepted and yields an empty record.
    if (position > std::ftell(f) || std::fseek(f, static_cast<long>(position), SEEK_SET) != 0)
        return std::nullopt;
    // A record longer than the buffer is cut to the buffer's size, and one running past the end of
    // the file comes back short; neither counts as a failure.
    const auto wanted = std::min<std::size_t>(static_cast<std::size_t>(length), buffer.size());
    const std::size_t got = std::fread(buffer.data(), 1, wanted, f);
    if (std::ferror(f))
        return std::nullopt;
    return std::string(buffer.data(), got);
}

// Checked before std::stoll, which would throw on letters and accept a sign or leading blanks.
bool allDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

// The word is compared as given, so the caller must pass it in the form the search keys have.
std::vector<ListRow> DescriptionSearch(const DictionaryIndex &index, const DescriptionSearchInput &input,
                                       std::string_view word, bool greek)
{
    std::vector<ListRow> rows;
    File zizedar = openReadOnly(pelrida::platform::resolvePath(input.ZizedarFile));
    if (!zizedar)
        return rows;
    // The user's file may be absent: 'C' entries are then passed over and 'A' entries are searched
    // by their main text alone.
    File custom(nullptr, &std::fclose);
    if (!input.CustomZizedarFile.empty()) {
        const std::string path = pelrida::platform::resolvePath(input.CustomZizedarFile);
        if (pelrida::platform::fileExists(path))
            custom = openReadOnly(path);
    }
    std::vector<char> buffer(DescriptionSearchReadLimit);

    for (std::size_t i = 1; i < index.EnglishIndex.size() && index.EnglishIndex[i].Id != 0 &&
                            static_cast<int>(rows.size()) < DescriptionSearchRowLimit;
         ++i) {
        const TEnglishIndexEntry &entry = index.EnglishIndex[i];
        std::string text;
        if (entry.Kind == 'C') {
            if (!custom)
                continue;
            // Offsets of user blocks count from 1, those of the main file from 0.
            const auto block = readRecord(custom.get(), buffer, entry.DescrOffset - 1, entry.DescrLength);
            if (!block)
                break;
            text = pelrida::ScrambleUserText(*block, true) + " ";
        } else {
            const auto body = readRecord(zizedar.get(), buffer, entry.DescrOffset, entry.DescrLength);
            if (!body)
                break;
            // The unscrambling depends on the place in the file and counts it from 1, so a body at
            // offset 0 is given 1.
            text = pelrida::UnscrambleZizedarText(entry.DescrOffset + 1, *body) + " ";
            if (entry.Kind == 'A' && custom) {
                if (entry.AmendSlot < 0 ||
                    static_cast<std::size_t>(entry.AmendSlot) >= index.AmendmentRefs.size())
                    break;
                const std::string &reference = index.AmendmentRefs[static_cast<std::size_t>(entry.AmendSlot)];
                if (reference.size() != 13 || !allDigits(reference))
                    break;
                // Eight digits of position, then five of length: "0000012300045" means 45 bytes
                // from position 123, read from offset 122.
                const std::int64_t position = std::stoll(reference.substr(0, 8));
                const std::int64_t length = std::stoll(reference.substr(8, 5));
                const auto addition = readRecord(custom.get(), buffer, position - 1, length);
                if (!addition)
                    break;
                text += pelrida::ScrambleUserText(*addition, true) + " ";
            }
        }
        // The closing brace ends the group that the header leaves open.
        const std::string document = input.RtfHeader + "\r\n" + text + "}" + "\r\n";
        const std::string plain = pelrida::rtf::PlainTextOfRtf(document);
        const std::string key =
            greek ? pelrida::GreekSearchKey(plain, 0) : pelrida::EnglishSearchKey(plain, 0);
        if (pelrida::ContainsWholeWord(key, word)) {
            std::string row = entry.Headword;
            if (entry.Kind == 'C')
                row += " *";
            rows.push_back({row, static_cast<int>(i)});
        }
    }
    return rows;
}

} // namespace pelmaro::literal
