// json_nesting.h: a bounded, non-recursive look at how deeply a JSON text nests, before a parser recurses.
#pragma once

#include <string_view>

namespace json_member {

// Nesting deeper than this is refused in every file the game keeps beside the saved game; the deepest
// of them nests four levels.
inline constexpr int kMaxDataFileNesting = 32;

// True when no point of `text` lies inside more than `maxLevels` arrays and objects. Brackets inside
// strings do not count; the text need not be valid JSON (the parser that follows judges that). Runs in
// one pass with constant memory, so it is safe on any text, however hostile.
bool JsonNestingWithin(std::string_view text, int maxLevels);

}  // namespace json_member
