/*
 * Reads lenient JSON text into a JsonNode tree and writes a tree back as text. Parsing runs
 * through one Reader with a shared cursor, pos_: Value looks at the first character to choose
 * Object, Array, Quoted or Bare, and a false from any of them travels back up to Document, which
 * returns nullopt, so a caller never sees a half-built tree. An object keeps its members in a
 * vector and their positions in a hash index, so Set and Remove must change both together. Writing
 * recurses over the tree and takes the output form from each node's kind.
 */
#include "engine/platform/JsonText.hpp"

#include "engine/platform/Utf16.hpp"

namespace eng {

JsonNode JsonNode::MakeText(std::string text) {
  JsonNode node;
  node.text_ = std::move(text);
  return node;
}

JsonNode JsonNode::MakeObject() {
  JsonNode node;
  node.kind_ = Kind::Object;
  return node;
}

JsonNode JsonNode::MakeArray() {
  JsonNode node;
  node.kind_ = Kind::Array;
  return node;
}

// The pointer leads into members_, so adding a key or removing one can leave it dangling; look the
// key up again after such a change.
const JsonNode* JsonNode::Find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].Value;
}

JsonNode* JsonNode::Find(std::string_view key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].Value;
}

void JsonNode::Set(std::string_view key, JsonNode value) {
  if (JsonNode* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  // The index entry is made before push_back, while members_.size() is still the position the new
  // member is about to take.
  index_.emplace(std::string(key), members_.size());
  members_.push_back(Member{std::string(key), std::move(value)});
}

// A member that is already text keeps its node and string buffer. An absent key, or one holding an
// object or array, goes through Set, which puts in a whole new text node.
void JsonNode::SetText(std::string_view key, std::string_view text) {
  if (JsonNode* existing = Find(key); existing && existing->IsText()) {
    existing->text_.assign(text);
    return;
  }
  Set(key, MakeText(std::string(text)));
}

bool JsonNode::Remove(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  size_t removed = it->second;
  index_.erase(it);
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(removed));
  // Erasing from the vector moves later members down one place, and the index must follow. With a,
  // b, c at 0, 1, 2, removing b leaves c at 1, so its entry drops from 2 to 1. Removal therefore
  // costs time linear in the member count.
  for (auto& entry : index_)
    if (entry.second > removed) --entry.second;
  return true;
}

size_t JsonNode::Size() const {
  // A text node has no elements, so its size is 0.
  return kind_ == Kind::Object ? members_.size() : elements_.size();
}

void JsonNode::Append(JsonNode value) {
  elements_.push_back(std::move(value));
}

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonNode> Document() {
    SkipBlanks();
    if (AtEnd()) return std::nullopt;
    JsonNode root;
    if (!Value(root, 0)) return std::nullopt;
    SkipBlanks();
    // Leftover input fails the whole parse: "1 2" gives nullopt, not the text 1.
    if (!AtEnd()) return std::nullopt;
    return root;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++pos_;
  }

  bool Value(JsonNode& out, int depth) {
    SkipBlanks();
    if (AtEnd()) return false;
    char c = Peek();
    if (c == '{' || c == '[') {
      // Bounds the recursion. The root is read at depth 0 and each container reads its contents
      // one deeper, so 64 nested containers pass and a 65th is refused, while a scalar inside the
      // 64th is still accepted.
      if (depth >= JsonText::MaxDepth) return false;
      return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
    }
    std::string text;
    if (c == '"') {
      if (!Quoted(text)) return false;
    } else if (!Bare(text)) {
      return false;
    }
    out = JsonNode::MakeText(std::move(text));
    return true;
  }

  bool Object(JsonNode& out, int depth) {
    out = JsonNode::MakeObject();
    ++pos_;  // '{'
    SkipBlanks();
    if (!AtEnd() && Peek() == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      if (AtEnd()) return false;
      std::string key;
      if (Peek() == '"' ? !Quoted(key) : !Bare(key)) return false;
      SkipBlanks();
      if (AtEnd() || Peek() != ':') return false;
      ++pos_;
      JsonNode value;
      if (!Value(value, depth)) return false;
      // A repeated key overwrites the earlier value in its old place: {"a":1,"b":2,"a":3} gives
      // a=3, then b=2.
      out.Set(key, std::move(value));
      if (!Separator('}')) return false;
      // Separator has already stepped over the character, so it is read back from pos_ - 1. After
      // a comma the loop demands another member, which is why {a:1,} fails: Bare finds no
      // characters before the brace.
      if (text_[pos_ - 1] == '}') return true;
    }
  }

  bool Array(JsonNode& out, int depth) {
    out = JsonNode::MakeArray();
    ++pos_;  // '['
    SkipBlanks();
    if (!AtEnd() && Peek() == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      JsonNode value;
      if (!Value(value, depth)) return false;
      out.Append(std::move(value));
      if (!Separator(']')) return false;
      if (text_[pos_ - 1] == ']') return true;
    }
  }

  // After a member or element: consumes ',' or the closing bracket.
  bool Separator(char close) {
    SkipBlanks();
    if (AtEnd()) return false;
    char c = Peek();
    if (c != ',' && c != close) return false;
    ++pos_;
    return true;
  }

  bool Bare(std::string& out) {
    size_t start = pos_;
    while (!AtEnd()) {
      char c = Peek();
      if (IsBlank(c) || c == ',' || c == '}' || c == ']' || c == ':' || c == '{' || c == '[' || c == '"')
        break;
      ++pos_;
    }
    if (pos_ == start) return false;
    out.assign(text_.substr(start, pos_ - start));
    return true;
  }

  // Appends to out, so the caller must pass an empty string. Input that ends before the closing
  // quote fails.
  bool Quoted(std::string& out) {
    ++pos_;  // opening quote
    for (;;) {
      if (AtEnd()) return false;
      char c = text_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (AtEnd()) return false;
      if (!Escape(text_[pos_++], out)) return false;
    }
  }

  bool Escape(char c, std::string& out) {
    switch (c) {
      case 'b':
        out += '\b';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 'u':
        return Unicode(out);
      default:
        out += c;
        return true;  // \" \\ \/ and anything unknown stand for themselves
    }
  }

  bool Hex4(uint32_t& unit) {
    // One check up front lets the loop read four characters without testing for the end. pos_
    // never passes the size, so the subtraction cannot wrap.
    if (text_.size() - pos_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      char h = text_[pos_++];
      unit <<= 4;
      if (h >= '0' && h <= '9')
        unit |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        unit |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        unit |= static_cast<uint32_t>(h - 'A' + 10);
      else
        return false;
    }
    return true;
  }

  bool Unicode(std::string& out) {
    uint32_t unit = 0;
    if (!Hex4(unit)) return false;
    uint32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      uint32_t low = 0;
      size_t save = pos_;
      if (text_.substr(pos_, 2) == "\\u" && (pos_ += 2, Hex4(low)) && low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      } else {
        pos_ = save;
        code = 0xFFFD;  // a lone high surrogate has no character
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      code = 0xFFFD;
    }
    Utf16::AppendUtf8(out, code);
    return true;
  }



  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<JsonNode> JsonText::Parse(std::string_view text) {
  return Reader(text).Document();
}

void JsonText::WriteEscaped(std::string_view text, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
        break;
    }
  }
}

void JsonText::WriteTo(const JsonNode& node, std::string& out) {
  switch (node.GetKind()) {
    case JsonNode::Kind::Text:
      out += '"';
      WriteEscaped(node.Text(), out);
      out += '"';
      return;
    case JsonNode::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& member : node.Members()) {
        // The separator goes before every member but the first, so none trails: {a:1,b:[]} is
        // written as {"a":"1", "b":[]}.
        if (!first) out += ", ";
        first = false;
        out += '"';
        WriteEscaped(member.Key, out);
        out += "\":";
        WriteTo(member.Value, out);
      }
      out += '}';
      return;
    }
    case JsonNode::Kind::Array: {
      out += '[';
      bool first = true;
      for (const auto& element : node.Elements()) {
        if (!first) out += ", ";
        first = false;
        WriteTo(element, out);
      }
      out += ']';
      return;
    }
  }
}

std::string JsonText::Write(const JsonNode& node) {
  std::string out;
  WriteTo(node, out);
  return out;
}

}  // namespace eng
