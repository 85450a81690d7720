#pragma once
#include "engine/loop/EngineConfig.hpp"
#include "engine/object/Component.hpp"

namespace quarn {

// Keeps its object only on the platforms whose flag is set: on its first frame the object is switched
// off when the running platform's flag is clear (Android and Android TV read `Android`). The desktop
// build has no flag of its own and keeps everything.
class PlatformEnable : public eng::ComponentOf<PlatformEnable> {
 public:
  bool Android = true;
  bool iOS = true;
  bool Web = true;
  bool AppleTV = true;

  // Whether an object with these flags stays on `os`.
  bool Keeps(eng::TargetOs os) const;

  void OnStart() override;
  static void Describe(eng::TypeBuilder<PlatformEnable>& t);
};

}  // namespace quarn
