/*
 * Writes each engine value as one braced group, so that a failed comparison shows its contents on
 * a single line. Text passes through the Windows-1253 conversion first, while numbers and file
 * names are streamed unchanged. The functions are inline because several test sources may include
 * them.
 */
#pragma once

#include <EntryDisplay.h>
#include <HeadwordList.h>
#include <History.h>
#include <ListModes.h>

#include <Encoding.h>

#include <ostream>

// The engine's values as GoogleTest shows them in a failure (it finds PrintTo beside the type);
// Windows-1253 text is shown as UTF-8.
namespace pelmaro {

inline void PrintTo(const ListRow &row, std::ostream *out)
{
    *out << "{\"" << pelrida::Cp1253ToUtf8(row.Text) << "\", " << row.EntryNo << '}';
}

inline void PrintTo(const HistoryItem &item, std::ostream *out)
{
    *out << "{\"" << pelrida::Cp1253ToUtf8(item.Caption) << "\", " << item.EntryNo << '}';
}

inline void PrintTo(const CriteriaFill &fill, std::ostream *out)
{
    *out << '{' << fill.Mode << ", ";
    // An unset value has to be ruled out before the dereferences below; whatever is neither Start
    // nor Contain falls to the last branch.
    if (!fill.FieldText)
        *out << "field emptied";
    else if (*fill.FieldText == Criterion::Start)
        *out << "field shows the start";
    else if (*fill.FieldText == Criterion::Contain)
        *out << "field shows the contained text";
    else
        *out << "field shows the end";
    *out << '}';
}

inline void PrintTo(const DescriptionLocation &location, std::ostream *out)
{
    *out << '{' << location.FileName << " at " << location.Offset << ", " << location.Length;
    // An empty AddFileName leaves out the second range, AddOffset and AddLength included.
    if (!location.AddFileName.empty())
        *out << "; " << location.AddFileName << " at " << location.AddOffset << ", " << location.AddLength;
    *out << '}';
}

} // namespace pelmaro
