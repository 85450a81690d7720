#pragma once
#include <nlohmann/json.hpp>

#include "engine/base/JsonFwd.hpp"
