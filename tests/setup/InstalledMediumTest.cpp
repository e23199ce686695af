// The assembled medium installed into a fresh home: the installation holds every file that the two
// programs open relative to their program folder, by the same name, with the same bytes.

#include "TestEnvironment.h"

#include <Catalogue.h>
#include <ContentFiles.h>
#include <Installation.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fsys = std::filesystem;
using namespace pelrida::setup;

namespace {

// The whole content of a file, read in one piece.
std::string contentOf(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(fsys::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Where the bytes of two files part, for a failure message: empty when they are the same.
std::string differenceOf(const std::string &installed, const std::string &medium)
{
    if (installed == medium)
        return {};
    const auto at = std::mismatch(installed.begin(), installed.end(), medium.begin(), medium.end()).first;
    return std::to_string(installed.size()) + " bytes installed, " + std::to_string(medium.size()) +
           " on the medium, the first difference at byte " + std::to_string(at - installed.begin());
}

class SilentUi : public InstallUi
{
public:
    void HourglassCursor() override {}
    void ArrowCursor() override {}
    void PlainMessage(const std::string &text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

class InstalledMediumTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        D_ = home() + "/Pelmaro";
        fsys::create_directories(D_ + "/Data");
        pelrida::PelridaState state;
        state.ProgramDir = std::string(PELMARO_MEDIUM_DIR) + "/";
        ASSERT_TRUE(InstallFiles(state, D_, ui_));
    }

    // The file a program opens by name in the installation, where content is spelled Content.
    std::string installed(const std::string &name) const
    {
        const std::string prefix = "content/";
        return D_ + "/" + (name.rfind(prefix, 0) == 0 ? "Content/" + name.substr(prefix.size()) : name);
    }

    std::string D_;
    SilentUi ui_;
};

TEST_F(InstalledMediumTest, HoldsEveryFileTheProgramsOpen)
{
    EXPECT_EQ(ui_.messages, std::vector<std::string>{InstallSucceededMessage});
    std::vector<std::string> opened(std::begin(pelmaro::OpenedContentFiles),
                                    std::end(pelmaro::OpenedContentFiles));
    for (int n = 1; n <= morvpres::CatalogueSize; ++n)
        for (const morvpres::CatalogueFile kind : morvpres::CatalogueFiles)
            if (fsys::exists(fsys::path(PELMARO_MEDIUM_DIR) / morvpres::CatalogueFileName(kind, n)))
                opened.push_back(morvpres::CatalogueFileName(kind, n));
    // The figures, by the names the descriptions' markers give; the medium's test ties both.
    for (const auto &entry : fsys::directory_iterator(fsys::path(PELMARO_MEDIUM_DIR) / "content"))
        if (entry.path().filename().string().rfind("Fig_", 0) == 0)
            opened.push_back("content/" + entry.path().filename().string());
    for (const char *name :
         {"Pelmaro", "data/Pelmaro.tbo", "data/PelmaroI.tbo", "data/PelmaroHI.tbo", "content/pelmaro-cmd"})
        opened.emplace_back(name);
    ASSERT_GT(opened.size(), 20u);

    for (const std::string &name : opened) {
        SCOPED_TRACE(name);
        const std::string medium = std::string(PELMARO_MEDIUM_DIR) + "/" + name;
        std::string target = installed(name);
        if (name.rfind("data/", 0) == 0)
            target = D_ + "/Data/" + name.substr(5);
        ASSERT_TRUE(fsys::exists(target));
        EXPECT_EQ(differenceOf(contentOf(target), contentOf(medium)), "");
    }
    EXPECT_EQ(::access(installed("content/MorvPres").c_str(), X_OK), 0);
    EXPECT_EQ(::access(installed("content/pelmaro-cmd").c_str(), X_OK), 0);
    EXPECT_TRUE(pelrida::platform::InstalledMarker(D_ + "/"));
}

TEST_F(InstalledMediumTest, HoldsEveryFileOfTheMediumsContentFolder)
{
    const fsys::path content = fsys::path(PELMARO_MEDIUM_DIR) / "content";
    int files = 0;
    for (const auto &entry : fsys::recursive_directory_iterator(content)) {
        const fsys::path relative = fsys::relative(entry.path(), content);
        if (relative == "fil.tbo")
            continue;
        SCOPED_TRACE(relative.string());
        EXPECT_TRUE(fsys::exists(fsys::path(D_) / "Content" / relative));
        ++files;
    }
    EXPECT_GT(files, 20);
}

} // namespace
