#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// A JSON tree whose scalars are all kept as text (quoted or bare in the source, it makes no difference),
// with object members in first-insertion order and hashed key lookup. Used where a text format must be
// reproduced exactly (the save document); content files use nlohmann-json.
class JsonNode {
 public:
  enum class Kind { Text, Object, Array };
  struct Member;

  JsonNode() = default;  // the empty text
  static JsonNode MakeText(std::string text);
  static JsonNode MakeObject();
  static JsonNode MakeArray();

  Kind GetKind() const { return kind_; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsText() const { return kind_ == Kind::Text; }
  const std::string& Text() const { return text_; }

  // Objects. Setting an existing key replaces the value in place, so member order never changes.
  const JsonNode* Find(std::string_view key) const;
  JsonNode* Find(std::string_view key);
  void Set(std::string_view key, JsonNode value);
  void SetText(std::string_view key, std::string_view text);
  bool Remove(std::string_view key);
  const std::vector<Member>& Members() const { return members_; }

  // Arrays.
  void Append(JsonNode value);
  const std::vector<JsonNode>& Elements() const { return elements_; }

  size_t Size() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Kind kind_ = Kind::Text;
  std::string text_;
  std::vector<Member> members_;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
  std::vector<JsonNode> elements_;
};

struct JsonNode::Member {
  std::string Key;
  JsonNode Value;
};

class JsonText {
 public:
  static constexpr int MaxDepth = 64;

  // Lenient reading: whitespace outside strings is skipped, scalars may be quoted or bare (bare ones run
  // to the next ',', '}', ']' or whitespace) and are kept as text, "\uXXXX" escapes become UTF-8, and any
  // other byte inside quotes is taken as it is. Nullopt when the text holds no value at all (empty or
  // blank), is cut short, is nested deeper than MaxDepth, or has anything but whitespace after the value.
  static std::optional<JsonNode> Parse(std::string_view text);

  // The exact writer: "{" members joined by ", " "}" with every key and scalar quoted, arrays as "[" ... "]"
  // joined the same way, and only \\ \" \b \t \n \f \r escaped; every other byte is written as it is.
  static std::string Write(const JsonNode& node);
  // Appends to `out` (reusing its capacity).
  static void WriteTo(const JsonNode& node, std::string& out);
  static void WriteEscaped(std::string_view text, std::string& out);
};

}  // namespace eng
