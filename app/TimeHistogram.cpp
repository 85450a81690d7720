/*
 * Add counts a duration in a bin whose width grows with its value, and Quantile walks the bins
 * upwards until the running count reaches the wanted rank. The exact extremes kept alongside bound
 * its answer.
 */
#include "app/TimeHistogram.hpp"

#include <algorithm>
#include <cmath>

namespace quarn {

int TimeHistogram::BinOf(double ms) {
  // The negated test also sends NaN to bin 0.
  if (!(ms > LowestMs)) return 0;
  const double bin = std::floor(std::log(ms / LowestMs) / std::log(BinRatio)) + 1;
  return int(std::min(bin, double(Bins - 1)));
}

void TimeHistogram::Add(double ms) {
  if (!(ms >= 0)) ms = 0;
  ++counts_[size_t(BinOf(ms))];
  min_ = count_ == 0 ? ms : std::min(min_, ms);
  max_ = std::max(max_, ms);
  ++count_;
}

double TimeHistogram::Quantile(double percent) const {
  if (count_ == 0) return 0;
  // For 5 samples, 50 percent gives ceil(2.5), rank 3.
  const double rank = std::clamp(std::ceil(percent / 100.0 * double(count_)), 1.0, double(count_));
  uint64_t seen = 0;
  int bin = 0;
  for (; bin < Bins; ++bin) {
    seen += counts_[size_t(bin)];
    if (double(seen) >= rank) break;
  }
  if (rank >= double(count_)) return max_;
  // Bin b > 0 holds (Lowest * r^(b-1), Lowest * r^b]; its geometric middle stands for it.
  const double middle = bin == 0 ? LowestMs : LowestMs * std::pow(BinRatio, double(bin) - 0.5);
  return std::clamp(middle, min_, max_);
}

}  // namespace quarn
