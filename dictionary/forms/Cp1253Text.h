#pragma once

#include <QString>

#include <string>
#include <string_view>

// Dictionary text crosses the widget boundary here: Windows-1253 bytes to QString and back. A
// character that Windows-1253 cannot hold becomes "?".
namespace pelmaro::forms {

QString FromCp1253(std::string_view bytes);
std::string ToCp1253(const QString &text);

} // namespace pelmaro::forms
