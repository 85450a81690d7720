#pragma once
#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"

namespace testing_support {

// A shared list of lifecycle and phase calls, for order assertions.
struct Trace {
  Trace() = default;
  Trace(const Trace&) = delete;
  std::vector<std::string> calls;
  void Add(std::string s) { calls.push_back(std::move(s)); }
  std::string Joined() const {
    std::string out;
    for (auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
  void Clear() { calls.clear(); }
  ~Trace() {
    if (sink == this) sink = nullptr;
  }
  // Where recorders without their own trace (copies made by Instantiate) write.
  static inline Trace* sink = nullptr;
};

// Records every lifecycle hook as "<tag>.<Hook>".
class Recorder : public eng::ComponentOf<Recorder> {
 public:
  Recorder() = default;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  Trace* trace = nullptr;
  std::string tag;
  void OnCreate() override { Add("Create"); }
  void OnEnable() override { Add("Enable"); }
  void OnStart() override { Add("Start"); }
  void OnDisable() override { Add("Disable"); }
  void OnDestroy() override { Add("Destroy"); }
  static void Describe(eng::TypeBuilder<Recorder>& t) {
    t.Name("Recorder").Base<eng::Component>();
    t.Field("tag", &Recorder::tag);
  }

 private:
  void Add(const char* hook) {
    if (Trace* out = trace ? trace : Trace::sink) out->Add(tag + "." + hook);
  }
};

// Records the per-phase hooks too.
class PhaseRecorder : public eng::ComponentOf<PhaseRecorder> {
 public:
  Trace* trace = nullptr;
  std::string tag;
  void OnFixedStep() override { trace->Add(tag + ".Fixed"); }
  void OnFrame() override { trace->Add(tag + ".Frame"); }
  void OnLateFrame() override { trace->Add(tag + ".Late"); }
  static void Describe(eng::TypeBuilder<PhaseRecorder>& t) { t.Name("PhaseRecorder").Base<eng::Component>(); }
};

}  // namespace testing_support
