#pragma once

#include "HeadwordList.h"

#include <optional>
#include <string_view>

// The modes in which the main window fills the headword list, by the names it passes them on, and
// the fill that a search by criteria (starts with, contains, ends with) makes.
namespace pelmaro {

inline constexpr std::string_view ModeStart = "START";
inline constexpr std::string_view ModeContain = "CONTAIN";
inline constexpr std::string_view ModeEnd = "END";
inline constexpr std::string_view ModeSpecific = "SPECIFIC";
inline constexpr std::string_view ModeMulti = "MULTI";

// The scan of a fill from the entry field's text: "START", "CONTAIN" and "END"; nothing for the
// other modes (and for unknown names), which do not scan by the field's text.
std::optional<TextMode> TextModeOf(std::string_view mode);

enum class Criterion
{
    Start,
    Contain,
    End
};

// The list fill of a criteria search: the mode to fill in, and the criterion whose text the entry
// field shows (none: the field is emptied).
struct CriteriaFill
{
    std::string_view Mode;
    std::optional<Criterion> FieldText;

    bool operator==(const CriteriaFill &) const = default;
};

// With more than one criterion filled, the list is filled by all of them ("MULTI") with an empty
// field; with one, by that one in its own mode with its text in the field. Nothing when none is
// filled. A criterion of blanks counts as filled.
std::optional<CriteriaFill> CriteriaListFill(bool startFilled, bool containFilled, bool endFilled);

} // namespace pelmaro
