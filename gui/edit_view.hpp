// What the editing widgets share to measure and draw their text: character widths without
// copying the text, the boundary nearest a pixel, and the default selection colour.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gui/edit_input.hpp"  // ReadSharedEditingKeys, declared here before
#include "gui/widget.hpp"

namespace bevel {

// The default theme's selection (ROLE_SELECTION): white text on this blue reads on the fields'
// 64 and 128 greys alike.
constexpr int kSelectionRed = 0, kSelectionGreen = 90, kSelectionBlue = 200;

// Width in pixels of the character starting at text[at] in gui_font at the current scale.
int CharWidth(std::string_view text, size_t at);
// Width of text[start, end).
int SpanWidth(std::string_view text, size_t start, size_t end);
// The character boundary in text[start, end) nearest to `px` pixels from the span's start.
size_t NearestBoundary(std::string_view text, size_t start, size_t end, int px);

// The start of the character of text[start, end) under `px`; `end` past its last.
size_t CharacterAt(std::string_view text, size_t start, size_t end, int px);

// Draws text[start, end) at (x, y) in the theme's text colour through `scratch` (reused, so no
// allocation once it is large enough).
void DrawSpan(std::string& scratch, std::string_view text, size_t start, size_t end, int x, int y);

}  // namespace bevel
