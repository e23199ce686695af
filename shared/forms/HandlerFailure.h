#pragma once

#include <source_location>
#include <utility>

namespace pelrida {

// An event handler of a window ends on any failure without a message and leaves the window as far
// as it got: a damaged record, a missing file or a failed lookup must never take the program down
// or interrupt the user with an error the user cannot act on. A catch-all calls this from inside its
// catch block; it records which handler failed and why under the logging category
// "pelrida.handlers", whose messages show only when enabled (QT_LOGGING_RULES="pelrida.handlers=true").
void IgnoreHandlerFailure(std::source_location where = std::source_location::current()) noexcept;

// Runs a handler's body under that catch-all: RunHandler([&] { ... }); the failure is recorded
// under the name of the function that calls RunHandler.
template <typename Body>
void RunHandler(Body &&body, std::source_location where = std::source_location::current()) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        IgnoreHandlerFailure(where);
    }
}

} // namespace pelrida
