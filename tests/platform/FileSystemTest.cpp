/*
 * Checks the file functions of the platform layer, which accept paths whose letter case differs
 * from the names on disk. Most tests build a small tree under a temporary folder with
 * std::filesystem or raw bytes, call one function with a differently cased path, and then look at
 * the disk directly, so that the function under test does not vouch for itself. Path resolution
 * comes first because the later tests of copying, attributes, folders, deleting and renaming lean
 * on it. The remaining checks cover refusals: a call that returns false must leave existing files
 * as they were.
 */
#include "FileSystem.h"

#include "TestEnvironment.h"

#include <ostream>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace pelrida::platform;

namespace {

struct JoinCase
{
    const char *dir;
    const char *name;
    const char *joined;
};

// GoogleTest calls PrintTo to describe a parameter, so a failure shows both parts that were
// joined.
void PrintTo(const JoinCase &row, std::ostream *out)
{
    *out << row.dir << " + " << row.name;
}

class JoinPathTest : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinPathTest, JoinsWithExactlyOneSeparator)
{
    EXPECT_EQ(joinPath(GetParam().dir, GetParam().name), GetParam().joined);
}

// A separator is added only where one is missing: "/" with Pelmaro.ini stays /Pelmaro.ini. An
// empty folder adds none, as that would turn the relative name Pelmaro into an absolute path.
INSTANTIATE_TEST_SUITE_P(Paths, JoinPathTest,
                         ::testing::Values(JoinCase{"/home/u/Pelmaro", "Data", "/home/u/Pelmaro/Data"},
                                           JoinCase{"/home/u/Pelmaro/", "Data", "/home/u/Pelmaro/Data"},
                                           JoinCase{"/", "Pelmaro.ini", "/Pelmaro.ini"},
                                           JoinCase{"", "Pelmaro", "Pelmaro"}));

// The mask keeps the nine permission bits and drops the file type. stat follows links, so for a
// link this is the mode of its target. The struct starts zeroed, so a failed stat reports a
// failure and gives 0.
mode_t modeOf(const std::string &file)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 0777;
}

class FileSystemTest : public TempHomeTest
{
};

TEST_F(FileSystemTest, ResolvesLowerCaseNamesAgainstExistingCapitals)
{
    fs::create_directories(path("medium/Data"));
    writeBytes(path("medium/Data/PelmaroI.tbo"), "x");

    // Each component is matched for itself and comes back as stored on disk: data becomes Data,
    // and pelmaroi.tbo becomes PelmaroI.tbo.
    EXPECT_EQ(resolvePath(path("medium/data/pelmaroi.tbo")), path("medium/Data/PelmaroI.tbo"));
    EXPECT_TRUE(fileExists(path("medium/data/PelmaroI.tbo")));
    EXPECT_TRUE(directoryExists(path("MEDIUM/data")));
    // The name resolves in both of these checks, yet the answer is false because the entry is of
    // the other kind.
    EXPECT_FALSE(fileExists(path("medium/data")));
    EXPECT_FALSE(directoryExists(path("medium/data/PelmaroI.tbo")));
}

TEST_F(FileSystemTest, ResolvesRelativePathsAndGreekNamesIgnoringCase)
{
    fs::create_directories(path("medium/Content/Εικόνες"));
    ASSERT_TRUE(setCurrentDirectory(path("medium")));

    // A relative path stays relative after resolution. The accented capitals match their small
    // letters, so the comparison must go beyond ASCII.
    EXPECT_EQ(resolvePath("content/ΕΙΚΌΝΕΣ"), "Content/Εικόνες");
    EXPECT_TRUE(directoryExists("content/εικόνες"));
}

TEST_F(FileSystemTest, KeepsTheExactNameWhenItExistsBesideAnotherCase)
{
    fs::create_directories(path("m/data"));
    fs::create_directories(path("m/Data"));

    // With both folders present, an exact match wins before any other spelling is considered.
    EXPECT_EQ(resolvePath(path("m/data")), path("m/data"));
    EXPECT_EQ(resolvePath(path("m/Data")), path("m/Data"));
}

TEST_F(FileSystemTest, ResolvesTheParentOfAMissingNameAndKeepsTheRest)
{
    fs::create_directories(path("m/Data"));

    // Resolution goes as far as names exist: data becomes Data, while new/file.tbo has no match
    // and is kept as given. This lets a caller name a file that is still to be created.
    EXPECT_EQ(resolvePath(path("m/data/new/file.tbo")), path("m/Data/new/file.tbo"));
    EXPECT_EQ(resolvePath(path("m/data/")), path("m/Data/"));
    EXPECT_EQ(resolvePath(""), "");
}

// Several names that differ only in case: the smallest byte-wise wins, whatever the folder's order.
// A symbolic link is followed like a folder; a file in the middle and a missing middle component
// end the resolution and leave the rest as given.
TEST_F(FileSystemTest, ResolvesAmongCandidatesThroughLinksAndStopsAtFilesAndGaps)
{
    fs::create_directories(path("m/DATA"));
    fs::create_directories(path("m/Data"));
    fs::create_directories(path("real/Εικόνες"));
    fs::create_directory_symlink(path("real"), path("m/Link"));
    writeBytes(path("m/File"), "x");
    writeBytes(path("m/Data/Λέξις"), "x");

    // No entry is called exactly data, so the two candidates are compared by bytes: in DATA the
    // second letter A is 0x41, in Data it is 0x61, and DATA wins.
    EXPECT_EQ(resolvePath(path("m/data")), path("m/DATA"));
    // The result keeps the link's name and does not switch to the folder it points to.
    EXPECT_EQ(resolvePath(path("m/link/ΕΙΚΌΝΕΣ")), path("m/Link/Εικόνες"));
    EXPECT_TRUE(directoryExists(path("m/LINK/εικόνες")));
    // File takes its stored spelling, but nothing can lie below a file, so the rest stays
    // unchanged and the path does not exist.
    EXPECT_EQ(resolvePath(path("m/file/data")), path("m/File/data"));
    EXPECT_FALSE(pathExists(path("m/file/data")));
    EXPECT_EQ(resolvePath(path("m/gap/data/x")), path("m/gap/data/x"));
    // Data exists exactly, so DATA beside it is not tried. The capital sigma at the end must match
    // the final form in the stored name.
    EXPECT_EQ(resolvePath(path("m/Data/ΛΈΞΙΣ")), path("m/Data/Λέξις")) << "final and medial sigma are one";
}

TEST_F(FileSystemTest, CopyKeepsTheReadOnlyFlagAndContent)
{
    writeBytes(path("Pelmaro"), "program");
    ::chmod(path("Pelmaro").c_str(), 0555);

    ASSERT_TRUE(copyFile(path("Pelmaro"), path("home/Pelmaro"), true));
    EXPECT_EQ(readBytes(path("home/Pelmaro")), "program");
    // The source's mode is carried over, although 0555 gives nobody permission to write; the
    // content must be complete all the same.
    EXPECT_EQ(modeOf(path("home/Pelmaro")), 0555u);
    const auto attributes = getFileAttributes(path("home/Pelmaro"));
    ASSERT_TRUE(attributes.has_value());
    EXPECT_TRUE(attributes->readOnly);
    EXPECT_FALSE(attributes->directory);
}

TEST_F(FileSystemTest, ClearingReadOnlyGivesTheOwnerWritePermission)
{
    writeBytes(path("Pelmaro"), "program");
    ::chmod(path("Pelmaro").c_str(), 0555);

    FileAttributes attributes = *getFileAttributes(path("pelmaro"));
    attributes.readOnly = false;
    ASSERT_TRUE(setFileAttributes(path("pelmaro"), attributes));
    // Clearing the flag adds write permission for the owner alone: 0555 becomes 0755, not 0777.
    // Setting it again takes that bit away.
    EXPECT_EQ(modeOf(path("Pelmaro")), 0755u);
    EXPECT_FALSE(getFileAttributes(path("Pelmaro"))->readOnly);

    attributes.readOnly = true;
    ASSERT_TRUE(setFileAttributes(path("Pelmaro"), attributes));
    EXPECT_EQ(modeOf(path("Pelmaro")), 0555u);
    EXPECT_FALSE(getFileAttributes(path("missing")).has_value());
    EXPECT_FALSE(setFileAttributes(path("missing"), attributes));
}

TEST_F(FileSystemTest, CopyFailIfExistsLeavesTheTargetAsItWas)
{
    writeBytes(path("source"), "new");
    writeBytes(path("target"), "old");

    EXPECT_FALSE(copyFile(path("source"), path("target"), true));
    EXPECT_EQ(readBytes(path("target")), "old");
    // The target's name is resolved first, so TARGET meets the existing target and no second file
    // appears beside it.
    EXPECT_FALSE(copyFile(path("source"), path("TARGET"), true)) << "the same file in another case";

    EXPECT_TRUE(copyFile(path("source"), path("target"), false));
    EXPECT_EQ(readBytes(path("target")), "new");
}

TEST_F(FileSystemTest, CopyRefusesReadOnlyTargetsMissingSourcesAndItself)
{
    writeBytes(path("source"), "content");
    writeBytes(path("locked"), "old");
    ::chmod(path("locked").c_str(), 0444);

    // Overwriting is allowed in this call, so the refusal comes from the target's read-only mode.
    EXPECT_FALSE(copyFile(path("source"), path("locked"), false));
    EXPECT_EQ(readBytes(path("locked")), "old");
    // Source resolves to the source file itself. Opening it for writing would empty it before it
    // was read, so the content is checked as well.
    EXPECT_FALSE(copyFile(path("source"), path("Source"), false));
    EXPECT_EQ(readBytes(path("source")), "content");
    EXPECT_FALSE(copyFile(path("absent"), path("copy"), false));
    EXPECT_FALSE(fs::exists(path("copy")));
    EXPECT_FALSE(copyFile(path("home"), path("copy"), false)) << "a folder is no file to copy";
}

// One combination of the copy's flag and the link's state; dangling makes the link point to a file
// that does not exist.
struct LinkedCopyCase
{
    const char *name;
    bool failIfExists;
    bool dangling;
};

void PrintTo(const LinkedCopyCase &row, std::ostream *out)
{
    *out << row.name;
}

// WithParamInterface adds only the parameter, since TempHomeTest already brings the test base
// class.
class LinkedCopyTest : public TempHomeTest, public ::testing::WithParamInterface<LinkedCopyCase>
{
};

// A link at a copy's target is never written through: with failIfExists it is an existing target
// like any other, without it the copy takes the link's place.
TEST_P(LinkedCopyTest, LinkAtTheTargetIsNotWrittenThrough)
{
    // Source and outside differ in content and in mode, so a write or a chmod that went through
    // the link would show in either.
    writeBytes(path("source"), "copied");
    ::chmod(path("source").c_str(), 0755);
    writeBytes(path("outside"), "private");
    ::chmod(path("outside").c_str(), 0600);
    fs::create_directories(path("target"));
    fs::create_symlink(GetParam().dangling ? path("missing") : path("outside"), path("target/copy"));

    const bool copied = copyFile(path("source"), path("target/copy"), GetParam().failIfExists);

    EXPECT_EQ(copied, !GetParam().failIfExists);
    // is_symlink looks at the entry itself: the link is still there after a refusal and has become
    // a regular file after a copy.
    EXPECT_EQ(fs::is_symlink(path("target/copy")), GetParam().failIfExists);
    if (!GetParam().failIfExists) {
        EXPECT_EQ(readBytes(path("target/copy")), "copied");
        EXPECT_EQ(modeOf(path("target/copy")), 0755u);
    }
    EXPECT_EQ(readBytes(path("outside")), "private");
    EXPECT_EQ(modeOf(path("outside")), 0600u);
    // Creating a file through a dangling link would make its target appear, so the target must
    // still be absent.
    EXPECT_FALSE(fs::exists(path("missing")));
    // The folder held only the link, so one entry must remain whether the copy was refused or took
    // its place.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("target")), fs::directory_iterator()), 1)
        << "no temporary is left";
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedCopyTest,
                         ::testing::Values(LinkedCopyCase{"FailIfExists", true, false},
                                           LinkedCopyCase{"FailIfExistsDangling", true, true},
                                           LinkedCopyCase{"Replace", false, false},
                                           LinkedCopyCase{"ReplaceDangling", false, true}));

TEST_F(FileSystemTest, AttributesAreNotSetThroughALink)
{
    writeBytes(path("outside"), "private");
    ::chmod(path("outside").c_str(), 0400);
    fs::create_symlink(path("outside"), path("Pelmaro"));

    // The call must fail and not act on the file behind the link, whose mode 0400 stays.
    EXPECT_FALSE(setFileAttributes(path("Pelmaro"), FileAttributes{}));
    EXPECT_EQ(modeOf(path("outside")), 0400u);
}

TEST_F(FileSystemTest, WriteFileTakesTheExactNameBesideAnotherCase)
{
    writeBytes(path("UNINST.BAT"), "someone else's");
    // Unlike copyFile, writeFile does not take a differently cased name as its target: uninst.bat
    // becomes a new file and UNINST.BAT keeps its content.
    ASSERT_TRUE(writeFile(path("uninst.bat"), "ours"));
    EXPECT_EQ(readBytes(path("uninst.bat")), "ours");
    EXPECT_EQ(readBytes(path("UNINST.BAT")), "someone else's");
}

TEST_F(FileSystemTest, WriteFileThatFailsLeavesTheOldFileAndNoTemporary)
{
    fs::create_directories(path("desk/uninst.bat")); // a folder in the file's place
    writeBytes(path("desk/other"), "old");
    EXPECT_FALSE(writeFile(path("desk/uninst.bat"), "new"));
    // A path that ends in a separator names no file, so there is nothing to write to.
    EXPECT_FALSE(writeFile(path("desk/"), "new"));
    EXPECT_TRUE(fs::is_directory(path("desk/uninst.bat")));
    // The two entries are the folder uninst.bat and the file other; a temporary left by either
    // failed write would make more.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("desk")), fs::directory_iterator()), 2);
}

TEST_F(FileSystemTest, CopyIntoAMissingFolderFails)
{
    writeBytes(path("source"), "content");
    // The copy does not create missing parent folders.
    EXPECT_FALSE(copyFile(path("source"), path("nowhere/copy"), true));
}

TEST_F(FileSystemTest, CreateDirectoryMakesOneLevelInTheResolvedParent)
{
    fs::create_directories(path("inst/Content"));

    // Only the parent is matched against the disk, so content leads into Content, while the new
    // folder gets its name as given.
    EXPECT_TRUE(createDirectory(path("inst/content/Εικόνες")));
    EXPECT_TRUE(fs::is_directory(path("inst/Content/Εικόνες")));
    EXPECT_FALSE(createDirectory(path("inst/CONTENT"))) << "it exists already";
    EXPECT_FALSE(createDirectory(path("inst/a/b"))) << "its parent is missing";
    EXPECT_FALSE(createDirectory(""));
}

TEST_F(FileSystemTest, ForceDirectoriesCreatesEveryMissingFolder)
{
    fs::create_directories(path("inst/Data"));

    EXPECT_TRUE(forceDirectories(path("a/b c/Λεξικό/Data")));
    EXPECT_TRUE(fs::is_directory(path("a/b c/Λεξικό/Data")));
    EXPECT_TRUE(forceDirectories(path("x/y/")));
    EXPECT_TRUE(fs::is_directory(path("x/y")));
    // A folder that already exists counts as success here, where createDirectory reports failure.
    // The existing Data satisfies the request for data, so no second folder is made.
    EXPECT_TRUE(forceDirectories(path("inst/data")));
    EXPECT_FALSE(fs::exists(path("inst/data"))) << "the existing Data folder is used";
    EXPECT_FALSE(forceDirectories(""));
}

TEST_F(FileSystemTest, ForceDirectoriesFailsBelowAFile)
{
    writeBytes(path("file"), "x");
    // A file in the middle of the path cannot hold folders, so the call fails.
    EXPECT_FALSE(forceDirectories(path("file/sub/Data")));
}

TEST_F(FileSystemTest, DeleteFileRemovesFilesOnly)
{
    writeBytes(path("Data.tbo"), "x");
    fs::create_directories(path("folder"));

    EXPECT_TRUE(deleteFile(path("data.TBO")));
    EXPECT_FALSE(fs::exists(path("Data.tbo")));
    EXPECT_FALSE(deleteFile(path("Data.tbo")));
    // deleteFile refuses a folder even when it is empty; removeDirectory is the call for that, and
    // it too ignores letter case.
    EXPECT_FALSE(deleteFile(path("folder")));
    EXPECT_TRUE(fs::exists(path("folder")));
    EXPECT_TRUE(removeDirectory(path("FOLDER")));
    EXPECT_FALSE(fs::exists(path("folder")));
}

TEST_F(FileSystemTest, RenameFailsOnAnExistingTargetAndReplaceTakesItsPlace)
{
    fs::create_directories(path("Data"));
    writeBytes(path("Data/tempi.tbo"), "new");
    writeBytes(path("Data/PelmaroIC.tbo"), "old");

    // POSIX rename replaces an existing target silently, so the refusal has to come from
    // renameFile itself; the old content proves that nothing was replaced.
    EXPECT_FALSE(renameFile(path("data/tempi.tbo"), path("data/PelmaroIC.tbo")));
    EXPECT_EQ(readBytes(path("Data/PelmaroIC.tbo")), "old");

    EXPECT_TRUE(replaceFile(path("data/tempi.tbo"), path("data/pelmaroic.tbo")));
    EXPECT_EQ(readBytes(path("Data/PelmaroIC.tbo")), "new");
    EXPECT_FALSE(fs::exists(path("Data/tempi.tbo")));
    // The replaced file keeps its stored spelling, PelmaroIC.tbo, although the call named it in
    // small letters.
    EXPECT_FALSE(fs::exists(path("Data/pelmaroic.tbo")));

    // The name tempi.tbo became free through the replacement, so renaming back now succeeds.
    EXPECT_TRUE(renameFile(path("data/PelmaroIC.tbo"), path("data/tempi.tbo")));
    EXPECT_EQ(readBytes(path("Data/tempi.tbo")), "new");
}

TEST_F(FileSystemTest, CurrentDirectoryFollowsSetCurrentDirectory)
{
    fs::create_directories(path("Medium"));

    ASSERT_TRUE(setCurrentDirectory(path("medium")));
    // The directory is reported in its stored spelling, not as it was typed. The two failing calls
    // that follow must leave it unchanged.
    EXPECT_EQ(currentDirectory(), path("Medium"));
    EXPECT_FALSE(setCurrentDirectory(path("absent")));
    EXPECT_FALSE(setCurrentDirectory(""));
    EXPECT_EQ(currentDirectory(), path("Medium"));
}

} // namespace
