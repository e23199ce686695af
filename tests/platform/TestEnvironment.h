#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

// Gives each test its own home, configuration, desktop and runtime folders, pointed at through the
// environment that the platform layer reads, and restores the current directory afterwards.
class TempHomeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside this test's temporary root.
    std::string path(const std::string &relative) const { return (root_ / relative).string(); }

    std::string root() const { return root_.string(); }
    std::string home() const { return path("home"); }
    std::string config() const { return path("home/.config"); }
    std::string desktop() const { return path("desktop"); }

private:
    std::filesystem::path root_;
    std::filesystem::path savedCurrent_;
};

// Points HOME, XDG_CONFIG_HOME, XDG_DESKTOP_DIR and XDG_RUNTIME_DIR into root, creating the folders.
void pointEnvironmentAt(const std::filesystem::path &root);

// Writes bytes to a file, replacing it.
void writeBytes(const std::string &file, const std::string &bytes);

// The whole content of a file; empty when it cannot be read.
std::string readBytes(const std::string &file);

// Runs body with an ordinary user's permissions and returns what it returns. Not as the superuser
// (whom no permission bit stops), body runs in this process; as the superuser, in a child process
// that hands root and everything in it to the user "nobody" and takes that user's ids first, so
// read-only folders and unreadable files bind it as they bind the user.
std::string runAsOrdinaryUser(const std::filesystem::path &root, const std::function<std::string()> &body);
