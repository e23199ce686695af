#pragma once

#include <functional>
#include <string>
#include <string_view>

// Our stand-in for the command interpreter that runs the uninstall batch file: it knows exactly the
// commands such a file holds, each with one quoted path taken literally (no wildcards, no
// variables). Like the Windows interpreter it goes on after a line that fails.
namespace pelrida::setup {

struct BatchRun
{
    int done = 0;    // lines that did what they say
    int failed = 0;  // lines whose command failed (a missing folder, a folder not empty, ...)
    int refused = 0; // lines that are no command we know, which run nothing
};

// Runs the lines of a batch file's text in order; empty lines are skipped. report is told of each
// line that failed or was refused, with a reason in English.
BatchRun RunBatch(std::string_view text, const std::function<void(const std::string &)> &report = {});

// Removes the folder path and everything in it without following symbolic links: a link inside is
// removed as a link, a link named by path itself too, and nothing on another file system is
// entered. False when something is left or path is no folder.
bool RemoveTree(const std::string &path);

} // namespace pelrida::setup
