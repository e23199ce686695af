#pragma once

#include "KeyboardLayouts.h"

// Which installed keyboard layout serves each search language.
namespace pelrida::platform {

struct SearchLayouts
{
    KeyboardLayoutHandle GreekLayout = 0; // the first layout of a Greek locale; 0 when none
    KeyboardLayoutHandle LatinLayout = 0; // the first other layout of an English (or unnamed) locale
};

// Activates each of the first 20 installed layouts in turn and reads its locale's English language
// name: the first "Greek" one becomes GreekLayout, the first "English" or empty one that was not
// taken as Greek becomes LatinLayout. A name that cannot be read ends the scan with what was found.
// The layout that was active before the scan is made active again, since on a display server the
// layout is the whole display's and not the program's own.
SearchLayouts FindKeyboardLayouts(KeyboardLayouts &layouts) noexcept;

} // namespace pelrida::platform
