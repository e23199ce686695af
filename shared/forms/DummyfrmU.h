#pragma once

#include <QWidget>

namespace pelrida {

class RichEditControl;

// The library's hidden form: two rich-edit controls into which RTF is loaded to get its plain text
// (`RTF1` for the data build, `PrintText` for the description search) or to print it
// (`PrintText`). The dictionary creates one at start-up and never shows it.
class TDummyFrm : public QWidget
{
public:
    explicit TDummyFrm(QWidget *parent = nullptr);

    RichEditControl *PrintText;
    RichEditControl *RTF1;
};

} // namespace pelrida
