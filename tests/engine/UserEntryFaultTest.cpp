// Every kind of change, with each of its file operations failing in turn and with the process
// killed at each of them: a fresh load afterwards gives exactly the entries before or exactly the
// entries after, and the files keep their invariants.

#include "UserEntryFixture.h"

#include <FaultyFileOperations.h>
#include <UserFileCommit.h>

#include <functional>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

namespace pelmaro::testing {
namespace {

namespace fs = std::filesystem;
using fixture::cp;

// Runs changes through file operations that can be told to fail or to end the process at a
// numbered step. Setting up, restoring and checking use the system's operations, so the steps
// counted are those of the change alone.
class UserEntryFaultTest : public UserEntryTest
{
protected:
    FaultyFileOperations faulty_;
    // Switched on just around the change under test. Left on, it would let the preparation use up
    // step numbers or hit the planned failure.
    bool useFaulty_ = false;

    // Looks at the flag at each call, so a test can switch between the two kinds of operations
    // without building the fixture again.
    pelrida::platform::FileOperations &files() override
    {
        return useFaulty_ ? static_cast<pelrida::platform::FileOperations &>(faulty_)
                          : pelrida::platform::systemFileOperations();
    }

    void SetUp() override
    {
        // The base set-up has to come first, since the insertions below need its folder and loaded
        // index.
        UserEntryTest::SetUp();
        ASSERT_EQ(insert("cost price", cp("τιμή κόστους"), "first\r\nline").Error, UserChangeError::None);
        ASSERT_EQ(insert("demand curve", "", "curve").Error, UserChangeError::None);
        ASSERT_EQ(insert("market share", cp("μερίδιο αγοράς"), "").Error, UserChangeError::None);
        ASSERT_EQ(update("supply", 'L', "supply", "", "my note").Error, UserChangeError::None);
        // The copy lies beside the data folder, not inside it, so that restore can remove that
        // folder completely.
        pristine_ = user_.path() / "pristine";
        fs::copy(data(), pristine_);
    }

    // Removing the folder first also clears temporaries or a commit record left by the run before;
    // a plain copy would leave them and would fail on existing files. The load then brings index_
    // back in line with the files.
    void restore()
    {
        fs::remove_all(data());
        fs::copy(pristine_, data());
        load();
    }

    // Run is called once undisturbed and then twice for each step, once failing and once killed.
    // It must therefore depend on nothing but the restored state.
    struct Scenario
    {
        const char *Name;
        std::function<UserChangeResult()> Run;
    };

    // The updates and deletions name entries made in SetUp, with the Kind they have there. A
    // change to that set-up has to be matched here.
    std::vector<Scenario> scenarios()
    {
        return {
            {"insert with Greek and description",
             [this] { return insert("equity swap", cp("ανταλλαγή"), "swap\r\nof returns"); }},
            {"insert without Greek", [this] { return insert("wage rate", "", "rate"); }},
            {"insert without description", [this] { return insert("balance sheet", cp("ισολογισμός"), ""); }},
            {"insert after a user entry",
             [this] { return insert("cost push", cp("ώθηση κόστους"), "push"); }},
            {"change of a user entry",
             [this] { return update("cost price", 'C', "wage cost", cp("μισθολογικό κόστος"), "changed"); }},
            {"change of a user entry dropping its Greek",
             [this] { return update("market share", 'C', "market share", "", "now described"); }},
            {"change of an addition", [this] { return update("supply", 'A', "supply", "", "longer note"); }},
            {"removal of an addition", [this] { return update("supply", 'A', "supply", "", ""); }},
            {"new addition", [this] { return update("demand", 'L', "demand", "", "note on demand"); }},
            {"deletion with Greek", [this] { return remove("cost price"); }},
            {"deletion without Greek", [this] { return remove("demand curve"); }},
        };
    }

    fs::path pristine_;
};

// An undisturbed run first gives the number of steps and the expected result. Each step is then
// made to fail and, in a second round, to end the process. A change of 12 steps would give 24
// cases.
TEST_F(UserEntryFaultTest, NoFailedOrKilledStepLosesOrHalvesAChange)
{
    int cases = 0, lost = 0;
    for (const Scenario &scenario : scenarios()) {
        SCOPED_TRACE(scenario.Name);
        restore();
        const auto before = loadedUserEntries(index_, state_);
        useFaulty_ = true;
        faulty_ = FaultyFileOperations{};
        ASSERT_EQ(scenario.Run().Error, UserChangeError::None);
        useFaulty_ = false;
        const auto after = recoverAndLoad(state_, index_);
        // If both states were equal, the checks below could not tell a lost change from a saved
        // one.
        ASSERT_NE(before, after);
        const int steps = faulty_.Count;
        // Guards against a change that bypasses the counted operations, which would leave the
        // loops with little or nothing to test.
        ASSERT_GT(steps, 10);

        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE("failing step " + std::to_string(k));
            restore();
            faulty_ = FaultyFileOperations{};
            faulty_.FailAt = k;
            useFaulty_ = true;
            const UserChangeResult result = scenario.Run();
            useFaulty_ = false;
            // Steps count from 1 and the log from 0. The bound covers a run that ended with fewer
            // logged steps than k.
            const std::string failedStep =
                k <= static_cast<int>(faulty_.Log.size()) ? faulty_.Log[k - 1] : "";
            // Recovery runs with the system's operations, as a fresh start of the program would
            // after the trouble has passed.
            const auto got = recoverAndLoad(state_, index_);
            ++cases;
            const bool whole = got == before || got == after;
            if (!whole)
                ++lost;
            EXPECT_TRUE(whole) << failedStep;
            // The reported result has to match the files too: None promises the new entries and a
            // plain error the old ones. Pending promises neither, so for it the check of whole is
            // enough.
            if (result.Error == UserChangeError::None) {
                EXPECT_EQ(got, after) << "reported as saved at " << failedStep;
            } else if (result.Error != UserChangeError::Pending) {
                EXPECT_EQ(got, before) << "reported as not saved at " << failedStep;
            }
            EXPECT_EQ(problems(), std::vector<std::string>{}) << failedStep;
        }

        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE("killed at step " + std::to_string(k));
            restore();
            // The child inherits a copy of the output buffer; text still waiting in it could
            // otherwise be printed twice.
            std::cout.flush();
            // The child works on the same files but on its own copy of memory, so the parent's
            // index_ and faulty_ stay as restored while the disk shows what the child left.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                faulty_ = FaultyFileOperations{};
                faulty_.ExitAt = k;
                useFaulty_ = true;
                // Should not return, as the process ends at step k. If it does, the exit code 3
                // marks the step as not reached, and _exit keeps the child from running the rest
                // of the tests.
                scenario.Run();
                ::_exit(3);
            }
            int status = 0;
            // The files may be read only after the child has ended.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the child reached the step";
            const auto got = recoverAndLoad(state_, index_);
            ++cases;
            const bool whole = got == before || got == after;
            if (!whole)
                ++lost;
            EXPECT_TRUE(whole);
            EXPECT_EQ(problems(), std::vector<std::string>{});
        }
    }
    std::cout << "fault injection: " << cases << " cases run, entries lost: " << lost << "\n";
    RecordProperty("cases", cases);
    EXPECT_EQ(lost, 0);
}

// Checks the two sides of the commit record: without it temporaries are thrown away, with it the
// remaining renames are carried out.
TEST_F(UserEntryFaultTest, ARecordOfAStoppedCommitIsCompletedAndTemporariesAreRemoved)
{
    restore();
    // A change that wrote its temporaries but stopped before its record: discarded.
    fs::copy_file(data() / "PelmaroIC.tbo", data() / "tempi.tbo");
    // Content that is no valid description file: if recovery used it instead of dropping it, the
    // entries or the invariants would show it.
    fixture::writeFile(data() / "templex.tbo", "half");
    const auto before = recoverAndLoad(state_, index_);
    EXPECT_FALSE(fs::exists(data() / "tempi.tbo"));
    EXPECT_FALSE(fs::exists(data() / "templex.tbo"));
    EXPECT_EQ(problems(), std::vector<std::string>{});

    // One that stopped after its record, one file renamed: the other follows.
    useFaulty_ = true;
    faulty_ = FaultyFileOperations{};
    // This undisturbed run supplies both the expected entries and the log from which the step to
    // fail is found.
    ASSERT_EQ(remove("cost price").Error, UserChangeError::None);
    useFaulty_ = false;
    const auto after = recoverAndLoad(state_, index_);
    // Turns the log position, counted from 0, into a step number counted from 1 as FailAt needs
    // it. A value still 0 after the loop means that no such rename was logged.
    int renameAt = 0;
    for (int k = 0; k < static_cast<int>(faulty_.Log.size()); ++k)
        if (faulty_.Log[k].rfind("rename tempi", 0) == 0)
            renameAt = k + 1;
    ASSERT_GT(renameAt, 0);
    restore();
    faulty_ = FaultyFileOperations{};
    // The step after the rename fails, so the commit stops with its record written and part of the
    // files already replaced.
    faulty_.FailAt = renameAt + 1;
    useFaulty_ = true;
    EXPECT_EQ(remove("cost price").Error, UserChangeError::Pending);
    useFaulty_ = false;
    // The record has to survive the failure, since it is what lets the next load finish the
    // change.
    EXPECT_TRUE(fs::exists(data() / "commit.tbo"));
    // Must come before the next check, because this load completes the renames and then removes
    // the record.
    EXPECT_EQ(recoverAndLoad(state_, index_), after);
    EXPECT_FALSE(fs::exists(data() / "commit.tbo"));
    EXPECT_NE(before, after);
}

} // namespace
} // namespace pelmaro::testing
