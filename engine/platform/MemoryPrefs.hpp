/*
 * Declares a Prefs implementation whose values live in a map and vanish with the object.
 */
#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/platform/Prefs.hpp"

namespace eng {

// Preferences kept in memory only (headless runs without a save folder, and tests).
class MemoryPrefs : public Prefs {
 public:
  using Value = std::variant<std::string, int>;

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Setters take effect in the map at once, so there is nothing left to write.
  void Flush() override {}

  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

 private:
  // std::less<> allows lookup by string_view without building a std::string for the key.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
