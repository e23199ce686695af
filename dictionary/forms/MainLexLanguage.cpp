// The search language: found from the entry field's first character, shown on the language
// button, followed by the keyboard layout.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include <HandlerFailure.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TMainLex::FindKeyboardLayouts()
{
    try {
        if (!KeyboardLayouts_)
            KeyboardLayouts_ = pelrida::platform::createKeyboardLayouts();
        Layouts_ = pelrida::platform::FindKeyboardLayouts(*KeyboardLayouts_);
    } catch (...) {
        pelrida::IgnoreHandlerFailure();
    }
}

void TMainLex::ActivateSearchLayout()
{
    try {
        if (KeyboardLayouts_)
            KeyboardLayouts_->activate(GreekMode_ ? Layouts_.GreekLayout : Layouts_.LatinLayout);
    } catch (...) {
        pelrida::IgnoreHandlerFailure();
    }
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
    try {
        if (!Greek && GreekMode_) {
            GreekMode_ = false;
            Lang_Button->setIcon(QIcon(EnImage->pixmap()));
        } else if (Greek && !GreekMode_) {
            GreekMode_ = true;
            Lang_Button->setIcon(QIcon(GrImage->pixmap()));
        }
        ActivateSearchLayout();
    } catch (...) {
        pelrida::IgnoreHandlerFailure();
    }
}

void TMainLex::Lang_ButtonClick()
{
    try {
        SetSearchLanguage(!GreekMode_);
        Entry_Text->setFocus(Qt::OtherFocusReason);
        Entry_Text->clear();
    } catch (...) {
        pelrida::IgnoreHandlerFailure();
    }
}
