#pragma once

#include "engine/object/Component.hpp"

namespace quarn {

// Switches its object off on low-performance devices, on its first frame and whenever it is enabled.
class DisableOnLowPerformance : public eng::ComponentOf<DisableOnLowPerformance> {
 public:
  void OnEnable() override;
  void OnStart() override;
  static void Describe(eng::TypeBuilder<DisableOnLowPerformance>& t);

 private:
  void Check();
};

}  // namespace quarn
