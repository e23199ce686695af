#include "DescriptionSearch.h"

#include "EntryDisplay.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <FileSystem.h>
#include <RichText.h>
#include <Scramblers.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

namespace pelmaro {

namespace {

// The bytes of a record as a read through the search's buffer gives them: at most Length and at
// most the read limit, cut at the end of the file; nothing when the position lies outside it.
std::optional<std::string_view> recordBytes(std::string_view content, std::int64_t offset,
                                            std::int64_t length)
{
    const auto size = static_cast<std::int64_t>(content.size());
    if (offset < 0 || length < 0 || offset > size)
        return std::nullopt;
    const std::int64_t wanted =
        std::min({length, static_cast<std::int64_t>(DescriptionSearchReadLimit), size - offset});
    return content.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(wanted));
}

} // namespace

bool OpensForReading(const std::string &path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(
        std::fopen(pelrida::platform::resolvePath(path).c_str(), "rb"), &std::fclose);
    return f != nullptr;
}

std::string DescriptionSearchWord(std::string_view fieldText, bool greek)
{
    return greek ? pelrida::FoldGreekLetters(fieldText) : pelrida::asciiLowerCase(fieldText);
}

std::size_t DescriptionSearch::RecordKeyHash::operator()(const RecordKey &k) const
{
    std::size_t h = k.File;
    for (const std::int64_t v : {k.Offset, k.Length, k.AddOffset, k.AddLength})
        h = h * 1000003u ^ std::hash<std::int64_t>{}(v);
    return h;
}

void DescriptionSearch::Clear()
{
    keys_.clear();
    header_.clear();
    zizedar_.reset();
    custom_.reset();
}

void DescriptionSearch::KeyRecords(const std::vector<RecordKey> &missing, const std::string &header,
                                   const std::string &zizedar, const std::string *custom)
{
    std::vector<Keys> results(missing.size());
    std::atomic<std::size_t> next{0};
    const pelrida::rtf::ParsedRtfHeader parsedHeader(header + "\r\n"); // read once for every record
    auto work = [&] {
        std::string document;
        for (std::size_t m = next++; m < missing.size(); m = next++) {
            const RecordKey &key = missing[m];
            const std::string_view file = key.File == 0 ? std::string_view(zizedar)
                                          : custom      ? std::string_view(*custom)
                                                        : std::string_view();
            const auto body = recordBytes(file, key.Offset, key.Length);
            std::optional<std::string_view> addition;
            if (key.AddOffset >= 0 && custom)
                addition = recordBytes(*custom, key.AddOffset, key.AddLength);
            if (!body || (key.AddOffset >= 0 && !addition))
                continue; // not readable: the search ends at this record
            document = key.File == 0 ? pelrida::UnscrambleZizedarText(key.Offset + 1, *body)
                                     : pelrida::ScrambleUserText(*body, true);
            document += ' ';
            if (addition) {
                document += pelrida::ScrambleUserText(*addition, true);
                document += ' ';
            }
            document += "}\r\n";
            const std::string plain = parsedHeader.PlainTextOfBody(document);
            Keys &out = results[m];
            out.English = pelrida::EnglishSearchKey(plain, 0);
            out.Greek = pelrida::GreekSearchKey(plain, 0);
            out.Readable = true;
        }
    };

    // Small batches (a few changed user records) are keyed on this thread.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({cores, 32, missing.size() / 64 + 1});
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();

    for (std::size_t m = 0; m < missing.size(); ++m)
        keys_.insert_or_assign(missing[m], std::move(results[m]));
}

std::vector<ListRow> DescriptionSearch::Search(const DictionaryIndex &index,
                                               const DescriptionSearchInput &input, std::string_view word,
                                               bool greek)
{
    std::vector<ListRow> rows;
    const std::string zizedarPath = pelrida::platform::resolvePath(input.ZizedarFile);
    if (input.ZizedarFile.empty() || !OpensForReading(zizedarPath))
        return rows;
    std::string customPath;
    if (!input.CustomZizedarFile.empty()) {
        customPath = pelrida::platform::resolvePath(input.CustomZizedarFile);
        if (!pelrida::platform::fileExists(customPath) || !OpensForReading(customPath))
            customPath.clear();
    }
    const bool customOpen = !customPath.empty();

    // A change of the header or of the description file makes every key stale; a change of the
    // user description file, or its opening or closing, those of the records read from it. A user
    // description file that opens but cannot be read gives no bytes, so its records end the search.
    auto zizedar = pelrida::readWholeFile(zizedarPath);
    if (!zizedar) {
        Clear();
        return rows;
    }
    std::optional<std::string> custom;
    if (customOpen)
        custom = pelrida::readWholeFile(customPath).value_or(std::string());
    if (zizedar != zizedar_ || input.RtfHeader != header_) {
        keys_.clear();
        zizedar_ = std::move(zizedar);
        header_ = input.RtfHeader;
    }
    if (custom != custom_) {
        std::erase_if(keys_,
                      [](const auto &item) { return item.first.File == 1 || item.first.AddOffset >= 0; });
        custom_ = std::move(custom);
    }

    // The record of every entry in index order, up to the first one that cannot be searched.
    struct Planned
    {
        int EntryNo;
        RecordKey Key;
    };
    std::vector<Planned> plan;
    for (std::size_t i = 1; i < index.EnglishIndex.size() && index.EnglishIndex[i].Id != 0; ++i) {
        const TEnglishIndexEntry &entry = index.EnglishIndex[i];
        RecordKey key;
        key.Offset = entry.DescrOffset;
        key.Length = entry.DescrLength;
        if (entry.Kind == 'C') {
            if (!customOpen)
                continue;
            key.File = 1;
            key.Offset = static_cast<std::int64_t>(entry.DescrOffset) - 1;
        } else if (entry.Kind == 'A' && customOpen) {
            const auto slot = static_cast<std::size_t>(entry.AmendSlot);
            if (entry.AmendSlot < 0 || slot >= index.AmendmentRefs.size())
                break;
            const auto reference = ParseAdditionReference(index.AmendmentRefs[slot]);
            if (!reference)
                break;
            key.AddOffset = reference->Position - 1;
            key.AddLength = reference->Length;
        }
        plan.push_back({static_cast<int>(i), key});
    }
    if (word.empty())
        return rows; // an empty word is in no text

    std::vector<RecordKey> missing;
    for (const Planned &p : plan) {
        if (!keys_.contains(p.Key))
            missing.push_back(p.Key);
    }
    if (!missing.empty()) {
        std::sort(missing.begin(), missing.end(), [](const RecordKey &a, const RecordKey &b) {
            return std::tie(a.File, a.Offset, a.Length, a.AddOffset, a.AddLength) <
                   std::tie(b.File, b.Offset, b.Length, b.AddOffset, b.AddLength);
        });
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        KeyRecords(missing, header_, *zizedar_, custom_ ? &*custom_ : nullptr);
    }

    for (const Planned &p : plan) {
        const Keys &keys = keys_.at(p.Key);
        if (!keys.Readable)
            break;
        if (pelrida::ContainsWholeWord(greek ? keys.Greek : keys.English, word)) {
            rows.push_back({EnglishRowText(index, p.EntryNo), p.EntryNo});
            if (static_cast<int>(rows.size()) >= DescriptionSearchRowLimit)
                break;
        }
    }
    return rows;
}

} // namespace pelmaro
