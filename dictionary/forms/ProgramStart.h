#pragma once

// The program's start-up before its first window.
namespace pelmaro::forms {

// Makes the folder of the running program file the current directory, as a program started from
// its icon or shortcut starts in its own folder, so that its data are found wherever it was started
// from. Call once the application object exists; false when the folder cannot be made current.
bool MakeProgramFolderCurrent();

} // namespace pelmaro::forms
