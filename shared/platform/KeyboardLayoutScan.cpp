#include "KeyboardLayoutScan.h"

#include <optional>

namespace pelrida::platform {

namespace {

// Most layouts the scan asks the system for.
constexpr std::size_t MaxLayouts = 20;

// A layout name read as a hexadecimal number, as the locale identifier it begins with.
std::optional<std::uint32_t> parseLayoutName(const std::string &name)
{
    if (name.empty() || name.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : name) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

SearchLayouts FindKeyboardLayouts(KeyboardLayouts &layouts) noexcept
{
    SearchLayouts found;
    KeyboardLayoutHandle before = 0;
    try {
        before = layouts.activeLayout();
        for (const KeyboardLayoutHandle layout : layouts.layoutList(MaxLayouts)) {
            layouts.activate(layout);
            const std::optional<std::uint32_t> locale = parseLayoutName(layouts.activeLayoutName());
            if (!locale)
                break;
            const std::string language = localeEnglishLanguage(*locale);
            if (language == "Greek" && found.GreekLayout == 0)
                found.GreekLayout = layout;
            else if ((language == "English" || language.empty()) && found.LatinLayout == 0)
                found.LatinLayout = layout;
        }
    } catch (...) {
        // The scan keeps what it found before the failure.
    }
    try {
        if (before != 0)
            layouts.activate(before);
    } catch (...) {
    }
    return found;
}

} // namespace pelrida::platform
