/*
 * Puts each dictionary entry's description back together as a full RTF document and passes it to
 * the caller's plain-text function. Text that comes back still beginning as RTF source marks a
 * problem. A problem is counted and the check goes on, so one run covers the whole index.
 */
#include "DescriptionCheck.h"

#include "DictionaryLoader.h"

#include <ComparisonKeys.h>
#include <DataFiles.h>

namespace pelmaro {

int CheckAllDescriptions(const DictionaryIndex &index, const pelrida::PelridaState &state,
                         const pelrida::PlainTextFunction &plainText,
                         const pelrida::MessageFunction &showMessage)
{
    const std::string zizedarFile = dataFilePath(state, pelrida::ZizedarFileName);
    int problems = 0;
    for (std::size_t i = 1; i < index.EnglishIndex.size() && index.EnglishIndex[i].Id != 0; ++i) {
        const TEnglishIndexEntry &entry = index.EnglishIndex[i];
        if (entry.Kind != 'L' && entry.Kind != 'A')
            continue;
        const auto body = pelrida::ReadZizedarBody(zizedarFile, entry.DescrOffset, entry.DescrLength);
        // An unreadable body is already a problem, so plainText is not called for it.
        bool problem = !body;
        if (body) {
            std::string document = state.RtfHeader;
            document += "\r\n";
            document += pelrida::trimLeadingBlanks(*body);
            document += " \\par \\par}";
            problem = plainText(document).substr(0, 5) == "{\\rtf";
        }
        if (problem) {
            ++problems;
            if (showMessage)
                showMessage("Problem with k=" + std::to_string(i));
        }
    }
    return problems;
}

} // namespace pelmaro
