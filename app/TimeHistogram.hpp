#pragma once
#include <array>
#include <cstdint>

namespace quarn {

// Durations in milliseconds counted into fixed logarithmic bins (2 % wide, from 0.1 µs to beyond a
// minute), so a measured run's memory never grows with its length. Quantiles are good to the width of a
// bin; the maximum is exact.
class TimeHistogram {
 public:
  static constexpr int Bins = 1100;
  static constexpr double LowestMs = 1e-4;
  static constexpr double BinRatio = 1.02;

  void Add(double ms);
  uint64_t Count() const { return count_; }
  // The nearest-rank quantile (percent 0..100): the middle of the bin holding that rank, kept within
  // the smallest and largest value seen; 0 when nothing was added.
  double Quantile(double percent) const;
  double Max() const { return max_; }

 private:
  static int BinOf(double ms);

  std::array<uint32_t, Bins> counts_{};
  uint64_t count_ = 0;
  double min_ = 0;
  double max_ = 0;
};

}  // namespace quarn
