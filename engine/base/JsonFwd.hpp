#pragma once
#include <nlohmann/json_fwd.hpp>

namespace eng {

// The JSON document type of content and settings, declared only: interfaces pass it by reference,
// and the files that read or build one include engine/base/Json.hpp.
using Json = nlohmann::ordered_json;

}  // namespace eng
