/*
 * Looks up the game's layers by name in the current engine on each call and turns them into bit
 * masks; Register supplies the names beforehand.
 */
#include "game/world/Layer.hpp"

#include "engine/loop/Engine.hpp"

namespace quarn {

namespace {
int Find(const char* name) {
  eng::Engine* e = eng::Engine::CurrentOrNull();
  return e ? e->LayerFromName(name) : -1;
}
uint32_t MaskOf(int layer) {
  // An unknown name or the lack of a current engine arrives here as -1 and gives a mask with no
  // bits set.
  return layer < 0 ? 0u : eng::Engine::LayerMask(layer);
}
}  // namespace

int Layer::Digger() {
  return Find("Digger");
}
int Layer::Cube() {
  return Find("Cube");
}
int Layer::Enemy() {
  return Find("Enemy");
}
int Layer::Coin() {
  return Find("Coin");
}
int Layer::Lights() {
  return Find("Lights");
}
uint32_t Layer::DiggerMask() {
  return MaskOf(Digger());
}
uint32_t Layer::CubeMask() {
  return MaskOf(Cube());
}
uint32_t Layer::EnemyMask() {
  return MaskOf(Enemy());
}
uint32_t Layer::CoinMask() {
  return MaskOf(Coin());
}

void Layer::Register(eng::Engine& engine) {
  const std::pair<int, const char*> table[] = {
      {kDigger, "Digger"}, {kCube, "Cube"}, {kEnemy, "Enemy"}, {kCoin, "Coin"}, {kLights, "Lights"}};
  // A name already in the table keeps its slot, so a layer's number can differ from its k
  // constant.
  for (auto& [layer, name] : table)
    if (engine.LayerFromName(name) < 0) engine.SetLayerName(layer, name);
}

}  // namespace quarn
