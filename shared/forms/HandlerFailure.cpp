/*
 * Rethrows the exception being handled to read its reason and log it, so it must run inside a
 * catch block: a bare throw elsewhere terminates the program.
 */
#include "HandlerFailure.h"

#include <QLoggingCategory>

#include <exception>

namespace pelrida {

namespace {
Q_LOGGING_CATEGORY(handlerFailures, "pelrida.handlers", QtWarningMsg)
}

void IgnoreHandlerFailure(std::source_location where) noexcept
{
    const char *reason = "unknown failure";
    try {
        throw; // the failure being handled
    } catch (const std::exception &e) {
        reason = e.what();
    } catch (...) {
    }
    qCInfo(handlerFailures, "%s ended early: %s", where.function_name(), reason);
}

} // namespace pelrida
