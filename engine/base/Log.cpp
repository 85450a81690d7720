/*
 * Builds one entry per message, echoes it to stderr if enabled and hands it to the registered
 * listeners. Settings, listener list and token counter live in one shared state whose fields are
 * used only under its mutex. Info, Warning and Error funnel into Write, and RaiseError throws
 * after logging. A TestLog hooks in as an ordinary listener and restores the old echo setting on
 * destruction, so nested ones must end in reverse order.
 */
#include "engine/base/Log.hpp"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextToken = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Info(std::string_view text, const Object* context) {
  Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
  Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  // Built before the lock is taken, so ObjectToString never runs while the mutex is held.
  LogEntry entry{level, std::string(text), context ? ObjectToString(context) : std::string()};
  std::vector<Listener> listeners;
  bool echo = false;
  {
    // Listeners are copied here and called after the lock is released, because the mutex is not
    // recursive: a listener that logs or removes itself would otherwise deadlock. A listener
    // removed by another thread in the meantime can still receive this entry.
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    listeners.reserve(s.listeners.size());
    for (auto& l : s.listeners) listeners.push_back(l.second);
    // Relies on LogLevel being declared in rising severity. The level filters the echo only;
    // listeners get every entry.
    echo = s.echo && static_cast<int>(level) >= static_cast<int>(s.echoLevel);
  }
  if (echo) {
    if (entry.context.empty()) {
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s (context: %s)\n", LevelName(level), entry.text.c_str(),
                   entry.context.c_str());
    }
  }
  for (auto& l : listeners) l(entry);
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  int token = s.nextToken++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::erase_if(s.listeners, [token](const auto& l) { return l.first == token; });
}

void Log::SetEcho(bool echo) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = echo;
}

bool Log::Echo() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.echo;
}

void Log::SetEchoLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echoLevel = level;
}

void RaiseError(std::string_view text, const Object* context) {
  Log::Error(text, context);
  throw eng::Error(std::string(text));
}

// The old setting is read in the initialiser, before SetEcho overwrites it.
TestLog::TestLog(bool echo) : oldEcho_(Log::Echo()) {
  Log::SetEcho(echo);
  token_ = Log::AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}

TestLog::~TestLog() {
  Log::RemoveListener(token_);
  Log::SetEcho(oldEcho_);
}

int TestLog::Count(LogLevel level) const {
  int n = 0;
  for (auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

bool TestLog::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

bool TestLog::Contains(LogLevel level, std::string_view text) const {
  for (auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng
