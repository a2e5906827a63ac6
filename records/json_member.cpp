// json_member.cpp: the value readers behind every record file.
#include "records/json_member.h"

#include "records/json_nesting.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace json_member {

// Refusals come in order of cost: the nesting scan first, then the parse, then the check that the
// top level is an object, so `[1]` yields none.
std::optional<Json> ParseObject(const std::string& text)
{
    // The parser's copies recurse once per level: a hostile file must be refused before it parses.
    if (!JsonNestingWithin(text, kMaxDataFileNesting)) return std::nullopt;
    // With exceptions off, malformed text comes back as a discarded value instead of a throw.
    Json object = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded() || !object.is_object()) return std::nullopt;
    return object;
}

bool ReadValue(const Json& value, int& out)
{
    std::int64_t wide = 0;
    // Unsigned values are tested first because is_number_integer is true for them too. Read
    // straight as int64, 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<int>::max())) return false;
        wide = std::int64_t(u);
    } else if (value.is_number_integer()) {
        wide = value.get<std::int64_t>();
    } else {
        return false;
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = int(wide);
    return true;
}

bool ReadValue(const Json& value, bool& out)
{
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, double& out)
{
    // Integers count as numbers here, so a stored 3 reads as 3.0.
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ReadValue(const Json& value, std::string& out)
{
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

}  // namespace json_member
