// The loader's reading of files: only regular files of a sane size are read, the dictionary's own
// files that are missing or damaged are reported, and index lines restore as the scrambler's inverse.

#include <DataFiles.h>
#include <DictionaryFixture.h>
#include <DictionaryLoader.h>
#include <IndexLineRestore.h>
#include <Scramblers.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>

#include <sys/stat.h>

namespace pelmaro {
namespace {

namespace fs = std::filesystem;
using fixture::cp;

class DictionaryFilesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dictionary_ = std::make_unique<fixture::TempDir>();
        fixture::buildDictionary(dictionary_->path(), {{"account", cp("λογαριασμός"), "body of account"},
                                                       {"balance", cp("ισοζύγιο"), "body of balance"},
                                                       {"capital", cp("κεφάλαιο"), "body of capital"}});
    }
    static void TearDownTestSuite() { dictionary_.reset(); }

    void SetUp() override
    {
        fs::copy(dictionary_->path() / "data", program_.path() / "data");
        state_.ProgramDir = program_.programDir();
        state_.CustomEnglishIndexFile = (user_.path() / "PelmaroIC.tbo").string();
        state_.CustomGreekIndexFile = (user_.path() / "PelmaroHIC.tbo").string();
        fixture::writeUserFile(state_.CustomEnglishIndexFile,
                               {fixture::userEnglishLine(2, 11, "bank", 1, 0)});
        fixture::writeUserFile(state_.CustomGreekIndexFile, {fixture::userGreekLine(2, 11, cp("τράπεζα"))});
    }

    int usedEnglish() const
    {
        int n = 0;
        while (index_.EnglishIndex[static_cast<std::size_t>(n + 1)].Id != 0)
            ++n;
        return n;
    }
    int usedGreek() const
    {
        int n = 0;
        while (index_.GreekIndex[static_cast<std::size_t>(n + 1)].Id != 0)
            ++n;
        return n;
    }

    static std::unique_ptr<fixture::TempDir> dictionary_;
    fixture::TempDir program_;
    fixture::TempDir user_;
    pelrida::PelridaState state_;
    DictionaryIndex index_;
};

std::unique_ptr<fixture::TempDir> DictionaryFilesTest::dictionary_;

// What stands in a data file's place.
enum class Stand
{
    Fifo,
    LinkToDevZero,
    Folder,
    SparseHugeFile,
};

struct StandCase
{
    const char *name;
    Stand stand;
};

// Tests and failures are named by the case.
void PrintTo(const StandCase &c, std::ostream *out)
{
    *out << c.name;
}

void replaceBy(const fs::path &file, Stand stand)
{
    fs::remove(file);
    switch (stand) {
    case Stand::Fifo:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
    case Stand::LinkToDevZero:
        fs::create_symlink("/dev/zero", file);
        break;
    case Stand::Folder:
        fs::create_directory(file);
        break;
    case Stand::SparseHugeFile: {
        std::ofstream(file).put('x');
        fs::resize_file(file, std::uintmax_t{4} << 30);
        break;
    }
    }
}

class DataFileStandInTest : public DictionaryFilesTest, public ::testing::WithParamInterface<StandCase>
{
};

// None of these may block, read without end or throw: each counts as a missing file.
TEST_P(DataFileStandInTest, CountsAsAMissingFile)
{
    const Stand stand = GetParam().stand;
    // A user file in its place: nothing merged from it, the rest loads.
    replaceBy(state_.CustomEnglishIndexFile, stand);
    replaceBy(state_.CustomGreekIndexFile, stand);
    LoadReport report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedEnglish(), 3);
    EXPECT_EQ(usedGreek(), 3);
    EXPECT_FALSE(report.EnglishIndexDamaged);
    EXPECT_FALSE(report.GreekIndexDamaged);

    // The Greek index: the English pass is complete, nothing Greek, and it is reported.
    replaceBy(program_.path() / "data/PelmaroHI.tbo", stand);
    report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedEnglish(), 3);
    EXPECT_EQ(usedGreek(), 0);
    EXPECT_TRUE(report.GreekIndexDamaged);

    // The English index: nothing at all.
    replaceBy(program_.path() / "data/PelmaroI.tbo", stand);
    report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedEnglish(), 0);
    EXPECT_TRUE(report.EnglishIndexDamaged);

    // The description file: no header, and no body reads.
    replaceBy(program_.path() / "data/Pelmaro.tbo", stand);
    EXPECT_FALSE(LoadRtfHeader(state_));
    EXPECT_TRUE(state_.RtfHeader.empty());
    const std::string zizedar = dataFilePath(state_, pelrida::ZizedarFileName);
    EXPECT_FALSE(pelrida::ReadZizedarBody(zizedar, 605, 10).has_value());
    EXPECT_FALSE(pelrida::readWholeFile(zizedar).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Stands, DataFileStandInTest,
    ::testing::Values(StandCase{"Fifo", Stand::Fifo}, StandCase{"LinkToDevZero", Stand::LinkToDevZero},
                      StandCase{"Folder", Stand::Folder}, StandCase{"SparseHugeFile", Stand::SparseHugeFile}),
    [](const ::testing::TestParamInfo<StandCase> &row) { return std::string(row.param.name); });

TEST_F(DictionaryFilesTest, AWholeDictionaryReportsNothing)
{
    const LoadReport report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedEnglish(), 4);
    EXPECT_EQ(usedGreek(), 4);
    EXPECT_TRUE(DamagedDictionaryFiles(state_, report, LoadRtfHeader(state_)).empty());
}

// A damaged line in a fixed index file ends the load there and is reported; one in a user file ends
// only the merging of that file, and is reported as the user file's.
TEST_F(DictionaryFilesTest, ALineThatEndsTheLoadIsReportedOnlyInTheDictionarysFiles)
{
    const fs::path english = program_.path() / "data/PelmaroI.tbo";
    std::string text = *pelrida::readWholeFile(english.string());
    fixture::writeFile(english, text.substr(0, text.size() - 40));
    LoadReport report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedEnglish(), 3); // entries 1, 2, the user entry; entry 3 cut short
    EXPECT_TRUE(report.EnglishIndexDamaged);
    EXPECT_FALSE(report.GreekIndexDamaged);
    EXPECT_EQ(DamagedDictionaryFiles(state_, report, true),
              std::vector<std::string>{dataFilePath(state_, pelrida::EnglishIndexFileName)});

    fixture::writeFile(english, text);
    const fs::path greek = program_.path() / "data/PelmaroHI.tbo";
    const std::string greekText = *pelrida::readWholeFile(greek.string());
    fixture::writeFile(greek, "\r\n" + greekText);
    report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedGreek(), 0);
    EXPECT_TRUE(report.GreekIndexDamaged);

    fixture::writeFile(greek, greekText);
    fixture::writeUserFile(state_.CustomEnglishIndexFile, {"not a line"});
    report = LoadZizedar(index_, state_);
    EXPECT_EQ(usedEnglish(), 3);
    EXPECT_EQ(usedGreek(), 4) << "the user's Greek headword stays, without its English entry";
    EXPECT_FALSE(report.EnglishIndexDamaged);
    EXPECT_FALSE(report.GreekIndexDamaged);
    EXPECT_EQ(report.CustomEnglishIndex, UserFileState::Damaged);
    EXPECT_EQ(report.CustomGreekIndex, UserFileState::Fine);
    EXPECT_TRUE(DamagedDictionaryFiles(state_, report, true).empty());
}

TEST_F(DictionaryFilesTest, EveryMissingFileIsNamedInOneMessage)
{
    fs::remove_all(program_.path() / "data");
    const LoadReport report = LoadZizedar(index_, state_);
    const auto files = DamagedDictionaryFiles(state_, report, LoadRtfHeader(state_));
    // Without an English index the Greek one is not read, so it is not judged.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0].find("PelmaroI.tbo"), std::string::npos);
    EXPECT_NE(files[1].find("Pelmaro.tbo"), std::string::npos);
    const std::string message = DamagedDictionaryMessage(files);
    EXPECT_NE(message.find("«" + files[0] + "»"), std::string::npos);
    EXPECT_NE(message.find("«" + files[1] + "»"), std::string::npos);
    EXPECT_NE(message.find("Εγκαταστήστε ξανά το λεξικό από το μέσο διανομής."), std::string::npos);
    EXPECT_EQ(DamagedDictionaryMessage({"x"}),
              "Το αρχείο του λεξικού «x» λείπει ή είναι κατεστραμμένο. Εγκαταστήστε ξανά το λεξικό από το "
              "μέσο διανομής.");
    EXPECT_TRUE(DamagedDictionaryMessage({}).empty());
}

// The restorer gives exactly what the scrambler's own inverse gives, for lines of every length
// (a NUL ends a line) and line numbers of every key.
TEST(IndexLineRestore, RestoresAsTheScramblersInverse)
{
    std::mt19937 random(1253);
    IndexLineRestorer restorer;
    std::string out;
    for (int round = 0; round < 20000; ++round) {
        const std::size_t length = round < 400 ? static_cast<std::size_t>(round) : random() % 300;
        std::string line(length, '\0');
        for (char &c : line)
            c = static_cast<char>(random() % 7 == 0 ? 0x20 : 1 + random() % 255);
        if (round % 50 == 0 && length > 0)
            line[random() % length] = '\0';
        const auto lineNo = static_cast<std::int32_t>(round % 3 == 0 ? round : static_cast<int>(random()));
        out.assign(line.size(), '?');
        const std::size_t n = restorer.Restore(lineNo, line, out.data());
        ASSERT_EQ(std::string_view(out.data(), n), pelrida::UnscrambleIndexLine(lineNo, line))
            << "round " << round << " length " << length;
    }
}

} // namespace
} // namespace pelmaro
