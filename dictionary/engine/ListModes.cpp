/*
 * Turns mode names and the filled search criteria into the kind of list fill to make, without any
 * state.
 */
#include "ListModes.h"

namespace pelmaro {

std::optional<TextMode> TextModeOf(std::string_view mode)
{
    if (mode == ModeStart)
        return TextMode::Start;
    if (mode == ModeContain)
        return TextMode::Contain;
    if (mode == ModeEnd)
        return TextMode::End;
    return std::nullopt;
}

std::optional<CriteriaFill> CriteriaListFill(bool startFilled, bool containFilled, bool endFilled)
{
    // Counting first leaves at most one flag set for the tests below, so their order does not
    // matter.
    if (int(startFilled) + int(containFilled) + int(endFilled) > 1)
        return CriteriaFill{ModeMulti, std::nullopt};
    if (startFilled)
        return CriteriaFill{ModeStart, Criterion::Start};
    if (containFilled)
        return CriteriaFill{ModeContain, Criterion::Contain};
    if (endFilled)
        return CriteriaFill{ModeEnd, Criterion::End};
    return std::nullopt;
}

} // namespace pelmaro
