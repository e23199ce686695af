#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Keyboard layouts and locale names as the layout scan of the main window reads them: a list of
// installed layouts, the Windows name of the active one, the English language name of a locale,
// and the activation of a layout.
namespace pelrida::platform {

// A layout of the list; 0 stands for none.
using KeyboardLayoutHandle = std::uintptr_t;

class KeyboardLayouts
{
public:
    virtual ~KeyboardLayouts() = default;

    // The installed layouts in the system's order, at most maxCount (GetKeyboardLayoutList).
    virtual std::vector<KeyboardLayoutHandle> layoutList(std::size_t maxCount) = 0;

    // Makes layout the active one (ActivateKeyboardLayout). A handle that is not in the list,
    // 0 included, changes nothing and gives false.
    virtual bool activate(KeyboardLayoutHandle layout) = 0;

    // The Windows name of the active layout, eight hexadecimal digits such as "00000408"
    // (GetKeyboardLayoutName); empty when it cannot be told.
    virtual std::string activeLayoutName() = 0;

    // The active layout of the list; 0 when it cannot be told.
    virtual KeyboardLayoutHandle activeLayout() const = 0;
};

// The Windows layout name of a layout code ("us" "00000409", "gb" "00000809", "gr" "00000408",
// "fr" "0000040C", ...); a variant in parentheses is ignored. "00000000" for an unknown code.
std::string windowsLayoutName(const std::string &layoutCode);

// The English name of a locale's language, as LOCALE_SENGLANGUAGE gives it ("English", "Greek",
// "French", ...); empty for a locale this table does not know (GetLocaleInfo).
std::string localeEnglishLanguage(std::uint32_t localeId);

// Layouts kept in the process, for systems without a display server and for tests: the list is
// made from comma-separated layout codes, the first is active at the start, and every activation
// is recorded.
class InProcessKeyboardLayouts : public KeyboardLayouts
{
public:
    explicit InProcessKeyboardLayouts(const std::string &layoutCodes);

    std::vector<KeyboardLayoutHandle> layoutList(std::size_t maxCount) override;
    bool activate(KeyboardLayoutHandle layout) override;
    std::string activeLayoutName() override;

    // The active layout; 0 when the list is empty.
    KeyboardLayoutHandle activeLayout() const override;
    // The layout code of a handle of the list; empty for any other handle.
    std::string layoutCode(KeyboardLayoutHandle layout) const;
    // Every layout that activate() made active, in order.
    const std::vector<KeyboardLayoutHandle> &activations() const;

private:
    std::vector<std::string> codes_;
    KeyboardLayoutHandle active_ = 0;
    std::vector<KeyboardLayoutHandle> activations_;
};

// The environment variable that names the in-process layouts, e.g. "fr,gr,us".
inline constexpr const char *KeyboardLayoutsVariable = "PELMARO_KEYBOARD_LAYOUTS";

// The codes of the in-process layouts: $PELMARO_KEYBOARD_LAYOUTS, "us,gr" when unset or empty.
std::string inProcessLayoutCodes();

// The layouts of this system: the keyboard groups of the X display when one can be opened, else
// the in-process layouts of inProcessLayoutCodes().
std::unique_ptr<KeyboardLayouts> createKeyboardLayouts();

} // namespace pelrida::platform
