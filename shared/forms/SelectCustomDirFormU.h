#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace pelrida {

struct PelridaState;
class DirectoryListBox;
class DriveComboBox;

// The folder dialog: the user names the folder of the user's entries ("NULL": none set yet;
// "INVALID": the set one is missing) or the folder to install the dictionary into ("INSTALL").
// The caller sets DirMode before showing it; on OK the chosen folder, with its Data folder made,
// is in Dir_Edit. The folder controls move the current directory; the caller restores it.
class TSelectCustomDirForm : public QDialog
{
public:
    explicit TSelectCustomDirForm(QWidget *parent = nullptr);

    // The values of DirMode, compared exactly.
    static constexpr const char *ModeInstall = "INSTALL";
    static constexpr const char *ModeNull = "NULL";
    static constexpr const char *ModeInvalid = "INVALID";

    // What each mode shows and what its OK does, in one place.
    struct ModeDesign
    {
        bool Known = false; // false: the design's caption and pictures stay, the text is empty
        QString Caption;
        bool ShowImage1 = false;
        bool ShowImage2 = false;
        QString Text;
        bool RunsInstallation = false; // OK runs Install_Files and closes by its result
    };
    static ModeDesign DesignOfMode(const QString &mode);

    QString DirMode;
    // The program's unit variables, which the installation reads and writes; set by the caller
    // of the installation mode.
    PelridaState *State = nullptr;

    void FormShow();
    void DirectoryListBox1Change();
    void BitBtn1Click();
    // Installs the dictionary into the folder of Dir_Edit; true when every step ran to its end.
    bool Install_Files();

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QTextEdit *MsgMemo = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Dir_Edit = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    DriveComboBox *DriveComboBox1 = nullptr;
    DirectoryListBox *DirectoryListBox1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the window's close count as the Cancel button.
    void reject() override;
};

} // namespace pelrida
