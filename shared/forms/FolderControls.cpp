/*
 * Shows the folders of one drive as an indented list and lets a combo box switch that list between
 * drives. Every move goes through DirectoryListBox::SetDirectory, which changes the process's
 * current directory, records the folder for its drive, refills the rows and then raises OnChange.
 * DriveComboBox reads that shared record to return to the folder last shown on a drive.
 */
#include "FolderControls.h"

#include <FileSystem.h>

#include <QStyle>

#include <map>

namespace pelrida {

namespace {

constexpr int ItemHeight = 16;
constexpr int IndentPerLevel = 2;

// The folder each drive's list showed last during this run, as the system keeps one current folder
// per drive.
std::map<std::string, std::string> &lastFolderOfDrive()
{
    static std::map<std::string, std::string> folders;
    return folders;
}

// Stops at one character so that a root of "/" survives, while "/usr/" becomes "/usr".
std::string withoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == platform::PathSeparator)
        path.pop_back();
    return path;
}

QString displayName(const std::string &folder, bool isTop)
{
    // The top row keeps its full path, because a root such as "/" has nothing after its last
    // separator to show.
    if (isTop)
        return QString::fromStdString(folder);
    const auto slash = folder.find_last_of(platform::PathSeparator);
    return QString::fromStdString(slash == std::string::npos ? folder : folder.substr(slash + 1));
}

} // namespace

DirectoryListBox::DirectoryListBox(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { OpenRow(row(item)); });
}

bool DirectoryListBox::SetDirectory(const std::string &top, const std::string &folder)
{
    // Works on a copy, since OpenRow passes a reference into rowFolders_, which Refill replaces.
    const std::string target = withoutTrailingSeparator(folder);
    // Entering the folder comes before any member is changed, so a failure leaves the list as it
    // was.
    if (target.empty() || !platform::setCurrentDirectory(target))
        return false;
    top_ = withoutTrailingSeparator(top);
    directory_ = target;
    lastFolderOfDrive()[top_] = directory_;
    Refill();
    if (OnChange)
        OnChange();
    return true;
}

void DirectoryListBox::Refill()
{
    clear();
    rowFolders_ = platform::folderChain(top_, directory_);
    const int opened = static_cast<int>(rowFolders_.size());
    for (const std::string &name : platform::listSubfolders(directory_))
        rowFolders_.push_back(platform::joinPath(directory_, name));
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 0; i < static_cast<int>(rowFolders_.size()); ++i) {
        // Opened folders step in one level each and the subfolders share the next: with three
        // opened, the indents are 0, 2 and 4 spaces, then 6 for each subfolder.
        const int level = i < opened ? i : opened;
        auto *item = new QListWidgetItem(i < opened ? openIcon : closedIcon,
                                         QString(level * IndentPerLevel, QLatin1Char(' ')) +
                                             displayName(rowFolders_[static_cast<std::size_t>(i)], i == 0),
                                         this);
        item->setSizeHint(QSize(0, ItemHeight));
    }
    setCurrentRow(opened - 1);
}

void DirectoryListBox::OpenRow(int row)
{
    if (row < 0 || row >= static_cast<int>(rowFolders_.size()))
        return;
    SetDirectory(top_, rowFolders_[static_cast<std::size_t>(row)]);
}

DriveComboBox::DriveComboBox(QWidget *parent) : QComboBox(parent), drives_(platform::listDrives())
{
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        const QStyle::StandardPixmap icon = i == 0   ? QStyle::SP_DirHomeIcon
                                            : i == 1 ? QStyle::SP_DriveHDIcon
                                                     : QStyle::SP_DriveCDIcon;
        addItem(style()->standardIcon(icon), QString::fromStdString(drives_[i].Name));
    }
    // The activated signal comes from the user's choice and not from setCurrentIndex, so SetDrive
    // does not call itself through it.
    connect(this, &QComboBox::activated, this, [this](int index) { SetDrive(index); });
}

void DriveComboBox::SetDrive(int index)
{
    if (index < 0 || index >= static_cast<int>(drives_.size()))
        return;
    setCurrentIndex(index);
    if (!dirList_)
        return;
    const std::string &top = drives_[static_cast<std::size_t>(index)].Path;
    const std::string current = platform::currentDirectory();
    std::string folder = top;
    if (platform::driveOfFolder(drives_, current) == index)
        folder = current;
    else if (const auto last = lastFolderOfDrive().find(top);
             last != lastFolderOfDrive().end() && platform::directoryExists(last->second))
        folder = last->second;
    // The chosen folder may refuse entry even though it exists; the drive's own folder is then
    // tried.
    if (!dirList_->SetDirectory(top, folder))
        dirList_->SetDirectory(top, top);
}

} // namespace pelrida
