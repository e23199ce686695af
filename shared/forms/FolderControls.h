#pragma once

#include <Drives.h>

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

namespace pelrida {

// The folder list box: the folders from the top of its drive down to its current folder, opened,
// then the folders inside that one. Opening a folder (double-click or Enter) makes it the list's
// folder and the process's current directory, as the class library's folder list does, and raises
// OnChange.
class DirectoryListBox : public QListWidget
{
public:
    explicit DirectoryListBox(QWidget *parent = nullptr);

    // The folder shown, without a trailing separator ("/" for the root).
    const std::string &Directory() const { return directory_; }
    // Moves the list (and the current directory) to folder within the drive whose path is top;
    // a folder that cannot be entered leaves everything as it was, raises nothing and gives false.
    bool SetDirectory(const std::string &top, const std::string &folder);
    // The folder of each row, in the order of the rows.
    const std::vector<std::string> &RowFolders() const { return rowFolders_; }

    std::function<void()> OnChange;

private:
    void Refill();
    void OpenRow(int row);

    std::string top_;
    std::string directory_;
    std::vector<std::string> rowFolders_;
};

// The drive combo box: the machine's drives; choosing one moves its folder list to that drive's
// current folder (the current directory when that lies on the drive, else the last folder the list
// showed there during the run, else the drive's own folder).
class DriveComboBox : public QComboBox
{
public:
    explicit DriveComboBox(QWidget *parent = nullptr);

    void SetDirList(DirectoryListBox *list) { dirList_ = list; }
    const std::vector<platform::Drive> &Drives() const { return drives_; }
    // Chooses the drive at index, as the user's choice in the list does.
    void SetDrive(int index);

private:
    std::vector<platform::Drive> drives_;
    DirectoryListBox *dirList_ = nullptr;
};

} // namespace pelrida
