/*
 * Runs the last fight from a fixed-step gate that starts attack routines; each routine begins up
 * to two clips, and a clip waits out its wind-up before it throws or bites. Blows on the body
 * arrive in OnHit, whose hitTime both holds back the next attack and cancels a pending wind-up.
 * Thrown balls are kept in a list and reused. When the hit points run out, Die settles the reward,
 * the rescue and the missions once, then starts the ending.
 */
#include "game/enemies/FinalDragon.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/DragonFireball.hpp"
#include "game/enemies/Ending.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/World.hpp"

namespace quarn {

void FinalDragon::OnCreate() {
  fireballs.reserve(16);
}

void FinalDragon::OnStart() {
  if (!Animator.WasSet()) Animator = Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes);
  if (eng::Animator* a = Animator.Get()) a->SetEnabled(true);
}

void FinalDragon::SetTrigger(const char* name) {
  if (eng::Animator* a = Animator.Get()) a->SetTrigger(eng::NameId(name));
}

// Without a heroine or a world this gives column 0, which is within ReachColumn and so selects a
// throw rather than a bite.
int FinalDragon::HeroineColumn() const {
  const Digger* heroine = HazardContext::Heroine();
  return heroine && World::HasInstance() ? World::Instance().NormalizeCoord(heroine->Coord).x : 0;
}

void FinalDragon::OnFixedStep() {
  if (HitPoints <= 0) return;
  const Digger* heroine = HazardContext::Heroine();
  if (!heroine) return;
  const float now = eng::Time::Now();
  const float distance =
      eng::Vec3::Distance(heroine->Owner().GetTransform().Position(), Owner().GetTransform().Position());
  const Walker* walker = heroine->GetWalker();
  // lastAttack is stamped when a routine starts, not when it ends. With a period of 1 s and a gap
  // of 1.5 s, a new routine can begin before the previous one reaches its second clip. The time
  // stamps start at -1000 so that neither time check delays the first attack.
  if (now - lastAttack > AttackPeriod && now - hitTime > HitPause && distance < AttackRange && walker &&
      walker->IsGrounded && !heroine->IsDead) {
    if (!started) {
      started = true;
      SetTrigger("start");
    }
    lastAttack = now;
    StartRoutine(AttackRoutine());
  }
  // Music begins at 12 units, before the attack range of 10. Walking away does not stop it; the
  // death of the heroine or of the dragon does.
  DiggerSound* music = MusicAudio.Get();
  if (music && !music->IsPlaying() && !IsDead && distance < MusicRange && !heroine->IsDead) music->Play();
  if (music && music->IsPlaying() && heroine->IsDead) music->Stop();
}

eng::Routine FinalDragon::AttackRoutine() {
  for (int i = 0; i < 2; ++i) {
    if (i > 0) co_await eng::Seconds(AttackGap);
    // The dragon may have died during the gap.
    if (IsDead) co_return;
    // Read again on each pass, so one routine can mix both attacks: column 6 gets a bite with its
    // event after 0.6 s, column 5 a throw after 0.5 s.
    const bool bite = HeroineColumn() > ReachColumn;
    if (bite) HazardContext::Play(BiteAudio);
    SetTrigger(bite ? "attack_bite" : "attack");
    AttackStartEvent();
    // Routines can overlap, so a new wind-up starts only when none is pending.
    if (!windUp.Running()) windUp = StartRoutine(Clip(bite ? BiteEventTime : ThrowEventTime, bite));
  }
}

// A throw begun at 10.0 is due at 10.5: a blow at 10.3 makes hitTime later than start and drops
// it, while a blow from before 10.0 does not.
eng::Routine FinalDragon::Clip(float eventTime, bool bite) {
  const float start = eng::Time::Now();
  clipStart = start;
  clipBites = bite;
  co_await eng::Seconds(eventTime);
  // A strike during the wind-up plays the "hit" clip instead of the attack.
  if (hitTime >= start) co_return;
  if (bite)
    BiteAttackEvent();
  else
    AttackEvent();
}

void FinalDragon::AttackStartEvent() {
  HazardContext::Play(AttackAudio);
}

void FinalDragon::IntroAudioEvent() {
  HazardContext::Play(LandAudio);
}

void FinalDragon::AttackEvent() {
  if (IsDead || !World::HasInstance()) return;
  Digger* heroine = HazardContext::Heroine();
  eng::SceneObject* tmpl = Fireball.Get();
  if (!heroine || !tmpl) return;
  World& world = World::Instance();
  quarn::Coord cell = world.NormalizeCoord(heroine->Coord);
  // She may have moved on during the wind-up, so the aim is held at ReachColumn: from column 7 the
  // ball still goes to column 5.
  cell.x = std::min(cell.x, ReachColumn);
  eng::Vec3 target = world.GetPositionFromCoord(cell) + eng::Vec3{0, -0.5f, 0};
  // The opening throw is aimed one unit further along x than the later ones.
  if (firstAttack) target = target + eng::Vec3{1, 0, 0};
  firstAttack = false;
  DragonFireball* ball = SpentFireball();
  if (!ball) {
    eng::SceneObject& copy = eng::Instantiate(*tmpl, Owner().Parent(), false);
    copy.SetActive(true);
    ball = copy.Get<DragonFireball>();
    if (!ball) return;
    // Held by reference, so a ball that has been destroyed reads as null and SpentFireball passes
    // over it.
    fireballs.emplace_back(ball);
  }
  const eng::SceneObject* from = FireStart.Get();
  ball->Fire(from ? from->GetTransform().Position() : Owner().GetTransform().Position(), target);
  HazardContext::Play(FireParticles);
}

DragonFireball* FinalDragon::SpentFireball() {
  // A ball that burnt out is thrown again: a long fight keeps a handful of them, not one per throw.
  for (const auto& ref : fireballs) {
    DragonFireball* ball = ref.Get();
    // Not moving is the only mark of a spent ball, so a ball must be fired right after it is
    // handed out.
    if (!ball || ball->Moving()) continue;
    if (quarn::Breakable* b = ball->Breakable.Get()) b->Unbreak();
    ball->Owner().SetActive(true);
    return ball;
  }
  return nullptr;
}

// The column is checked again because she can step back during the wind-up; at column 5 or less
// the bite misses. The hitter passed on is whatever stands at BiteColumn in her row.
void FinalDragon::BiteAttackEvent() {
  if (IsDead || HeroineColumn() <= ReachColumn) return;
  Digger* heroine = HazardContext::Heroine();
  if (!heroine) return;
  World& world = World::Instance();
  quarn::Coord jaw = world.NormalizeCoord(heroine->Coord);
  jaw.x = BiteColumn;
  heroine->OnHit(eng::Vec3::Down(), world.GetTile(jaw), nullptr);
}

// The time is stamped even on the killing blow. Hit points go 3, 2, 1, 0, and the third blow calls
// Die in place of the "hit" clip.
void FinalDragon::OnHit(eng::Vec3, WorldObject*) {
  if (IsDead) return;
  hitTime = eng::Time::Now();
  HazardContext::Play(HitAudio);
  HitPoints -= 1;
  if (HitPoints <= 0)
    Die();
  else
    SetTrigger("hit");
}

// A bounce costs no hit points and leaves hitTime alone, so it neither pauses the attacks nor
// cancels a wind-up.
void FinalDragon::OnHammerHit() {
  bounceTime = eng::Time::Now();
  SetTrigger("bellybounce");
  HazardContext::Play(BellyHit);
}

void FinalDragon::Die() {
  if (IsDead) return;
  // Set before anything else, so a second call returns early and the reward is paid once.
  IsDead = true;
  deathTime = eng::Time::Now();
  if (eng::Animator* a = Animator.Get()) a->SetBool(eng::NameId("dead"), true);
  HazardContext::Stop(MusicAudio);
  Digger* heroine = HazardContext::Heroine();
  if (heroine) heroine->IncrementCoins(nullptr, Reward);
  SaveGame& save = SaveGame::Instance();
  save.SetCharacterRescued(save.CurrentCharacter(), true);
  HazardContext::Mission(MissionType::EscapeTower);
  const WorldObject* chicken = World::HasInstance() ? World::Instance().GameLink().LiveChicken() : nullptr;
  if (chicken) HazardContext::Mission(MissionType::EscapeTowerWithChicken);
  // Balls still in flight are stopped before the ending starts.
  for (const auto& ref : fireballs)
    if (DragonFireball* ball = ref.Get(); ball && ball->Moving()) ball->Stop();
  if (quarn::Ending* ending = Ending.Get()) ending->DoEnding();
}

void FinalDragon::Describe(eng::TypeBuilder<FinalDragon>& t) {
  t.Name("FinalDragon").Base<eng::Component>();
  t.Field("Animator", &FinalDragon::Animator);
  t.Field("FireStart", &FinalDragon::FireStart);
  t.Field("AttackPeriod", &FinalDragon::AttackPeriod);
  t.Field("Fireball", &FinalDragon::Fireball);
  t.Field("FireParticles", &FinalDragon::FireParticles);
  t.Field("HitPoints", &FinalDragon::HitPoints);
  t.Field("AttackAudio", &FinalDragon::AttackAudio);
  t.Field("HitAudio", &FinalDragon::HitAudio);
  t.Field("MusicAudio", &FinalDragon::MusicAudio);
  t.Field("LandAudio", &FinalDragon::LandAudio);
  t.Field("BiteAudio", &FinalDragon::BiteAudio);
  t.Field("BellyHit", &FinalDragon::BellyHit);
  t.Field("Ending", &FinalDragon::Ending);
  t.Runtime("lastAttack", &FinalDragon::lastAttack);
  t.Runtime("hitTime", &FinalDragon::hitTime);
  t.Runtime("firstAttack", &FinalDragon::firstAttack);
  t.Runtime("started", &FinalDragon::started);
  t.Runtime("IsDead", &FinalDragon::IsDead);
  t.Runtime("clipStart", &FinalDragon::clipStart);
  t.Runtime("clipBites", &FinalDragon::clipBites);
  t.Runtime("bounceTime", &FinalDragon::bounceTime);
  t.Runtime("deathTime", &FinalDragon::deathTime);
}

}  // namespace quarn
