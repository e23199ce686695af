#pragma once

// The files of the content folder that the dictionary opens, relative to its program folder.
namespace pelmaro {

inline constexpr const char *HelpDocument = "content/Pelmaro.htm";
inline constexpr const char *PrefaceDocument = "content/Preface.htm";
inline constexpr const char *AbbreviationsDocument = "content/PinAbbrev.htm";
inline constexpr const char *BibliographyDocument = "content/Biblio.htm";
inline constexpr const char *CopyrightText = "content/copyright.rtf";
// The catalogue program, started with the program folder as its one argument.
inline constexpr const char *LauncherProgram = "content/MorvPres";

// All of them, so that the medium can be checked against the list.
inline constexpr const char *OpenedContentFiles[] = {HelpDocument,          PrefaceDocument,
                                                     AbbreviationsDocument, BibliographyDocument,
                                                     CopyrightText,         LauncherProgram};

} // namespace pelmaro
