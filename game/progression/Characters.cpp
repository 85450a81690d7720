/*
 * Loads the character catalogue from JSON and answers questions about it by combining List with
 * the ownership and rescue flags kept in SaveGame. OnCreate loads the list first and then hands
 * the default name to the save. The unlock choice starts from the pending characters, while the
 * choice after an escape starts from the owned ones. Pointers returned here point into List, so
 * they must not be kept across another Load.
 */
#include "game/progression/Characters.hpp"

#include <type_traits>

#include "engine/assets/AssetDb.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/Game.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

void Characters::OnCreate() {
  SceneSingleton<Characters>::OnCreate();
  const eng::Json* json = Owner().GetEngine().Assets().Data(CatalogueFile);
  if (!json || !Load(*json)) eng::Log::Error("Character catalogue missing or malformed", this);
  // Runs after a failed load too; the save then gets the name DefaultCharacter already held.
  SaveGame::Instance().SetDefaultCharacter(DefaultCharacter);
}

namespace {
// A member of the expected type, or the fallback when it is missing; false when it has another type.
template <class T>
bool Member(const eng::Json& j, const char* key, T& out) {
  // A missing key leaves out as the caller set it, so the caller must give it the fallback value
  // beforehand.
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer()) return false;
  } else {
    if (!it->is_string()) return false;
  }
  out = it->get<T>();
  return true;
}

bool ParseCharacter(const eng::Json& j, Character& c) {
  if (!j.is_object() || !Member(j, "Name", c.Name) || c.Name.empty()) return false;
  std::string event = "Default";
  if (!Member(j, "Enabled", c.Enabled) || !Member(j, "MinPreviousCharacters", c.MinPreviousCharacters) ||
      !Member(j, "WorldEvent", event) || (event != "Default" && event != "Halloween"))
    return false;
  if (!Member(j, "Scene", c.Scene)) return false;
  // An absent and an empty Scene are treated alike: "Ivy" gets "CharacterIvy".
  if (c.Scene.empty()) c.Scene = "Character" + c.Name;
  c.WorldEvent = event == "Halloween" ? WorldEvent::Halloween : WorldEvent::Default;
  return true;
}
}  // namespace

bool Characters::Load(const eng::Json& json) {
  if (!json.is_object() || !json.contains("Characters") || !json["Characters"].is_array()) return false;
  const eng::Json& list = json["Characters"];
  // The limit counts disabled entries as well, since it is checked before they are dropped.
  if (list.empty() || list.size() > MaxCharacters) return false;
  std::vector<Character> parsed;
  for (const eng::Json& j : list) {
    Character c;
    // One malformed entry refuses the whole catalogue, even if that entry is disabled.
    if (!ParseCharacter(j, c)) return false;
    // Only enabled characters exist for the game.
    if (c.Enabled) parsed.push_back(std::move(c));
  }
  // A list with every entry disabled is refused, which keeps both front() calls below valid.
  if (parsed.empty()) return false;
  std::string def = parsed.front().Name;
  if (!Member(json, "DefaultCharacter", def)) return false;
  List = std::move(parsed);
  // ByName searches List, so the new list must be in place first. A default that names a disabled
  // or unknown character gives way to the first enabled one.
  DefaultCharacter = ByName(def) ? def : List.front().Name;
  return true;
}

const Character* Characters::ByName(std::string_view name) const {
  for (const Character& c : List)
    if (c.Name == name) return &c;
  return nullptr;
}

bool Characters::Owned(const Character& c) const {
  return SaveGame::Instance().CharacterOwned(c.Name);
}

int Characters::OwnedCount() const {
  int n = 0;
  for (const Character& c : List)
    if (Owned(c)) ++n;
  return n;
}

std::vector<const Character*> Characters::PendingList() const {
  std::vector<const Character*> out;
  for (const Character& c : List)
    if (c.Enabled && !Owned(c)) out.push_back(&c);
  return out;
}

const Character* Characters::ChooseToUnlock(bool ignoreWorldEvent) const {
  // Without a Game the tower counts as Default.
  const WorldEvent tower = Game::HasInstance() ? Game::Instance().CurrentWorld() : WorldEvent::Default;
  std::vector<const Character*> pending = PendingList();
  std::vector<const Character*> chosen;
  for (const Character* c : pending)
    if (ignoreWorldEvent || c->WorldEvent == tower) chosen.push_back(c);
  // When nothing pending belongs to this tower, any pending character may be chosen, so null means
  // that none is pending at all.
  if (chosen.empty() && !ignoreWorldEvent) chosen = pending;
  if (chosen.empty()) return nullptr;
  eng::Random& random = Owner().GetEngine().SharedRandom();
  // Relies on Range leaving out its upper bound; an index equal to size() would read past the end.
  return chosen[size_t(random.Range(0, int(chosen.size())))];
}

int Characters::RescuedCount() const {
  int n = 0;
  for (const Character& c : List)
    if (SaveGame::Instance().CharacterRescued(c.Name)) ++n;
  return n;
}

std::string Characters::ChooseNewCharacter() const {
  SaveGame& save = SaveGame::Instance();
  const std::string current = save.CurrentCharacter();
  std::vector<const Character*> notRescued, others;
  for (const Character& c : List) {
    if (c.Name == current || !Owned(c)) continue;
    others.push_back(&c);
    if (!save.CharacterRescued(c.Name)) notRescued.push_back(&c);
  }
  // Every unrescued candidate is in others as well, so others is used only once all candidates
  // have been rescued.
  const std::vector<const Character*>& pick = notRescued.empty() ? others : notRescued;
  // Reached when the player owns no listed character besides the current one.
  if (pick.empty()) return DefaultCharacter;
  eng::Random& random = Owner().GetEngine().SharedRandom();
  return pick[size_t(random.Range(0, int(pick.size())))]->Name;
}

std::string Characters::DisplayName(const Character& c, const Translate& translate) {
  std::string text = translate ? translate(c.NameLocalizedKey()) : std::string();
  return text.empty() ? c.Name : text;
}

std::vector<std::string> Characters::ProductIds() const {
  std::vector<std::string> ids;
  for (const Character& c : List) ids.push_back(c.ProductId());
  return ids;
}

void Characters::Describe(eng::TypeBuilder<Characters>& t) {
  t.Name("Characters").Base<SceneSingleton<Characters>>();
}

}  // namespace quarn
