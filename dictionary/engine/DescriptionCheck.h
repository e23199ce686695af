#pragma once

#include "DictionaryIndex.h"

#include <DataBuild.h>
#include <PelridaState.h>

// The developer description check: every dictionary description, read and restored as the program
// shows it, must be taken as rich text.
namespace pelmaro {

// For every dictionary entry (kind 'L' or 'A') of the loaded index, in index order: the body read at
// its DescrOffset with DescrLength bytes from the description file, without leading blanks and with
// " \par \par}" appended, is loaded after state.RtfHeader (the two lines joined by CR LF); when the
// plain text begins with "{\rtf" (the document was not taken as rich text), or the body cannot be
// read, shows "Problem with k=" and the entry's position. Returns the number of problems.
int CheckAllDescriptions(const DictionaryIndex &index, const pelrida::PelridaState &state,
                         const pelrida::PlainTextFunction &plainText,
                         const pelrida::MessageFunction &showMessage);

} // namespace pelmaro
