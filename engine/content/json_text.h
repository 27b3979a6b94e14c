#pragma once
// Reading content JSON within limits: a size cap, a nesting pre-scan (the parser itself
// would follow any depth), comments allowed, and parse errors as "<file>:<line>:<column>:".

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/content.h"

namespace sw::content {

using Json = nlohmann::json;

struct JsonText {
    Json value;
    std::string error;  // one line naming the file; empty when the value is good
};

JsonText parseJsonText(std::string_view text, const std::string& shownName,
                       const ContentLimits& limits);
JsonText readJsonFile(const std::filesystem::path& path, const std::string& shownName,
                      const ContentLimits& limits);

// Where a JSON value may not go deeper than maxDepth nested arrays and objects: the byte
// offset of the first bracket past the limit, or npos.
std::size_t findTooDeep(std::string_view text, int maxDepth);

}  // namespace sw::content
