#pragma once
#include <memory>
#include <string>

namespace eng {

class Engine;

// Crash reporting: breadcrumbs of what happened lately, non-fatal error reports and unhandled errors,
// kept only while data collection is enabled.
class CrashLogService {
 public:
  virtual ~CrashLogService() = default;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual bool CollectionEnabled() const = 0;
  virtual void Breadcrumb(const std::string& text) = 0;
  virtual void LogException(const std::string& reason) = 0;
  virtual void RecordUnhandled(const std::string& what) = 0;

  static CrashLogService& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<CrashLogService> service);
};

}  // namespace eng
