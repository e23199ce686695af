// The search language: found from the entry field's first character, shown on the language
// button, followed by the keyboard layout.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include <HandlerFailure.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TMainLex::FindKeyboardLayouts()
{
    pelrida::RunHandler([&] {
        if (!KeyboardLayouts_)
            KeyboardLayouts_ = pelrida::platform::createKeyboardLayouts();
        Layouts_ = pelrida::platform::FindKeyboardLayouts(*KeyboardLayouts_);
        // The keyboard layout is the display's, not the program's: the dictionary's layout holds
        // while one of its windows is active, and the user's comes back when none is.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &TMainLex::FollowApplicationState);
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            FollowApplicationState(Qt::ApplicationActive);
    });
}

void TMainLex::ActivateSearchLayout()
{
    pelrida::RunHandler([&] {
        OwnLayout_ = GreekMode_ ? Layouts_.GreekLayout : Layouts_.LatinLayout;
        if (KeyboardLayouts_ && OwnLayoutApplied_)
            KeyboardLayouts_->activate(OwnLayout_);
    });
}

void TMainLex::FollowApplicationState(Qt::ApplicationState state)
{
    pelrida::RunHandler([&] {
        if (!KeyboardLayouts_)
            return;
        if (state == Qt::ApplicationActive && !OwnLayoutApplied_) {
            UserLayout_ = KeyboardLayouts_->activeLayout();
            OwnLayoutApplied_ = true;
            if (OwnLayout_ != 0)
                KeyboardLayouts_->activate(OwnLayout_);
        } else if (state != Qt::ApplicationActive && OwnLayoutApplied_) {
            ReleaseSearchLayout();
        }
    });
}

void TMainLex::ReleaseSearchLayout()
{
    pelrida::RunHandler([&] {
        if (!KeyboardLayouts_ || !OwnLayoutApplied_)
            return;
        OwnLayoutApplied_ = false;
        // A layout the user chose by hand in the dictionary stays the dictionary's until the next
        // lookup, as it would for a program's own input language.
        if (const auto active = KeyboardLayouts_->activeLayout(); active != 0)
            OwnLayout_ = active;
        if (UserLayout_ != 0)
            KeyboardLayouts_->activate(UserLayout_);
    });
}

void TMainLex::DetectSearchLanguage()
{
    const QString text = Entry_Text->text();
    if (text.isEmpty())
        return;
    const std::string first = pelmaro::forms::ToCp1253(text.left(1));
    SetSearchLanguage(!first.empty() && pelmaro::IsGreekInitial(first.front()));
}

void TMainLex::SetSearchLanguage(bool Greek)
{
    pelrida::RunHandler([&] {
        if (!Greek && GreekMode_) {
            GreekMode_ = false;
            Lang_Button->setIcon(QIcon(EnImage->pixmap()));
        } else if (Greek && !GreekMode_) {
            GreekMode_ = true;
            Lang_Button->setIcon(QIcon(GrImage->pixmap()));
        }
        ActivateSearchLayout();
    });
}

void TMainLex::Lang_ButtonClick()
{
    pelrida::RunHandler([&] {
        SetSearchLanguage(!GreekMode_);
        Entry_Text->setFocus(Qt::OtherFocusReason);
        Entry_Text->clear();
    });
}
