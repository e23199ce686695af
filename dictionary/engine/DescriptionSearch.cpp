#include "DescriptionSearch.h"

#include "EntryDisplay.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>
#include <FileSystem.h>
#include <RichText.h>
#include <Scramblers.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

FileIdentity identityOf(const struct stat &st)
{
    FileIdentity id;
    id.Device = static_cast<std::uint64_t>(st.st_dev);
    id.Inode = static_cast<std::uint64_t>(st.st_ino);
    id.Size = static_cast<std::int64_t>(st.st_size);
    id.Modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.Changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return id;
}

// Reads a whole file with the identity it had while it was read: nothing for the identity when it
// changed meanwhile. False when it is no readable regular file.
bool readWithIdentity(const std::string &path, std::string &content, std::optional<FileIdentity> &identity)
{
    identity.reset();
    const auto before = IdentityOfReadableFile(path);
    if (!before || pelrida::readRegularFile(path, pelrida::MaxDataFileSize, content) != pelrida::FileRead::Ok)
        return false;
    if (IdentityOfReadableFile(path) == before && static_cast<std::int64_t>(content.size()) == before->Size)
        identity = before;
    return true;
}

} // namespace

std::optional<FileIdentity> IdentityOfReadableFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        return std::nullopt;
    return identityOf(st);
}

bool OpensForReading(const std::string &path)
{
    return IdentityOfReadableFile(pelrida::platform::resolvePath(path)).has_value();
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
    customKnown_ = false;
}

void DescriptionSearch::InvalidateUserFiles()
{
    std::erase_if(keys_, [](const auto &item) { return item.first.File == 1 || item.first.AddOffset >= 0; });
    custom_.reset();
    customKnown_ = false;
}

void DescriptionSearch::KeyRecords(const std::vector<RecordKey> &missing, const std::string &header,
                                   const std::string &zizedar, const std::string *custom)
{
    std::vector<Keys> results(missing.size());
    std::atomic<std::size_t> next{0};
    const pelrida::rtf::ParsedRtfHeader parsedHeader(header + "\r\n"); // read once for every record
    auto work = [&] {
        pelrida::rtf::RtfBodyReader bodyReader(parsedHeader); // its buffers serve every record of this thread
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
            const std::string_view plain = bodyReader.PlainTextOfBody(document);
            Keys &out = results[m];
            out.English = pelrida::EnglishSearchKey(plain, 0);
            out.Greek = pelrida::GreekSearchKey(plain, 0);
            out.Readable = true;
        }
    };

    // Small batches (a few changed user records) are keyed on this thread.
    const std::size_t cores = threads_ != 0 ? threads_ : std::max(1u, std::thread::hardware_concurrency());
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
    // user description file, or its opening or closing, those of the records read from it. The files
    // are told by their identities; they are read only when records must be keyed.
    const auto zizedarId = IdentityOfReadableFile(zizedarPath);
    if (!zizedarId) {
        Clear();
        return rows;
    }
    const std::optional<FileIdentity> customId =
        customOpen ? IdentityOfReadableFile(customPath) : std::optional<FileIdentity>();
    if (!zizedar_ || *zizedar_ != *zizedarId || input.RtfHeader != header_) {
        keys_.clear();
        zizedar_.reset();
        header_ = input.RtfHeader;
    }
    if (!customKnown_ || customId != custom_ || (customOpen && !customId)) {
        std::erase_if(keys_,
                      [](const auto &item) { return item.first.File == 1 || item.first.AddOffset >= 0; });
        customKnown_ = false;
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

    // The kept keys of each record, found once (the map's elements stay where they are as it grows).
    std::vector<const Keys *> found(plan.size(), nullptr);
    std::vector<RecordKey> missing;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto it = keys_.find(plan[i].Key);
        if (it == keys_.end())
            missing.push_back(plan[i].Key);
        else
            found[i] = &it->second;
    }
    if (!missing.empty()) {
        std::sort(missing.begin(), missing.end(), [](const RecordKey &a, const RecordKey &b) {
            return std::tie(a.File, a.Offset, a.Length, a.AddOffset, a.AddLength) <
                   std::tie(b.File, b.Offset, b.Length, b.AddOffset, b.AddLength);
        });
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        // The files as they are now, with the identities they had while read: keys made from them
        // count only for those identities. A user description file that opens but cannot be read
        // gives no bytes, so its records end the search.
        std::string zizedar;
        std::optional<FileIdentity> readZizedar;
        if (!readWithIdentity(zizedarPath, zizedar, readZizedar)) {
            Clear();
            return rows;
        }
        if (readZizedar != zizedar_) {
            // The description file is not the one the kept keys were made from.
            std::fill(found.begin(), found.end(), nullptr);
            keys_.clear();
            customKnown_ = false;
            missing.clear();
            for (const Planned &p : plan)
                missing.push_back(p.Key);
            std::sort(missing.begin(), missing.end(), [](const RecordKey &a, const RecordKey &b) {
                return std::tie(a.File, a.Offset, a.Length, a.AddOffset, a.AddLength) <
                       std::tie(b.File, b.Offset, b.Length, b.AddOffset, b.AddLength);
            });
            missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        }
        std::string custom;
        std::optional<FileIdentity> readCustom;
        if (customOpen && !readWithIdentity(customPath, custom, readCustom))
            custom.clear();
        KeyRecords(missing, header_, zizedar, customOpen ? &custom : nullptr);
        zizedar_ = readZizedar;
        // The user records' keys, kept and new, hold for the identity seen above only when the file
        // read is that one; otherwise they are keyed again next time.
        custom_ = customId;
        customKnown_ = !customOpen || (readCustom.has_value() && readCustom == customId);
    }

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Planned &p = plan[i];
        const Keys &keys = found[i] != nullptr ? *found[i] : keys_.at(p.Key);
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
