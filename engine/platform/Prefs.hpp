#pragma once
#include <string>
#include <string_view>

namespace eng {

// Stored preferences: string and integer values by key. Every write is flushed to the store at once
// (the file store writes atomically); Flush() exists for callers that batch.
class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Flush() = 0;
};

}  // namespace eng
