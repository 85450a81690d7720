#pragma once
#include <chrono>
#include <string>

namespace eng {
class Engine;
}

namespace quarn {

// The outside addresses of "config/links.json": the redeem-code server's base address, the community
// link and the store page. A "links.json" in the save folder overrides the shipped values member by
// member (a player's or a test's own server). The redeem server must be an https address (plain http only
// to a loopback address); anything else is refused with a warning and counts as not configured.
struct LinksConfig {
  static constexpr const char* File = "config/links.json";
  static constexpr const char* UserFile = "links.json";
  static constexpr std::chrono::milliseconds MaxRedeemTimeout{10000};

  explicit LinksConfig(eng::Engine& engine);
  static const LinksConfig& Of(eng::Engine& engine);

  std::string RedeemServer;  // empty: not configured
  std::string Community;
  std::string StorePage;
  // At most MaxRedeemTimeout ("redeem_timeout_ms" may shorten it).
  std::chrono::milliseconds RedeemTimeout = MaxRedeemTimeout;

 private:
  void Read(const std::string& text, const std::string& where);
};

}  // namespace quarn
