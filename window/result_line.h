#pragma once
// The result line that GO writes, and reading a field back out of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintlore {

// GO's line: the name unchanged, " ", `number` in decimal, " (", "$", `number` in eight upper-case
// hex digits, ")". Example: "Red 255 ($000000FF)".
std::u16string FormatResultLine(std::u16string_view name, std::uint32_t number);

// The hex entry's preparation of the line: its first "(" is deleted, then the first ")" of what
// remains. Either may sit in the name rather than around the hex.
std::u16string DeleteFirstParentheses(std::u16string_view line);

// Field 0 (the name), 1 (the decimal number) or 2 ("$" and eight hex digits) of a result line.
// GO always ends the line with "<number> ($XXXXXXXX)", and only the name in front of it can hold
// blanks and parentheses, so the fields are taken from the end: the hex is the last blank-separated
// field, the number the one before it, the name everything in front of that number and its blank.
// The hex entry hands over the line with its first "(" and first ")" deleted, which may take them
// from the name instead, so the last field is accepted with or without either parenthesis.
// Any other line (a bare name, nothing GO wrote) gives nullopt, as does an index outside 0 to 2.
std::optional<std::u16string_view> ResultLineField(std::u16string_view line, int fieldIndex);

} // namespace tintlore
