/*
 * Checks a content folder from the command line and turns the outcome into an exit code. A folder
 * named in the options is tested before an engine is built on it. The issues found go to stdout,
 * while a refused folder is reported on stderr.
 */
#include <cstdio>

#include "app/App.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/GameTypes.hpp"
#include "game/world/ContentValidator.hpp"

namespace quarn {

int App::ValidateContentCommand(const Options& o) {
  eng::EngineConfig cfg;
  if (o.contentDir) {
    if (const std::string why = ContentFolderProblem(*o.contentDir); !why.empty()) {
      std::fprintf(stderr, "quarn: %s\n", why.c_str());
      return ExitError;
    }
    cfg.contentDir = *o.contentDir;
  }
  // Problems are printed below with their places; the loaders' own log lines would only repeat them.
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  // Echo goes off before the engine is built, so that messages from its construction are covered
  // too.
  eng::Log::SetEcho(false);
  eng::Engine engine(cfg);
  RegisterGameTypes(engine);
  const std::vector<ContentIssue> issues = ValidateContent(engine, engine.Assets().Root());
  for (const ContentIssue& issue : issues) std::printf("%s\n", issue.ToString().c_str());
  if (issues.empty()) {
    std::printf("content is valid: %s\n", engine.Assets().Root().c_str());
    return ExitDone;
  }
  std::printf("%zu problem(s) in %s\n", issues.size(), engine.Assets().Root().c_str());
  return ExitError;
}

}  // namespace quarn
