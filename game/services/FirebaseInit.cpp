/*
 * Brings up remote configuration and stands between the game and its remote values, analytics and
 * exception logging. Until Init has succeeded, lookups answer with false, zero or null, events are
 * dropped, and each such call logs an error. The typed getters share one lookup and then convert,
 * so a value stored as one type can be read as another. Forwarding of log lines and unhandled
 * errors to the crash log does not depend on Init; it lasts from OnEnable to OnDisable.
 */
#include "game/services/FirebaseInit.hpp"

#include <cmath>

#include "engine/platform/Formats.hpp"
#include "engine/services/CrashLogService.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

namespace {

// Of the four alternatives only an empty string can give an empty text, which is what HasKey
// relies on.
std::string AsText(const RemoteValue& v) {
  struct {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return eng::Formats::DoubleText(d); }
    std::string operator()(const std::string& s) const { return s; }
  } visitor;
  return std::visit(visitor, v);
}

double AsDouble(const RemoteValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int64_t>(&v)) return double(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  // Text passes through a float, so large whole numbers lose digits: "16777217" reads as 16777216.
  // Text that does not parse gives 0.
  float parsed = 0;
  return eng::Formats::ParseFloat(std::get<std::string>(v), parsed) ? parsed : 0.0;
}

int64_t AsLong(const RemoteValue& v) {
  // Integers are returned directly, because a detour through double would round values beyond
  // 2^53. Other types are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  const double d = AsDouble(v);
  // Out-of-range and NaN values give 0 rather than undefined behaviour.
  if (!(std::fabs(d) < 9.2e18)) return 0;
  return static_cast<int64_t>(d);
}

bool AsBool(const RemoteValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  // Text is compared exactly: "True" and "2" are false, although the number 2 is true.
  if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
  return AsDouble(v) != 0.0;
}

}  // namespace

// The whole numbers are written as int64_t so that they land in the integer alternative of the
// variant. The two interstitial counts allow requests 15, 20, 25 and so on; no time-based
// frequency is among these defaults.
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
  eng::Engine& engine = Owner().GetEngine();
  eng::RemoteConfigService& remote = eng::RemoteConfigService::Of(engine);
  const std::string status = remote.CheckDependencies();
  // Leaving here keeps readyToUse_ false, so the getters and log calls go on refusing. A later
  // Init can try again.
  if (status != "Available") {
    eng::Log::Error("Could not resolve all Firebase dependencies: " + status, this);
    return;
  }
  if (defaults_.empty()) eng::RaiseError("Firebase dafaults are missing", this);
  remote.SetDefaults(defaults_);
  eng::Log::Info("RemoteConfig configured and ready!", this);
  // Consent may be asked again later; the values of this start come from its one fetch.
  if (!fetched_) Fetch();
  // Set without waiting for the fetch to report, so readers may get default values first and
  // fetched ones later in the same run.
  readyToUse_ = true;
}

void FirebaseInit::Fetch() {
  // Marked before the request, so a fetch that fails is not repeated by a later Init.
  fetched_ = true;
  // Zero hours in a debug build means that no cached values are accepted as fresh; otherwise
  // values up to twelve hours old will do.
  const double hours = isDebugBuild ? 0.0 : 12.0;
  eng::Log::Info("Fetching data with cacheExpiration.TotalHours " + eng::Formats::DoubleText(hours) + "...",
                 this);
  eng::RemoteConfigService::Of(Owner().GetEngine()).Fetch(hours, [this](const eng::RemoteFetchResult& r) {
    OnFetched(r);
  });
}

// The task outcome is only logged; the status decides what happens. Only Success activates the
// fetched values, and the other cases leave the current ones in force.
void FirebaseInit::OnFetched(const eng::RemoteFetchResult& r) {
  using Task = eng::RemoteFetchResult::Task;
  using Status = eng::RemoteFetchResult::Status;
  eng::Log::Info(r.task == Task::Canceled  ? "Fetch canceled."
                 : r.task == Task::Faulted ? "Fetch encountered an error."
                                           : "Fetch completed successfully!",
                 this);
  switch (r.status) {
    case Status::Success:
      eng::RemoteConfigService::Of(Owner().GetEngine()).Activate();
      eng::Log::Info("Remote data loaded and ready (last fetch time " + r.fetchTime + ").", this);
      break;
    case Status::Throttled:
      eng::Log::Info("Fetch throttled until " + r.throttledEnd, this);
      break;
    case Status::Failure:
      eng::Log::Info("Fetch failed for unknown reason", this);
      break;
    case Status::Pending:
      eng::Log::Info("Latest Fetch call still pending.", this);
      break;
  }
}

// True tells the caller to stop. The name is logged to show which lookup or event came too early.
bool FirebaseInit::Refused(std::string_view name) {
  if (readyToUse_) return false;
  eng::Log::Error("Firebase is not ready " + std::string(name), this);
  return true;
}

// Null means either not ready or no such value; the getters treat both alike.
const RemoteValue* FirebaseInit::Find(std::string_view name) {
  if (Refused(name)) return nullptr;
  return eng::RemoteConfigService::Of(Owner().GetEngine()).GetValue(name);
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

// A stored false or 0 still counts as present, since its text is not empty. An empty string counts
// as absent.
bool FirebaseInit::HasKey(std::string_view name) {
  const RemoteValue* v = Find(name);
  return v && !AsText(*v).empty();
}

void FirebaseInit::LogEvent(const std::string& name) {
  LogEvent(name, std::vector<eng::AnalyticsParameter>{});
}

void FirebaseInit::LogEvent(const std::string& name, const std::string& parameterName,
                            const std::string& parameterValue) {
  LogEvent(name, std::vector<eng::AnalyticsParameter>{{parameterName, parameterValue}});
}

// The other overloads end up here, so readiness is checked in one place.
void FirebaseInit::LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters) {
  if (Refused(name)) return;
  eng::AnalyticsService::Of(Owner().GetEngine()).LogEvent(name, parameters);
}

void FirebaseInit::LogException(const std::string& reason) {
  if (Refused(reason)) return;
  eng::CrashLogService::Of(Owner().GetEngine()).LogException(reason);
}

void FirebaseInit::OnStart() {
  // Every actor of the scene exists by now; the events they raise for analytics are heard from here.
  QuarnAnalytics::ListenToGame();
}

void FirebaseInit::OnEnable() {
  eng::Engine& engine = Owner().GetEngine();
  eng::CrashLogService* crash = &eng::CrashLogService::Of(engine);
  // The listener captures the crash service and not this component. Its handle is kept because
  // OnDisable needs it to remove the listener.
  logListener_ = eng::Log::AddListener([crash](const eng::LogEntry& e) {
    const char* type = e.level == eng::LogLevel::Error     ? "Error"
                       : e.level == eng::LogLevel::Warning ? "Warning"
                                                           : "Log";
    // The inner parentheses make a std::string first; type + " " would try to add two character
    // pointers.
    crash->Breadcrumb(type + (" " + e.text));
  });
  unhandledToken_ =
      engine.OnUnhandledError.Subscribe([crash](const std::string& what) { crash->RecordUnhandled(what); });
}

// Undoes both registrations of OnEnable, so that enabling again does not report each line and
// error twice.
void FirebaseInit::OnDisable() {
  eng::Log::RemoveListener(logListener_);
  Owner().GetEngine().OnUnhandledError.Unsubscribe(unhandledToken_);
  logListener_ = unhandledToken_ = 0;
}

void FirebaseInit::Describe(eng::TypeBuilder<FirebaseInit>& t) {
  t.Name("FirebaseInit").Base<SceneSingleton<FirebaseInit>>();
  t.Field("isDebugBuild", &FirebaseInit::isDebugBuild);
}

}  // namespace quarn
