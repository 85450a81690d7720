/*
 * Turns a JSON recipe document into ArtRecipe records, checking fields as they are read. Parse
 * walks the "recipes" list and gives each entry to ParseRecipe, whose Body call reads the recipe's
 * own fields and then its layers through Layer, Fill and Ink. A bad value is thrown as Bad and
 * travels up to ParseRecipe, so the first fault ends that recipe while the rest of the list goes
 * on. Body writes straight into the record, and ParseRecipe builds the placeholder from what was
 * read before the throw.
 */
#include "engine/art/ArtRecipeParser.hpp"

#include <cmath>
#include <numbers>
#include <set>

#include "engine/art/ArtPalette.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
// Angles are degrees in the JSON and radians in ArtLayer: 90 * kDeg is about 1.571.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Thrown inside this file only, caught per recipe: turns a bad field into the recipe's problem text.
struct Bad {
  std::string text;
};

// An absent key returns the fallback without a range check, so the caller must pass a usable one;
// both limits are inclusive. A key holding null counts as present and is refused as not a number.
float Number(const Json& j, const char* key, float fallback, float lo, float hi) {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_number()) throw Bad{std::string("\"") + key + "\" is not a number"};
  const float f = v.get<float>();
  // NaN compares false with both limits, so the finite test is needed as well.
  if (!std::isfinite(f) || f < lo || f > hi)
    throw Bad{std::string("\"") + key + "\" is out of range [" + std::to_string(lo) + ", " +
              std::to_string(hi) + "]"};
  return f;
}

int Integer(const Json& j, const char* key, int fallback, int lo, int hi) {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_number_integer()) throw Bad{std::string("\"") + key + "\" is not a whole number"};
  // Reading 64 bits before narrowing lets the range check see 4294967297 as it is, where a 32-bit
  // read could wrap it to 1.
  const int64_t i = v.get<int64_t>();
  if (i < lo || i > hi)
    throw Bad{std::string("\"") + key + "\" is out of range [" + std::to_string(lo) + ", " +
              std::to_string(hi) + "]"};
  return int(i);
}

bool Flag(const Json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) throw Bad{std::string("\"") + key + "\" is not true or false"};
  return j[key].get<bool>();
}

Vec2 Point(const Json& v, const std::string& what) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw Bad{what + " is not a pair of numbers"};
  const Vec2 p{v[0].get<float>(), v[1].get<float>()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 16 || std::abs(p.y) > 16)
    throw Bad{what + " is out of range"};
  return p;
}

Vec2 PointAt(const Json& j, const char* key, Vec2 fallback) {
  return j.contains(key) ? Point(j[key], std::string("\"") + key + "\"") : fallback;
}

// The JSON type picks the form: a whole number is a palette index, a string starting with '#' must
// parse as a hex colour, and other strings of 1 to 32 bytes are names. Names are not looked up
// here, so a misspelt one still parses.
ArtInk Ink(const Json& v, const std::string& what) {
  ArtInk ink;
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < 0 || i > 31) throw Bad{what + " palette index " + std::to_string(i) + " is not in 0..31"};
    ink.index = int(i);
    return ink;
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') {
      if (!ArtPalette::ParseHex(s, ink.literal)) throw Bad{what + " \"" + s + "\" is not a #RRGGBB colour"};
      ink.kind = ArtInk::Kind::Literal;
      return ink;
    }
    if (s.empty() || s.size() > 32) throw Bad{what + " has an empty or overlong colour name"};
    ink.kind = ArtInk::Kind::Named;
    ink.name = s;
    return ink;
  }
  throw Bad{what + " is not a palette index, colour name or #RRGGBB"};
}

void Noise(const Json& n, ArtFill& f) {
  if (!n.is_object()) throw Bad{"\"noise\" is not an object"};
  f.noiseScale = Number(n, "scale", 8, 0.01f, 256);
  f.noiseAmount = Number(n, "amount", 0.15f, 0, 1);
  f.noiseOctaves = Integer(n, "octaves", 3, 1, 6);
}

// A value that is not an object is a solid ink, stored in both a and b. In an object the first key
// found in the order linear, radial, ink decides the kind, and the others are not read.
ArtFill Fill(const Json& v) {
  ArtFill f;
  if (!v.is_object()) {
    f.a = f.b = Ink(v, "\"fill\"");
    return f;
  }
  auto pair = [&](const char* key) {
    const Json& p = v[key];
    if (!p.is_array() || p.size() != 2) throw Bad{std::string("\"") + key + "\" needs two colours"};
    f.a = Ink(p[0], std::string("\"") + key + "\"");
    f.b = Ink(p[1], std::string("\"") + key + "\"");
  };
  if (v.contains("linear")) {
    f.kind = ArtFillKind::Linear;
    pair("linear");
    f.from = PointAt(v, "from", {0, 0.5f});
    f.to = PointAt(v, "to", {0, -0.5f});
    // Ends closer than 0.0001 give the gradient no direction. Writing just "to": [0, 0.5] lands
    // here, because "from" defaults to the same point.
    if ((f.to - f.from).SqrLength() < 1e-8f) throw Bad{"the linear gradient's ends coincide"};
  } else if (v.contains("radial")) {
    f.kind = ArtFillKind::Radial;
    pair("radial");
    f.centre = PointAt(v, "at", {0, 0});
    f.radius = Number(v, "r", 0.5f, 0.001f, 16);
  } else if (v.contains("ink")) {
    f.a = f.b = Ink(v["ink"], "\"ink\"");
  } else {
    throw Bad{"\"fill\" has none of \"ink\", \"linear\", \"radial\""};
  }
  f.fade = Flag(v, "fade", false);
  if (v.contains("noise")) Noise(v["noise"], f);
  return f;
}

// Layer refuses keys outside this set, so a new layer key must be added here as well as read
// there. "_note" is accepted but not read, which leaves room for remarks in the JSON.
const std::set<std::string>& LayerKeys() {
  static const std::set<std::string> keys{"shape",  "at",   "size",   "radii",  "r",       "points", "width",
                                          "from",   "to",   "rotate", "stroke", "mirror",  "repeat", "step",
                                          "jitter", "fill", "alpha",  "blend",  "variant", "bank",   "_note"};
  return keys;
}

// Appends to l.points, which Layer passes in empty. Both limits are inclusive, and equal ones
// shorten the message to "needs 3 points".
void Points(const Json& j, ArtLayer& l, size_t least, size_t most) {
  if (!j.contains("points") || !j["points"].is_array()) throw Bad{"\"points\" is missing"};
  const Json& p = j["points"];
  if (p.size() < least || p.size() > most)
    throw Bad{"\"points\" needs " + std::to_string(least) +
              (least == most ? "" : " to " + std::to_string(most)) + " points, has " +
              std::to_string(p.size())};
  for (size_t i = 0; i < p.size(); ++i) l.points.push_back(Point(p[i], "point " + std::to_string(i)));
}

ArtLayer Layer(const Json& j) {
  if (!j.is_object()) throw Bad{"is not an object"};
  for (const auto& [key, value] : j.items())
    if (!LayerKeys().count(key)) throw Bad{"unknown key \"" + key + "\""};
  ArtLayer l;
  if (!j.contains("shape") || !j["shape"].is_string()) throw Bad{"has no \"shape\""};
  const std::string shape = j["shape"].get<std::string>();
  l.centre = PointAt(j, "at", {0, 0});
  l.radius = Number(j, "r", 0.25f, 0, 16);
  l.width = Number(j, "width", 0.05f, 0.001f, 4);
  if (shape == "circle") {
    l.shape = ArtShape::Circle;
  } else if (shape == "ellipse") {
    l.shape = ArtShape::Ellipse;
    l.size = PointAt(j, "radii", {0.25f, 0.15f});
    if (l.size.x <= 0 || l.size.y <= 0) throw Bad{"\"radii\" must be positive"};
  } else if (shape == "box") {
    l.shape = ArtShape::Box;
    l.size = PointAt(j, "size", {1, 1});
    // Reads "r" again for a different default: a box without it gets corner radius 0 instead of
    // the 0.25 read above. Capsule does the same with 0.05.
    l.radius = Number(j, "r", 0, 0, 16);
    if (l.size.x <= 0 || l.size.y <= 0) throw Bad{"\"size\" must be positive"};
  } else if (shape == "capsule") {
    l.shape = ArtShape::Capsule;
    Points(j, l, 2, 2);
    l.radius = Number(j, "r", 0.05f, 0, 16);
  } else if (shape == "triangle") {
    l.shape = ArtShape::Triangle;
    Points(j, l, 3, 3);
  } else if (shape == "polygon") {
    l.shape = ArtShape::Polygon;
    Points(j, l, 3, size_t(ArtRecipeParser::kMaxPoints));
  } else if (shape == "arc") {
    l.shape = ArtShape::Arc;
    l.from = Number(j, "from", 0, -720, 720) * kDeg;
    l.to = Number(j, "to", 360, -720, 720) * kDeg;
  } else if (shape == "bezier") {
    l.shape = ArtShape::Bezier;
    Points(j, l, 3, 4);
  } else {
    throw Bad{"unknown shape \"" + shape + "\""};
  }
  l.rotation = Number(j, "rotate", 0, -720, 720) * kDeg;
  l.stroke = Number(j, "stroke", 0, 0, 4);
  l.mirror = Flag(j, "mirror", false);
  l.repeat = Integer(j, "repeat", 1, 1, ArtRecipeParser::kMaxRepeat);
  l.step = PointAt(j, "step", {0, 0});
  l.jitter = Number(j, "jitter", 0, 0, 1);
  l.alpha = Number(j, "alpha", 1, 0, 1);
  l.onlyVariant = Integer(j, "variant", -1, -1, ArtRecipeParser::kMaxVariants - 1);
  l.onlyBank = Integer(j, "bank", -1, -1, 31);
  if (!j.contains("fill")) throw Bad{"has no \"fill\""};
  l.fill = Fill(j["fill"]);
  if (j.contains("blend")) {
    const Json& b = j["blend"];
    const std::string s = b.is_string() ? b.get<std::string>() : "";
    if (s == "normal")
      l.blend = ArtBlend::Normal;
    else if (s == "add")
      l.blend = ArtBlend::Add;
    else if (s == "erase")
      l.blend = ArtBlend::Erase;
    else
      throw Bad{"\"blend\" is not normal, add or erase"};
  }
  return l;
}

void Body(const Json& j, ArtRecipe& r) {
  if (j.contains("size")) {
    r.size = Point(j["size"], "\"size\"");
    // Point allows up to 16, so the narrower limit is tested here. r.size already holds the
    // rejected value when this throws, and ParseRecipe repairs it.
    if (r.size.x <= 0 || r.size.y <= 0 || r.size.x > ArtRecipeParser::kMaxSize ||
        r.size.y > ArtRecipeParser::kMaxSize)
      throw Bad{"\"size\" must be within (0, 4] units per side"};
  }
  r.seed = uint32_t(Integer(j, "seed", 1, 0, 1 << 30));
  r.variants = Integer(j, "variants", 1, 1, ArtRecipeParser::kMaxVariants);
  r.rotations = Flag(j, "rotations", false);
  if (r.rotations) {
    // A quarter turn swaps width and height, so a 2 by 1 piece would not fit its own size. The
    // four turns take the place of variants, whatever "variants" says.
    if (r.size.x != r.size.y) throw Bad{"a recipe with \"rotations\" must be square"};
    r.variants = 4;
  }
  r.outline = Number(j, "outline", 2, 0, 8);
  if (j.contains("outlineInk")) r.outlineInk = Ink(j["outlineInk"], "\"outlineInk\"");
  if (j.contains("banks")) {
    const Json& b = j["banks"];
    if (!b.is_array() || b.empty() || b.size() > 4) throw Bad{"\"banks\" must list 1 to 4 palette offsets"};
    r.banks.clear();
    for (const Json& v : b) {
      if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31)
        throw Bad{"\"banks\" holds an offset outside 0..31"};
      r.banks.push_back(v.get<int>());
    }
  }
  if (j.contains("swatches")) {
    const Json& s = j["swatches"];
    if (!s.is_array() || s.size() > 16) throw Bad{"\"swatches\" must list up to 16 names"};
    for (const Json& v : s) {
      if (!v.is_string()) throw Bad{"\"swatches\" holds a non-text name"};
      r.swatches.push_back(v.get<std::string>());
    }
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) throw Bad{"has no \"layers\""};
  const Json& layers = j["layers"];
  if (layers.size() > size_t(ArtRecipeParser::kMaxLayers)) throw Bad{"has more than 256 layers"};
  for (size_t i = 0; i < layers.size(); ++i) {
    // Layer does not know its index, so the text is rethrown with it, counted from 0.
    try {
      r.layers.push_back(Layer(layers[i]));
    } catch (const Bad& bad) {
      throw Bad{"layer " + std::to_string(i) + " " + bad.text};
    }
  }
}
}  // namespace

// Needs r.size and r.rotations settled first, since it scales by the one and takes the variant
// count from the other. Name, file, seed, banks and swatches are kept.
void ArtRecipeParser::MakeFallback(ArtRecipe& r) {
  const Vec2 size = r.size;
  r.layers.clear();
  r.variants = r.rotations ? 4 : std::max(1, r.variants);
  ArtLayer back;
  back.shape = ArtShape::Box;
  back.size = size * 0.94f;
  back.fill.a.kind = ArtInk::Kind::Literal;
  back.fill.a.literal = {40, 20, 40, 255};
  r.layers.push_back(back);
  // Copying the frame carries over the box shape and literal ink kind. At size 1 the first square
  // is centred at -0.2325 on both axes and a step of 0.465 leads to 0.2325, its mirror point
  // across the middle.
  ArtLayer check = back;
  check.size = size * 0.235f;
  check.fill.a.literal = ArtPalette::kMissing;
  check.centre = size * -0.2325f;
  check.repeat = 2;
  check.step = size * 0.465f;
  r.layers.push_back(check);
  r.outline = 2;
  r.outlineInk = ArtInk{};
  r.fallback = true;
}

bool ArtRecipeParser::ParseRecipe(const Json& j, const std::string& file, ArtRecipe& r,
                                  std::string& problem) {
  r = ArtRecipe{};
  r.file = file;
  // The tests run in this order because j["name"] on a const object needs the key to exist.
  // Failing here leaves r.name empty and builds no fallback; Parse tells the two kinds of failure
  // apart by the empty name.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
      j["name"].get<std::string>().empty()) {
    problem = "a recipe has no name";
    return false;
  }
  r.name = j["name"].get<std::string>();
  try {
    Body(j, r);
    return true;
  } catch (const Bad& bad) {
    problem = bad.text;
    // Size comes first, since the next two steps depend on it. A size of [5, 1] was stored before
    // being refused and becomes [1, 1]; a [2, 1] recipe with rotations keeps its size and loses
    // the rotations.
    if (!(r.size.x > 0 && r.size.y > 0 && r.size.x <= kMaxSize && r.size.y <= kMaxSize)) r.size = {1, 1};
    if (r.rotations && r.size.x != r.size.y) r.rotations = false;
    MakeFallback(r);
    return false;
  }
}

int ArtRecipeParser::Parse(const Json& doc, const std::string& file, std::vector<ArtRecipe>& out) {
  if (!doc.is_object() || !doc.contains("recipes") || !doc["recipes"].is_array()) {
    Log::Error("Art recipes " + file + ": no \"recipes\" list; the file adds nothing");
    return 1;
  }
  int problems = 0;
  const Json& list = doc["recipes"];
  for (size_t i = 0; i < list.size(); ++i) {
    ArtRecipe r;
    std::string problem;
    if (ParseRecipe(list[i], file, r, problem)) {
      out.push_back(std::move(r));
      continue;
    }
    ++problems;
    // A nameless recipe has no placeholder, so it is dropped, while a named one is still appended
    // below. Either way it counts as one problem.
    if (r.name.empty()) {
      Log::Error("Art recipes " + file + ": recipe " + std::to_string(i) + " has no name and is skipped");
      continue;
    }
    Log::Error("Art recipe " + file + ": \"" + r.name + "\" " + problem +
               "; it is drawn as the fallback sprite");
    out.push_back(std::move(r));
  }
  return problems;
}

}  // namespace eng
