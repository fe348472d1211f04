// What the font tool's BMF1 code shares between its parts: message and word helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bevel::bmf {

// Sets *error to `text` when error is given.
void SetError(std::string* error, std::string text);
bool IsSpace(char c);
std::string_view TrimRight(std::string_view s);
std::string_view TrimLeft(std::string_view s);
// Splits the next space-separated word off the front of `s`.
std::string_view NextWord(std::string_view& s);
bool ParseInt(std::string_view word, int& value);
// A byte as it should appear in a message: itself when printable, \xNN otherwise.
std::string Printable(char c);
// At most `limit` bytes of a line, for quoting in a message.
std::string Excerpt(std::string_view s, std::size_t limit = 40);

}  // namespace bevel::bmf
