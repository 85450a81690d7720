#include "app/TimeHistogram.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarn {
namespace {

// Quantiles from the fixed bins agree with the exact nearest-rank ones to a bin's width, whatever
// the spread of the values, and the extremes are exact.
TEST(TimeHistogram, QuantilesMatchTheExactOnesToABinsWidth) {
  const std::vector<std::vector<double>> samples = {
      {0.5},
      {0.001, 0.002, 0.003, 0.004, 100.0},
      [] {
        std::vector<double> v;
        for (int i = 1; i <= 10000; ++i) v.push_back(0.0001 * std::pow(1.0015, i));
        return v;
      }(),
      {0.0, 0.0, 7.25, 7.25, 7.25},
  };
  for (const auto& values : samples) {
    TimeHistogram h;
    for (double v : values) h.Add(v);
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (double p : {1.0, 50.0, 90.0, 99.0, 100.0}) {
      const size_t rank =
          size_t(std::clamp(std::ceil(p / 100 * double(sorted.size())), 1.0, double(sorted.size())));
      const double exact = sorted[rank - 1];
      EXPECT_NEAR(h.Quantile(p), exact, std::max(exact * TimeHistogram::BinRatio - exact, 1e-4))
          << "p" << p << " of " << values.size();
    }
    EXPECT_EQ(h.Max(), sorted.back());
    EXPECT_EQ(h.Count(), values.size());
  }
  EXPECT_EQ(TimeHistogram().Quantile(50), 0.0);
}

}  // namespace
}  // namespace quarn
