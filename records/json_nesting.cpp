// json_nesting.cpp: one pass over a JSON text counting open arrays and objects outside strings.
#include "records/json_nesting.h"

namespace json_member {

bool JsonNestingWithin(std::string_view text, int maxLevels)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxLevels) return false;
                break;
            case ']':
            case '}':
                // A stray closer is the parser's to refuse; it must not buy room for deeper nesting.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace json_member
