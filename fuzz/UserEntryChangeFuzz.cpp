// Changes of the user's entries over any user files: no crash, and either the change is refused
// with the files left as they were, or the new files keep their layout (every English line reads,
// its blocks fill the description file from position 1, a deleted or changed entry's Greek lines
// are gone).
// The files live in memory behind the file operations. The input holds the user English index, the
// user Greek index and the description file, separated by the bytes 0xFF 0xFE; its first byte
// chooses the change.

#include <DataFiles.h>
#include <FileOperations.h>
#include <Scramblers.h>
#include <UserEntryChanges.h>
#include <UserEntryFiles.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Files in memory, by path.
class MemoryFiles : public pelrida::platform::FileOperations
{
public:
    std::map<std::string, std::string> Files;

    bool exists(const std::string &path) override { return Files.count(path) != 0; }
    Handle openRead(const std::string &path) override
    {
        if (!exists(path))
            return NoFile;
        open_[next_] = {path, 0};
        return next_++;
    }
    Handle create(const std::string &path) override
    {
        Files[path].clear();
        open_[next_] = {path, 0};
        return next_++;
    }
    std::int64_t read(Handle file, char *buffer, std::size_t size) override
    {
        auto &[path, at] = open_.at(file);
        const std::string &content = Files[path];
        const std::size_t n = std::min(size, content.size() - std::min(at, content.size()));
        content.copy(buffer, n, at);
        at += n;
        return static_cast<std::int64_t>(n);
    }
    bool write(Handle file, std::string_view data) override
    {
        Files[open_.at(file).first] += data;
        return true;
    }
    bool flush(Handle) override { return true; }
    bool sync(Handle) override { return true; }
    bool close(Handle file) override { return open_.erase(file) == 1; }
    bool remove(const std::string &path) override { return Files.erase(path) == 1; }
    bool rename(const std::string &from, const std::string &to) override
    {
        auto it = Files.find(from);
        if (it == Files.end())
            return false;
        Files[to] = std::move(it->second);
        Files.erase(from);
        return true;
    }
    bool syncFolder(const std::string &) override { return true; }

private:
    std::map<Handle, std::pair<std::string, std::size_t>> open_;
    Handle next_ = 0;
};

struct Setup
{
    std::filesystem::path folder;
    pelrida::PelridaState state;
    pelmaro::DictionaryIndex index;

    Setup()
    {
        folder = std::filesystem::temp_directory_path() / ("fuzz-user-entries-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        pelmaro::SetUserEntryPaths(state, folder.string());
        // Ten dictionary entries with a Greek headword each, and one user entry with Id 20.
        for (int p = 1; p <= 10; ++p) {
            auto &e = index.EnglishIndex[static_cast<std::size_t>(p)];
            e.Id = static_cast<std::uint16_t>(p);
            e.Headword = std::string(1, static_cast<char>('a' + p)) + " entry";
            e.Kind = 'L';
            auto &g = index.GreekIndex[static_cast<std::size_t>(p)];
            g.Id = static_cast<std::uint16_t>(p);
            g.Headword = std::string(1, static_cast<char>('\xE1' + p));
            g.EnglishPos = static_cast<std::uint16_t>(p);
        }
        index.EnglishIndex[11] = {20, "k user", 1, 5, 'C', 1, 0, 0};
        index.EnglishIndex[5].Kind = 'A';
    }
};

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    pelrida::TextLineReader reader(text);
    std::string_view raw;
    while (reader.next(raw))
        out.push_back(pelrida::ScrambleUserText(raw, true));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Setup setup;
    if (size == 0)
        return 0;
    const int choice = data[0] % 6;
    std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::string parts[3];
    for (auto &part : parts) {
        const auto separator = input.find("\xFF\xFE");
        part = std::string(input.substr(0, separator));
        input = separator == std::string_view::npos ? std::string_view{} : input.substr(separator + 2);
    }
    MemoryFiles files;
    const pelrida::PelridaState &s = setup.state;
    files.Files[s.CustomEnglishIndexFile] = parts[0];
    files.Files[s.CustomGreekIndexFile] = parts[1];
    files.Files[s.CustomZizedarFile] = parts[2];
    const auto before = files.Files;

    pelrida::PelridaState state = s;
    state.NewEntryEnglish = "c new";
    state.NewEntryGreek = "\xE4 new";
    state.NewEntryDescription = "text\r\nmore";
    state.EditEntryEnglish = "x";
    state.EditEntryDescription = choice % 2 ? "addition" : "";
    pelmaro::UserChangeResult result;
    switch (choice) {
    case 0:
    case 1:
        result = pelmaro::InsertCustomEntry(setup.index, state, files);
        break;
    case 2:
        result = pelmaro::DeleteCustomEntry(setup.index, state, 11, files);
        break;
    case 3:
        state.EditEntryKind = 'C';
        result = pelmaro::UpdateCustomEntry(setup.index, state, 11, files);
        break;
    default:
        state.EditEntryKind = 'A';
        result = pelmaro::UpdateCustomEntry(setup.index, state, choice == 4 ? 5 : 3, files);
        break;
    }
    if (result.Error != pelmaro::UserChangeError::None) {
        if (files.Files != before)
            std::abort();
        return 0;
    }
    if (!result.Changed)
        return 0;
    std::int64_t running = 1;
    for (const std::string &line : lines(files.Files[s.CustomEnglishIndexFile])) {
        const auto parsed = pelmaro::parseUserEnglishLine(line);
        if (!parsed || parsed->BlockPosition != running)
            std::abort();
        running += parsed->BlockLength;
    }
    if (static_cast<std::int64_t>(files.Files[s.CustomZizedarFile].size()) != running - 1)
        std::abort();
    // An addition's change leaves the Greek file as it was.
    if (choice >= 4)
        return 0;
    for (const std::string &line : lines(files.Files[s.CustomGreekIndexFile])) {
        const auto parsed = pelmaro::parseUserGreekLine(line);
        if (!parsed || (parsed->OwnId == 20 && (choice == 2 || choice == 3)))
            std::abort();
    }
    return 0;
}
