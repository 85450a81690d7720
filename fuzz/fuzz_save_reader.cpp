// The save document reader: any stored or cloud text must load without a crash, and what loads must write
// back to a text that reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/platform/JsonText.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "fuzz/FuzzInput.hpp"
#include "game/progression/SaveGame.hpp"

namespace {

struct FixedClock : eng::IWallClock {
  eng::DateTime Now() const override { return *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto doc = eng::JsonText::Parse(text)) {
    std::string written = eng::JsonText::Write(*doc);
    auto again = eng::JsonText::Parse(written);
    if (!again || eng::JsonText::Write(*again) != written) std::abort();
  }
  eng::MemoryPrefs prefs;
  FixedClock clock;
  prefs.SetString("savegame", text);
  quarn::SaveGame::Bind(prefs, clock);
  quarn::SaveGame& save = quarn::SaveGame::Instance();
  save.WorldLevel();
  save.NextGiftTime();
  save.CurrentTower();
  save.NewerGame(text, eng::TimeSpan::FromSeconds(1));
  if (save.ThereIsANewerSave()) save.LoadNewerSave();
  save.Save(false);
  quarn::SaveGame::Reset();
  return 0;
}
