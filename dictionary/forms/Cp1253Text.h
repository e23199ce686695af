#pragma once

#include <QString>

#include <string>
#include <string_view>

// Dictionary text crosses the widget boundary here: Windows-1253 bytes to QString and back, through
// the core's converter (Encoding.h), so the forms and the engine agree on every character. Each
// character that Windows-1253 cannot hold becomes one "?".
namespace pelmaro::forms {

QString FromCp1253(std::string_view bytes);
std::string ToCp1253(const QString &text);

// A field's text without its leading blanks, the characters the core counts as blanks (codes 0 to 32).
QString WithoutLeadingBlanks(const QString &text);

} // namespace pelmaro::forms
