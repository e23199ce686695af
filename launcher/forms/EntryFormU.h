#pragma once

#include <PelridaState.h>

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace pelrida {
class ClickableLabel;
class RichEditControl;
namespace setup {
class RemovalActions;
}
} // namespace pelrida

// The catalogue window of the publisher: a column of nine title items and, beside it, the
// description and the picture of the selected title; the removal of a hard-disk installation of
// the dictionary when the launcher was started from one.
class TEntryForm : public QWidget
{
public:
    // arguments: the process's arguments, the program's name first.
    TEntryForm(pelrida::PelridaState &state, std::vector<std::string> arguments, QWidget *parent = nullptr);
    ~TEntryForm() override;

    // What the close command does to end the program; the application's quit unless a test says.
    std::function<void()> Terminate;

    void FormShow();
    void MorvanysShow();
    void MorvMenu(pelrida::ClickableLabel *Sender);
    void EntryClose_ButtonClick();
    // The removal of a hard-disk installation (EntryFormUninstall.cpp); its steps act on the
    // machine unless a test puts its own here.
    std::shared_ptr<pelrida::setup::RemovalActions> Removal;
    void InstallImageClick();
    void UninstallLabelClick();
    void InstallLabelClick();

    // The number of the selected title, 0 when none is.
    int CurrentMenu() const { return CurrentMenu_; }

    pelrida::ClickableLabel *MenuImage(int n) const { return MenuImages[n]; }

    // Controls, named as in the design.
    QLabel *EntryImage = nullptr;
    QLabel *MorvImage1 = nullptr;
    QLabel *EntryLineImage = nullptr;
    QLabel *MorvTitle = nullptr;
    std::array<pelrida::ClickableLabel *, 10> MenuImages{}; // [1..9]
    pelrida::RichEditControl *PresRTF = nullptr;
    QLabel *PresImage = nullptr;
    pelrida::ClickableLabel *InstallImage = nullptr;
    pelrida::ClickableLabel *UninstallLabel = nullptr;
    pelrida::ClickableLabel *InstallLabel = nullptr;
    pelrida::ClickableLabel *ZizedarLabel = nullptr;
    QPushButton *EntryClose_Button = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateDesign();

    pelrida::PelridaState &State_;
    std::vector<std::string> Arguments_;
    bool Shown_ = false;
    int CurrentMenu_ = 0;

    // The catalogue, loaded when the window is first shown; [1..9].
    std::array<QPixmap, 10> MenuPics;
    std::array<QPixmap, 10> MenuChosenPics;
    std::array<std::vector<std::string>, 10> PresTexts;
    std::array<QPixmap, 10> PresPics;
};
