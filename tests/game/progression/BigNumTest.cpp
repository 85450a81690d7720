/*
 * Checks how BigNum turns a double into text with a named scale, and how it rounds, compares and
 * calculates. The text tests install a translator that puts the current language before each term,
 * so the expected strings show which term was asked for and in which language. Translator and
 * cached words are static, so the fixture clears them around each test.
 */
#include "game/progression/BigNum.hpp"

#include <gtest/gtest.h>

#include "game/progression/NumberScale.hpp"

using quarn::BigNum;

namespace {

class BigNumText : public testing::Test {
 protected:
  void SetUp() override {
    BigNum::ClearTranslations();
    BigNum::SetTranslator([this](std::string_view term) { return language + ":" + std::string(term); });
  }
  void TearDown() override {
    // The translator captures this fixture, so it has to go before the fixture is destroyed.
    BigNum::SetTranslator(nullptr);
    BigNum::ClearTranslations();
  }
  std::string language = "en";
};

}  // namespace

TEST_F(BigNumText, NamesTheScale) {
  // The scale is picked before rounding, so 999.999e9 stays in billions and prints as 1000. Beyond
  // the last scale the count turns to exponent form: 1e70 / 1e63 is 1E+07. Negative values get no
  // scale word.
  struct Case {
    double value;
    bool shortForm;
    const char* text;
  } cases[] = {{999999, false, "999,999"},
               {123.456, false, "123.46"},
               {12345.678, false, "12,346"},
               {1e6, false, "1 en:ScaleMillionSingular"},
               {1.5e6, false, "1.5 en:ScaleMillionPlural"},
               {2.5e9, true, "2.5 en:ScaleBillionShort"},
               {999.999e9, false, "1000 en:ScaleBillionPlural"},
               {1e70, false, "1E+07"},
               {-5e6, false, "-5000000"}};
  for (auto& c : cases) EXPECT_EQ(BigNum(c.value).ToString(c.shortForm), c.text) << c.value;
  EXPECT_EQ(BigNum::Inf().ToString(), "Infinity");
}

TEST_F(BigNumText, CachedScaleWordsSurviveALanguageChange) {
  EXPECT_EQ(BigNum(2e6).ToString(), "2 en:ScaleMillionPlural");
  language = "fr";
  EXPECT_EQ(BigNum(3e6).ToString(), "3 en:ScaleMillionPlural");
  // No billion word was cached while the language was English, so this one is translated now.
  EXPECT_EQ(BigNum(3e9).ToString(), "3 fr:ScaleBillionPlural");
}

TEST(BigNum, ScalesAndArithmetic) {
  EXPECT_EQ(BigNum(999999.9).GetScale(), -1);
  EXPECT_EQ(BigNum(1e6).GetScale(), 0);
  // Scale i starts at 10^(6 + 3i): 13 gives 1e45 and 19 gives 1e63, the last one, where 1e100
  // stays too.
  EXPECT_EQ(BigNum(1e63).GetScale(), 19);
  EXPECT_EQ(BigNum(1e100).GetScale(), 19);
  EXPECT_EQ(quarn::NumberScale::List()[13].Name, "Quattuordecillion");
  EXPECT_EQ(quarn::NumberScale::List()[13].Multiple, 1e45);
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  struct Round {
    double value, rounded;
  } rounds[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}, {-0.4, 0}};
  for (auto& r : rounds) EXPECT_EQ(BigNum(r.value).Round(), r.rounded) << r.value;
  EXPECT_EQ((BigNum(2) ^ BigNum(10)).Value, 1024);
  EXPECT_EQ((BigNum(7) / 2 - 1).Value, 2.5);
  EXPECT_TRUE(BigNum(1) < BigNum(2.0));
  EXPECT_EQ(BigNum::Max(1, 3).Value, 3);
  EXPECT_EQ(BigNum(-1.5).Floor(), -2);
  EXPECT_EQ(std::hash<BigNum>{}(BigNum(3)), std::hash<double>{}(3.0));
}
