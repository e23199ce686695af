// The installation run by the folder dialog's OK in installation mode.

#include "SelectCustomDirFormU.h"

namespace pelrida {

bool TSelectCustomDirForm::Install_Files()
{
    // The installation steps come with the install command; until then OK in installation mode
    // closes the dialog as an installation that stopped, so nothing is reported as installed.
    return false;
}

} // namespace pelrida
