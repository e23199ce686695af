#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The uninstall batch file "uninst.bat": the 14 lines that remove an installation folder's Content and
// Data folders, its program file and the folder, then the batch file itself; and the reading of such
// lines by our command interpreter. Paths are native narrow strings (UTF-8), the program's code page.
namespace pelrida {

// File name of the batch file on the desktop.
inline constexpr const char *UninstallBatchName = "uninst.bat";

// Why a folder cannot be named in the batch file; None when it can.
enum class UnsafeFolder
{
    None,
    NoTrailingSeparator, // a program folder must end with the separator, which is dropped
    NotAbsolute,         // a relative path would name a folder of the interpreter's current directory
    Unquotable,          // a double quote, a control character (line ends included) or bytes not UTF-8
    DotComponent,        // a "." or ".." component would make the path name another folder
    RootFolder,          // the root itself
    HomeFolder,          // the home folder itself
};

// Checks the program folder whose installation the batch file removes (ending with the separator)
// and the desktop folder that holds the batch file (without one). home is the user's home folder;
// the comparison with it and with the root is by text, separators repeated or trailing ignored.
UnsafeFolder CheckUninstallFolders(std::string_view ProgramDir, std::string_view DesktopDir,
                                   std::string_view home);

// The 14 lines of the batch file for the installation in ProgramDir and the batch file in
// DesktopDir, each "command "path"" ended by CR LF, with every "%" of a path doubled. Nothing when
// CheckUninstallFolders refuses the folders.
std::optional<std::string> UninstallBatchText(std::string_view ProgramDir, std::string_view DesktopDir,
                                              std::string_view home);

// The commands that the batch file holds.
enum class BatchCommand
{
    RemoveTree,   // "rmdir /s /q": a folder with everything in it
    RemoveFolder, // "rmdir": an empty folder
    EraseFile,    // "Erase" and "del": one file
    ChangeDir,    // "cd": the interpreter's current directory
    DelTree,      // "deltree /y": a folder with everything in it, or one file
};

struct BatchLine
{
    BatchCommand command;
    std::string path; // literal: "%%" read as "%", no other character special
};

// One line of a batch file, without its line end: a command word (letter case ignored, as the
// command interpreters do), one blank, the path in double quotes, nothing after. Nothing for any
// other line, and for a path holding a single "%" (a variable, which we do not expand).
std::optional<BatchLine> ParseBatchLine(std::string_view line);

// The lines of a text, split at LF with a CR before it dropped; a last line without an end counts.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace pelrida
