/*
 * Sets or clears a pair's bit in both layers' rows, so Interacts gives the same answer whichever
 * layer comes first.
 */
#include "engine/physics/LayerMatrix.hpp"

namespace eng {

void LayerMatrix::SetInteracts(int a, int b, bool interacts) {
  unsigned ia = Index(a), ib = Index(b);
  if (interacts) {
    rows_[ia] |= 1u << ib;
    rows_[ib] |= 1u << ia;
  } else {
    rows_[ia] &= ~(1u << ib);
    rows_[ib] &= ~(1u << ia);
  }
}

}  // namespace eng
