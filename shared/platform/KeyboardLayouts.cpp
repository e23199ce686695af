/*
 * Turns layout codes into Windows layout names, and locale identifiers into English language
 * names, by searching two constant tables. The two lookups fit together: a layout name is the
 * locale in hexadecimal, so "gr" gives "00000408", and that number read back gives "Greek". The
 * default list of in-process layout codes comes from the environment instead.
 */
#include "KeyboardLayouts.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace pelrida::platform {

namespace {

// Layout codes with the locale whose Windows layout carries the same letters.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 45> LayoutLocales = {{
    {"us", 0x0409}, {"gb", 0x0809},    {"ie", 0x1809}, {"au", 0x0C09}, {"gr", 0x0408}, {"fr", 0x040C},
    {"be", 0x080C}, {"ca", 0x0C0C},    {"ch", 0x0807}, {"de", 0x0407}, {"at", 0x0C07}, {"it", 0x0410},
    {"es", 0x040A}, {"latam", 0x080A}, {"pt", 0x0816}, {"br", 0x0416}, {"nl", 0x0413}, {"dk", 0x0406},
    {"se", 0x041D}, {"no", 0x0414},    {"fi", 0x040B}, {"is", 0x040F}, {"ru", 0x0419}, {"ua", 0x0422},
    {"by", 0x0423}, {"bg", 0x0402},    {"cz", 0x0405}, {"sk", 0x041B}, {"pl", 0x0415}, {"hu", 0x040E},
    {"ro", 0x0418}, {"hr", 0x041A},    {"rs", 0x0C1A}, {"si", 0x0424}, {"mk", 0x042F}, {"al", 0x041C},
    {"ee", 0x0425}, {"lv", 0x0426},    {"lt", 0x0427}, {"tr", 0x041F}, {"il", 0x040D}, {"ara", 0x0401},
    {"jp", 0x0411}, {"kr", 0x0412},    {"cn", 0x0804},
}};

// Primary language identifiers (the low ten bits of a locale) with their English names.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 35> LanguageNames = {{
    {0x01, "Arabic"},     {0x02, "Bulgarian"},  {0x04, "Chinese"},    {0x05, "Czech"},
    {0x06, "Danish"},     {0x07, "German"},     {0x08, "Greek"},      {0x09, "English"},
    {0x0A, "Spanish"},    {0x0B, "Finnish"},    {0x0C, "French"},     {0x0D, "Hebrew"},
    {0x0E, "Hungarian"},  {0x0F, "Icelandic"},  {0x10, "Italian"},    {0x11, "Japanese"},
    {0x12, "Korean"},     {0x13, "Dutch"},      {0x14, "Norwegian"},  {0x15, "Polish"},
    {0x16, "Portuguese"}, {0x18, "Romanian"},   {0x19, "Russian"},    {0x1A, "Croatian"},
    {0x1B, "Slovak"},     {0x1C, "Albanian"},   {0x1D, "Swedish"},    {0x1F, "Turkish"},
    {0x22, "Ukrainian"},  {0x23, "Belarusian"}, {0x24, "Slovenian"},  {0x25, "Estonian"},
    {0x26, "Latvian"},    {0x27, "Lithuanian"}, {0x2F, "Macedonian"},
}};

} // namespace

std::string windowsLayoutName(const std::string &layoutCode)
{
    // Without a parenthesis find() gives npos and substr() takes the whole code; "us(intl)" is cut
    // to "us".
    const std::string_view code = std::string_view(layoutCode).substr(0, layoutCode.find('('));
    std::uint32_t locale = 0;
    // An unknown code leaves locale at 0. The search runs to the end of the table, so if a code
    // were listed twice the later entry would win.
    for (const auto &[name, id] : LayoutLocales) {
        if (name == code)
            locale = id;
    }
    // Eight digits and the terminating null; a 32-bit number never needs more.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(locale));
    return text;
}

std::string localeEnglishLanguage(std::uint32_t localeId)
{
    // The high bits hold a sort order, which layout names never carry; such a locale is not looked up.
    if ((localeId >> 16) != 0)
        return {};
    // The mask drops the country part: 0x0809 and 0x0C09 both leave 0x09, "English". Locale 0,
    // which stands for an unknown layout code, matches no entry and gives an empty name, which the
    // layout scan accepts as Latin.
    for (const auto &[language, text] : LanguageNames) {
        if (language == (localeId & 0x3FF))
            return std::string(text);
    }
    return {};
}

std::string inProcessLayoutCodes()
{
    const char *value = std::getenv(KeyboardLayoutsVariable);
    // A value of commas and blanks alone is not empty here; it is passed on and makes an empty
    // layout list.
    return (value == nullptr || value[0] == '\0') ? std::string("us,gr") : std::string(value);
}

} // namespace pelrida::platform
