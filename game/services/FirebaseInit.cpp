/*
 * Serves configuration values by name from a map that Init copies from the registered defaults.
 * Each getter looks its key up through Find and then converts whatever type is stored to the type
 * asked for. SetDefaults must come before Init, and defaults set afterwards have no effect on
 * reads until Init runs again.
 */
#include "game/services/FirebaseInit.hpp"

#include <cmath>

#include "engine/platform/Formats.hpp"

namespace quarn {

namespace {

std::string AsText(const RemoteValue& v) {
  struct {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return eng::Formats::DoubleText(d); }
    std::string operator()(const std::string& s) const { return s; }
  } visitor;
  return std::visit(visitor, v);
}

// Text that does not parse as a number gives 0. Numeric text goes through a float, so it carries
// only float precision.
double AsDouble(const RemoteValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int64_t>(&v)) return double(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  float parsed = 0;
  return eng::Formats::ParseFloat(std::get<std::string>(v), parsed) ? parsed : 0.0;
}

int64_t AsLong(const RemoteValue& v) {
  // Stored integers are returned directly because a double cannot hold every integer above 2^53
  // exactly.
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  const double d = AsDouble(v);
  // Out-of-range and NaN values give 0 rather than undefined behaviour.
  if (!(std::fabs(d) < 9.2e18)) return 0;
  // The fraction is cut off towards zero: the text "12.9" reads as 12.
  return static_cast<int64_t>(d);
}

bool AsBool(const RemoteValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  // Text is true only when it is exactly "true" or "1"; "True" and "2" both read as false,
  // although the number 2 reads as true.
  if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
  return AsDouble(v) != 0.0;
}

}  // namespace

RemoteValues FirebaseInit::DefaultValues() {
  return {
      {"interstitials_enabled", true},
      {"interstitials_frequency", int64_t{5}},
      {"interstitials_minimum", int64_t{15}},
      {"duplicate_points_watching_ad", true},
      {"try_character_frequency", int64_t{240}},
      {"try_character_watching_ad", true},
      {"shop_enabled", true},
      {"show_offers", true},
      {"offer_duration_in_hours", int64_t{48}},
      {"time_between_offers_in_hours", int64_t{72}},
      {"starter_pack_duration_in_hours_0", int64_t{168}},
      {"starter_pack_duration_in_hours_1", int64_t{120}},
      {"starter_pack_duration_in_hours_2", int64_t{48}},
  };
}

void FirebaseInit::Init() {
  if (defaults_.empty()) eng::RaiseError("Firebase dafaults are missing");
  // A copy, so the registered defaults stay intact and Init can install them again.
  values_ = defaults_;
  eng::Log::Info("RemoteConfig configured and ready!", this);
  readyToUse_ = true;
}

// Getters turn a null result into false or 0, so a caller cannot tell a missing key from a stored
// zero without HasKey. A key that is unknown once the service is ready gives null without a log
// line.
const RemoteValue* FirebaseInit::Find(std::string_view name) {
  if (!readyToUse_) {
    eng::Log::Error("Firebase is not ready " + std::string(name), this);
    return nullptr;
  }
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

bool FirebaseInit::GetBoolValue(std::string_view name) {
  const RemoteValue* v = Find(name);
  return v && AsBool(*v);
}

int64_t FirebaseInit::GetLongValue(std::string_view name) {
  const RemoteValue* v = Find(name);
  return v ? AsLong(*v) : 0;
}

double FirebaseInit::GetDoubleValue(std::string_view name) {
  const RemoteValue* v = Find(name);
  return v ? AsDouble(*v) : 0.0;
}

bool FirebaseInit::HasKey(std::string_view name) {
  const RemoteValue* v = Find(name);
  // Only empty text counts as absent; a stored false or 0 reads as "false" or "0" and is present.
  return v && !AsText(*v).empty();
}

void FirebaseInit::Describe(eng::TypeBuilder<FirebaseInit>& t) {
  t.Name("FirebaseInit").Base<SceneSingleton<FirebaseInit>>();
  t.Field("isDebugBuild", &FirebaseInit::isDebugBuild);
}

}  // namespace quarn
