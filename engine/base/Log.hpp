#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;     // the fixed message
  std::string context;  // "name (TypeName)" of the context object, or empty
};

// Thrown by RaiseError: a programming error that must stop the current hook or routine.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Process-wide log. Lines go to the listeners in registration order and, unless muted, to stderr.
class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  static int AddListener(Listener listener);
  static void RemoveListener(int token);
  // Echo to stderr (on by default). Tests capturing the log usually turn it off.
  static void SetEcho(bool echo);
  static bool Echo();
  // Lowest level echoed to stderr.
  static void SetEchoLevel(LogLevel level);

  static const char* LevelName(LogLevel level);
};

// Logs at error level and throws eng::Error.
[[noreturn]] void RaiseError(std::string_view text, const Object* context = nullptr);

// Text of a context object, "name (TypeName)"; defined by the object module.
std::string ObjectToString(const Object* object);

// Captures every log line while alive (for exact assertions in tests).
class TestLog {
 public:
  explicit TestLog(bool echo = false);
  ~TestLog();
  TestLog(const TestLog&) = delete;
  TestLog& operator=(const TestLog&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  int Count(LogLevel level) const;
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int token_ = 0;
  bool oldEcho_ = true;
};

}  // namespace eng
