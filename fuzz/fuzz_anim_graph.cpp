// Controller files are content from disk: the graph reader must survive any JSON and any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimGraph.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::optional<eng::Json> j = fuzz::JsonInput(data, size);
  if (!j) return 0;
  auto graph = eng::AnimGraph::FromJson(*j, "fuzz.json");
  (void)graph;
  return 0;
}
