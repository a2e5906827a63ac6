// json_member.h: the one way the record files read their JSON: the object of a file's text, and its members.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace json_member {

using Json = nlohmann::ordered_json;

// The object a record file's text holds; none when the text is not exactly one JSON object.
std::optional<Json> ParseObject(const std::string& text);

// One value into `out`; false, with `out` untouched, when the value is of another type. An int must be an
// integer within 32 bits (1.0 is not one), a double any finite number, a list a JSON array whose every
// element reads.
bool ReadValue(const Json& value, int& out);
bool ReadValue(const Json& value, bool& out);
bool ReadValue(const Json& value, double& out);
bool ReadValue(const Json& value, std::string& out);

template <typename T>
bool ReadValue(const Json& value, std::vector<T>& out)
{
    if (!value.is_array()) return false;
    std::vector<T> values;
    values.reserve(value.size());
    for (const Json& element : value) {
        T read{};
        if (!ReadValue(element, read)) return false;
        values.push_back(std::move(read));
    }
    out = std::move(values);
    return true;
}

// The member `name` of `object` into `out`. A missing member is no fault: `out` keeps what it holds, so
// files written before a member existed still read. A member of the wrong type is refused.
template <typename T>
bool Read(const Json& object, const char* name, T& out)
{
    const auto it = object.find(name);
    return it == object.end() || ReadValue(*it, out);
}

}  // namespace json_member
