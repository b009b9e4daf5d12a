// JsonText: the one way files of JSON are parsed (tables, prefabs, scenes,
// settings, sprites, animator controllers).
//
// Two limits hold for every value: nesting deeper than kMaxJsonDepth
// (objects and arrays alike) fails the parse, so no reader that walks the
// tree recursively can run out of stack; and a number beyond the range of a
// double ("1e999") does not fail the whole file: it becomes null, with a
// problem naming its JSON pointer, so the reader of that value drops just
// that row or value as it would any value of the wrong kind.
// Any thread; no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// Deeper values are refused. Generous for content (a prefab of 200 nested
// objects is 400 levels deep), small enough for any recursive reader.
constexpr int kMaxJsonDepth = 1000;

struct JsonText {
    nlohmann::json value;  // null when !ok
    bool ok = false;       // parsed; problems may still list values made null
    // When !ok, why, without the file: "parse error at line 3, column 2: ...",
    // "/a/0: values nested more than 256 deep".
    std::string error;
    // Values made null: "<file>: <pointer>: the number ... is out of range; the value is left out".
    std::vector<std::string> problems;
};

struct JsonTextOptions {
    bool comments = false;  // allow // and /* */ comments
    int maxDepth = kMaxJsonDepth;
};

// Parses text read from file (the name is used in the problems only).
JsonText ParseJsonText(std::string_view text, std::string_view file, const JsonTextOptions& options = {});

// RFC 6901 pointer of a member or element below base.
std::string JsonPointerMember(const std::string& base, std::string_view key);
std::string JsonPointerElement(const std::string& base, size_t index);

}  // namespace host
