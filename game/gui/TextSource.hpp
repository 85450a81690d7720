#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/progression/BigNum.hpp"

namespace quarn {

class GuiText;

enum class PlaceholderType { String = 0, Integer = 1, Float = 2, BigNum = 3, BigNumShort = 4, TimeSpan = 5 };

struct Placeholder {
  std::string Key;
  PlaceholderType Type = PlaceholderType::String;
  quarn::BigNum BigNum;
  int64_t TimeSpan = 0;
  int Integer = 0;
  float Float = 0;
  std::optional<std::string> Text;  // the formatted value; none until set
  bool reported = false;            // a missing value was logged once
};

// The driver of one GUI text: a fixed text or a localisation term whose translation decides where
// the values go ("{c}/{t}"). Values are filled by placeholder name; the text is rewritten only when
// something changed, at most once per change plus once at the end of the frame. A language switch
// reloads the term. A missing translation shows the term itself; a placeholder never filled is shown
// as nothing, and both are logged.
class TextSource : public eng::ComponentOf<TextSource> {
 public:
  bool RemoveEndLines = false;
  std::string LocalizedKey;
  std::string Text;
  std::vector<Placeholder> Placeholders;

  bool SetLocalizedKey(const std::string& term);
  void SetText(const std::string& text);
  void SetString(std::string_view name, const std::string& value);
  void SetInteger(std::string_view name, int value, std::string_view format = {});
  void SetFloat(std::string_view name, float value);
  void SetBigNum(std::string_view name, quarn::BigNum value);
  void SetBigNumShort(std::string_view name, quarn::BigNum value);
  void SetTimeSpan(std::string_view name, int64_t ticks);

  std::string ActualText() const;
  bool IsLocalized() const;
  void Freeze() { freeze_ = true; }
  void Unfreeze();
  void Apply();
  GuiText* Target();
  bool Dirty() const { return dirty_; }

  static std::string FormatInteger(int value, std::string_view format);
  static std::string FormatFloat(float value);
  static std::string FormatTimeSpan(int64_t ticks);
  // Names in braces, in order, each once.
  static void ExtractPlaceholders(std::string_view text, std::vector<std::string>& out);

  void OnCreate() override;
  void OnLateFrame() override;

  static void Describe(eng::TypeBuilder<TextSource>& t);

 private:
  bool LoadTerm();
  void FindPlaceholders();
  Placeholder* Find(std::string_view name);
  void Changed(Placeholder& p, PlaceholderType type, std::string text, bool applyNow = true);
  void Localize();
  void ReportMissingValues();

  bool freeze_ = false;
  bool dirty_ = true;
  unsigned languageVersion_ = 0;
  bool rtl_ = false;
  eng::Ref<GuiText> target_;
};

}  // namespace quarn
