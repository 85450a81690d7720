#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/mechanics/DiggerAnimation.hpp"
#include "game/mechanics/DiggerDamageLink.hpp"
#include "game/mechanics/DiggerGameLink.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

class Walker;
class CoinMagnet;

// The heroine: turns this frame's four actions into side steps and hammer blows, strikes what is
// beside, above and below her, and gives the feedback of blows on what does not break. She walks and
// falls through her walker. Being hit, dying and the continue live elsewhere.
class Digger : public eng::ComponentOf<Digger, WorldObject> {
 public:
  bool IsDead = false;
  bool WaitingSave = false;

  eng::Ref<eng::ParticleEmitter> DustParticles;
  eng::Ref<eng::ParticleEmitter> UnbreakHitLeft;
  eng::Ref<eng::ParticleEmitter> UnbreakHitRight;
  eng::Ref<eng::ParticleEmitter> UnbreakHitDown;
  eng::Ref<eng::ParticleEmitter> UnbreakHitUp;
  eng::Ref<eng::ParticleEmitter> DragParticles;
  eng::Ref<eng::ParticleEmitter> HitSidesParticles;
  std::vector<eng::Ref<eng::ParticleEmitter>> HardBootsLoopParticles;
  std::vector<eng::Ref<eng::ParticleEmitter>> HitSidesLoopParticles;
  eng::Ref<eng::ParticleEmitter> HitDistanceParticles;
  std::vector<eng::Ref<eng::ParticleEmitter>> FireHammerParticles;
  std::vector<eng::Ref<eng::ParticleEmitter>> ArmorParticles;
  eng::Ref<eng::ParticleEmitter> ArmorBreakParticles;

  eng::Ref<DiggerSound> MoveAudio;
  eng::Ref<DiggerSound> HitUnbreakableAudio;
  eng::Ref<DiggerSound> SwingAudio;
  eng::Ref<DiggerSound> SideMoveAudio;
  eng::Ref<DiggerSound> SaveMeAudio;
  eng::Ref<DiggerSound> HammerFallAudio;
  eng::Ref<DiggerSound> ArmorBreakAudio;
  eng::Ref<DiggerSound> FireHammerAudio;
  eng::Ref<DiggerSound> BombAudio;
  eng::Ref<DiggerSound> ArmorLoopAudio;

  float HitDelay = 0.2f;
  float DownHitDelay = 0.2f;
  int Bombs = 0;
  bool HardBoots = false;
  bool HitSidesWhenLanding = false;
  int HitDistance = 0;
  eng::Ref<eng::SceneObject> BackShield;
  bool Armor = false;
  std::vector<std::string> BuiltInItems;
  bool Invulnerability = false;
  float SavedTime = 0;
  quarn::Coord SavedCoord{0, 0, 0};
  bool PowerUpFromGift = false;
  // Present while the coin magnet is active.
  eng::Ref<quarn::CoinMagnet> CoinMagnet;

  // --- lifecycle ---
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;
  // Places her at the first section's start position, drops her to the floor, activates built-in items.
  void Initialize() override;
  // After a character change: the old heroine's position and cell (zero and None when there was none).
  void Initialize(eng::Vec3 position, quarn::Coord coord);

  // --- actions ---
  void MoveLeft();
  void MoveRight();
  void MoveDown();
  void MoveUp();
  void MoveSide(eng::Vec3 direction);
  bool TryAirAttack(eng::Vec3 direction);

  // --- world object ---
  bool CanMoveTo(quarn::Coord newCoord, WorldObject* tile) override;
  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  void OnGrounded() override;
  // Coins of a kill are multiplied by the kill combo her previous kills reached.
  void IncrementCoins(WorldObject* source, int coins) override;

  // --- blows ---
  eng::Routine HitRoutine(eng::Vec3 direction, eng::Ref<WorldObject> wo);
  eng::Routine HitUpDownRoutine(eng::Vec3 direction, float delay);
  bool DistanceHit(eng::Vec3 direction);

  bool CheckValidHit(quarn::Coord coord, WorldObject* wo);
  bool FloorCube(quarn::Coord coord);
  static void UpdateParticleEmission(const std::vector<eng::Ref<eng::ParticleEmitter>>& effects, bool emit,
                                     bool clear);

  // --- state ---
  void SetLookDirection(eng::Vec3 direction) { lookDirection_ = direction; }
  bool Hitting() const { return hitting_; }
  WorldObject* HittingWo() const { return hittingWo_.Get(); }
  bool HasQueuedAction() const { return queued_ != nullptr; }
  float SecondsSinceRunStart() const { return secondsSinceRunStart_; }
  bool RunStarted() const { return runStarted_; }
  quarn::Walker* GetWalker() const;
  DiggerAnimation* Animation() const { return animation_.Get(); }

  // The game controller's side (see DiggerGameLink); not owned.
  void SetGameLink(DiggerGameLink* link) { link_ = link ? link : &noLink_; }
  DiggerGameLink& GameLink() const { return *link_; }

  // --- damage, death and continue (DiggerDamage.cpp) ---
  enum class ActionType : int32_t { Wait = 0, Success = 1, Failure = 2 };
  // What dealt the last fatal hit (its object's name), for run reports; empty before any death.
  std::string DeathCause;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  eng::Routine DieRoutine(eng::Vec3 direction);
  void SaveMe();
  void SaveProgress();
  void SetDamageLink(DiggerDamageLink* link) { damageLink_ = link ? link : &noDamageLink_; }
  DiggerDamageLink& DamageLink() const { return *damageLink_; }

 private:
  bool IgnoresHit(eng::Vec3 direction) const;
  void DisarmRowsAround(quarn::Coord centre);
  void PlaceFloorUnder(quarn::Coord coord);
  ActionType actionType_ = ActionType::Wait;
  int resumeLevel_ = 1;
  DiggerDamageLink noDamageLink_;
  DiggerDamageLink* damageLink_ = &noDamageLink_;

 public:
  static void Describe(eng::TypeBuilder<Digger>& t);

 private:
  using Action = void (Digger::*)();
  void Queue(Action action);
  void RunBufferedAction();
  void EndSideStep();
  void UpdateLoopingEffects();
  void Trigger(const char* name);
  bool UnbreakableGateOpen() const;
  WorldObject* TileAt(eng::Vec3 direction, int distance) const;
  void ShowFlame(eng::Vec3 position, eng::Vec3 direction);
  static void Play(const eng::Ref<DiggerSound>& sound);
  static void Play(const eng::Ref<eng::ParticleEmitter>& effect);

  eng::Vec3 lookDirection_{};
  quarn::Coord lastMoveCoord_ = quarn::Coord::None;
  float lastMoveTime_ = 0;
  Action queued_ = nullptr;
  float queueTime_ = 0;
  bool hitting_ = false;
  eng::Ref<WorldObject> hittingWo_;
  float secondsSinceRunStart_ = 0;
  bool runStarted_ = false;
  eng::Ref<DiggerAnimation> animation_;
  DiggerGameLink noLink_;
  DiggerGameLink* link_ = &noLink_;
};

}  // namespace quarn
