/*
 * Turns a launch link into a redeemed code. The start routine, resume and focus all end in
 * GetLink, which drops links already seen; a new one goes through ProcessUrl and GetCode to the
 * ProcessKey coroutine. That coroutine checks the code, asks the redeem server, and lets
 * CodeResult parse and apply the answer. The list of handled links belongs to the engine and not
 * to this component, so a recreated component still recognises them.
 */
#include "game/progression/CodeBehaviour.hpp"

#include <algorithm>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/Http.hpp"
#include "engine/platform/LaunchLink.hpp"
#include "game/core/Game.hpp"
#include "game/progression/CodeResult.hpp"
#include "game/progression/LinksConfig.hpp"

namespace quarn {

namespace {
// Every link handled since the application started (the engine's lifetime).
struct ProcessedUrls {
  explicit ProcessedUrls(eng::Engine&) {}
  std::vector<std::string> urls;
};

// Outside text in a log line: control characters are shown as '?', so a link cannot forge lines.
std::string Printable(std::string_view text) {
  // Keeps at most the first 256 bytes; bytes from 0x80 up pass unchanged.
  std::string out(text.substr(0, 256));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}
}  // namespace

void CodeBehaviour::OnCreate() {
  SceneSingleton<CodeBehaviour>::OnCreate();
  StartRoutine(LinkRoutine());
}

eng::Routine CodeBehaviour::LinkRoutine() {
  while (!Game::HasInstance() || !Game::Instance().Ready()) co_await eng::NextFrame{};
  co_await eng::Seconds(0.5f);
  GetLink();
}

void CodeBehaviour::OnAppPause(bool paused) {
  if (!paused) GetLink();
}

void CodeBehaviour::OnAppFocus(bool focused) {
  if (focused) GetLink();
}

void CodeBehaviour::GetLink() {
  eng::Engine& engine = Owner().GetEngine();
  const std::string url = eng::LaunchLink::Of(engine).Url();
  if (url.empty()) return;
  auto& processed = eng::EngineLocal<ProcessedUrls>::Of(engine).urls;
  if (std::find(processed.begin(), processed.end(), url) != processed.end()) return;
  eng::Log::Info("Application url " + Printable(url), this);
  // Recorded before processing and whatever the outcome, so a link whose request fails is not
  // tried again while this engine lives.
  processed.push_back(url);
  ProcessUrl(url);
}

void CodeBehaviour::ProcessUrl(const std::string& url) {
  const std::string_view scheme = Scheme;
  // The comparison is case-sensitive, and a link with another scheme is ignored without a log
  // line.
  if (url.compare(0, scheme.size(), scheme) != 0) return;
  GetCode(url.substr(scheme.size()));
}

bool CodeBehaviour::ValidCode(std::string_view key) {
  if (key.empty() || key.size() > MaxCodeLength) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

void CodeBehaviour::GetCode(const std::string& key) {
  StartRoutine(ProcessKey(key));
}

// The key is taken by value because the coroutine outlives its caller: ProcessUrl passes a
// temporary that is gone by the time the request completes.
eng::Routine CodeBehaviour::ProcessKey(std::string key) {
  // Drops a single slash: "abc/" becomes "abc", while "abc//" keeps one and is refused by
  // ValidCode.
  if (!key.empty() && key.back() == '/') key.pop_back();  // some launchers end a link with a slash
  if (!ValidCode(key)) {
    eng::Log::Warning("Redeem code refused: only 1 to 64 letters, digits, '-' and '_' are accepted", this);
    co_return;
  }
  eng::Engine& engine = Owner().GetEngine();
  const LinksConfig& links = LinksConfig::Of(engine);
  if (links.RedeemServer.empty()) {
    eng::Log::Warning(
        std::string("No redeem server address in ") + LinksConfig::File + ": the code is not redeemed", this);
    co_return;
  }
  eng::HttpRequest request;
  request.url = links.RedeemServer + RedeemPath + eng::HttpClient::EscapePathSegment(key);
  request.totalTimeout = links.RedeemTimeout;
  request.connectTimeout = links.RedeemTimeout;
  request.maxBodyBytes = MaxAnswerBytes;
  eng::HttpOp op = eng::Http::Get(std::move(request));
  co_await op;
  // The answer is a reference obtained from op, so op has to stay alive until the body has been
  // parsed.
  const eng::HttpResult& answer = op.Result();
  if (!answer.Ok()) {
    eng::Log::Info("Error processing code: " + answer.error, this);
    co_return;
  }
  eng::Log::Info("Applying code " + key, this);
  CodeResult result(answer.body);
  if (!result.Valid()) {
    eng::Log::Warning("Redeem answer refused, nothing applied: " + result.Refusal(), this);
    co_return;
  }
  eng::Ref<CodeBehaviour> self(this);
  // Apply calls this before it returns, after the new balance is set but before the save is
  // written, so listeners already see the raised balance.
  result.Apply([self](int32_t scales) {
    if (CodeBehaviour* c = self.Get()) c->OnEarnedHardCurrency.Raise(scales);
  });
  // The shop's balances refresh themselves from the save when the shop is shown.
}

void CodeBehaviour::Describe(eng::TypeBuilder<CodeBehaviour>& t) {
  t.Name("CodeBehaviour").Base<SceneSingleton<CodeBehaviour>>();
}

}  // namespace quarn
