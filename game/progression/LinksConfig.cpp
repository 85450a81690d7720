/*
 * Builds the link settings in layers: the shipped asset is read first, then the player's file in
 * the save folder, each through Read, which replaces just the members it finds. The redeem address
 * is checked after both, so an override passes the same test as the shipped value.
 */
#include "game/progression/LinksConfig.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/HttpClient.hpp"

namespace quarn {

namespace {
constexpr size_t MaxFileBytes = 64 * 1024;
}

LinksConfig::LinksConfig(eng::Engine& engine) {
  if (std::optional<std::string> text = engine.Assets().Text(File)) Read(*text, File);
  const std::string& saveDir = engine.Config().saveDir;
  if (!saveDir.empty()) {
    const std::filesystem::path user = std::filesystem::path(saveDir) / UserFile;
    std::ifstream in(user, std::ios::binary);
    if (in) {
      // One byte over the limit, so an oversized file shows itself: 65536 bytes are accepted,
      // while a longer file fills all 65537 and is ignored.
      std::string text(MaxFileBytes + 1, '\0');
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<size_t>(in.gcount()));
      if (text.size() > MaxFileBytes)
        eng::Log::Warning("Links file too long, ignored: " + user.string());
      else
        Read(text, user.string());
    }
  }
  if (!RedeemServer.empty() && !eng::HttpClient::IsAllowedUrl(RedeemServer)) {
    eng::Log::Warning("Redeem server address refused (https only, plain http only to this machine): " +
                      RedeemServer);
    RedeemServer.clear();
  }
  while (!RedeemServer.empty() && RedeemServer.back() == '/') RedeemServer.pop_back();
}

void LinksConfig::Read(const std::string& text, const std::string& where) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so takes the warning path below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    eng::Log::Warning("Links file unreadable, ignored: " + where);
    return;
  }
  // A missing key or a value that is not a string leaves the earlier layer's value in place.
  auto text_of = [&](const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  text_of("redeem_server", RedeemServer);
  text_of("community", Community);
  text_of("store_page", StorePage);
  if (auto it = j.find("redeem_timeout_ms"); it != j.end() && it->is_number_integer()) {
    const int64_t ms = it->get<int64_t>();
    // Zero and negative values are ignored; 3000 is taken as it is, and 25000 is cut to 10000.
    if (ms > 0) RedeemTimeout = std::min(MaxRedeemTimeout, std::chrono::milliseconds(ms));
  }
}

const LinksConfig& LinksConfig::Of(eng::Engine& engine) {
  return eng::EngineLocal<LinksConfig>::Of(engine);
}

}  // namespace quarn
