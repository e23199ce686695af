/*
 * Creates both rich-edit controls as children of the form, so they are deleted with it.
 */
#include "DummyfrmU.h"

#include "RichEditControl.h"

namespace pelrida {

TDummyFrm::TDummyFrm(QWidget *parent)
    : QWidget(parent), PrintText(new RichEditControl(this)), RTF1(new RichEditControl(this))
{
    setObjectName("DummyFrm");
    PrintText->setObjectName("PrintText");
    RTF1->setObjectName("RTF1");
}

} // namespace pelrida
