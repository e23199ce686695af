#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The publisher's catalogue as the launcher reads it: up to nine titles, each with four optional
// files in the content folder, named by the title's number and relative to the current directory.
namespace morvpres {

inline constexpr int CatalogueSize = 9;

enum class CatalogueFile
{
    MenuPicture,       // content/menu<n>.bmp: the title item when not selected
    ChosenMenuPicture, // content/menu<n>c.bmp: the title item when selected
    Description,       // content/morv<n>.rtf: the title's description
    Picture,           // content/morv<n>.bmp: the title's picture
};

// The four kinds in the order in which a title's files are loaded.
inline constexpr CatalogueFile CatalogueFiles[] = {CatalogueFile::MenuPicture,
                                                   CatalogueFile::ChosenMenuPicture,
                                                   CatalogueFile::Description, CatalogueFile::Picture};

// The file's name relative to the current directory, for title n (1 to 9).
std::string CatalogueFileName(CatalogueFile kind, int n);

// The content of a file named relative to the current directory (letter case ignored where the
// exact name is missing); nothing when it is missing or cannot be read.
std::optional<std::string> ReadCatalogueFile(const std::string &name);

// The lines of a text as a string list loads them: ended by CR LF, LF or CR; a last line without
// an end is a line too; a text that ends with a line end has no empty line after it.
std::vector<std::string> TextLines(std::string_view text);

// The lines, each followed by CR LF, as a string list writes them out.
std::string JoinLines(const std::vector<std::string> &lines);

} // namespace morvpres
