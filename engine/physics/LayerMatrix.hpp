#pragma once
#include <array>
#include <cstdint>

namespace eng {

// Which pairs of the 32 layers take part in trigger contacts. Symmetric; every pair interacts until
// told otherwise.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(~0u); }

  bool Interacts(int a, int b) const { return (rows_[Index(a)] >> Index(b)) & 1u; }
  void SetInteracts(int a, int b, bool interacts);
  // Every layer interacts with every other again.
  void Reset() { rows_.fill(~0u); }

 private:
  static unsigned Index(int layer) { return static_cast<unsigned>(layer) % 32u; }
  std::array<uint32_t, 32> rows_{};
};

}  // namespace eng
