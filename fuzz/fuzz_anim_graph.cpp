// Controller files are content from disk: the graph reader must survive any JSON and any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimGraph.hpp"
#include "engine/base/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    eng::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  auto j = eng::Json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (j.is_discarded()) return 0;
  auto graph = eng::AnimGraph::FromJson(j, "fuzz.json");
  (void)graph;
  return 0;
}
