#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/render/DrawList.hpp"

namespace eng {

// Where new particles start: the emitter's point, a box or a circle round it, or the outline of a
// renderer's bounds (flames licking round a burning object).
enum class ParticleShape : uint8_t { Point, Box, Circle, Outline };
// How a particle is drawn: a spinning square, a round dot, or a soft glow sprite.
enum class ParticleLook : uint8_t { Square, Dot, Soft };

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int minCount = 1, maxCount = 1;
};

struct ParticleColorKey {
  float t = 0;  // 0 at birth, 1 at death
  Rgba color;
};

// What one kind of effect looks like and how it moves, as content describes it ("fx/<name>.json").
// Directions are degrees counter-clockwise from world right; spread is the whole width of the cone.
struct ParticleEffect {
  static constexpr int MaxBursts = 4;
  static constexpr int MaxColorKeys = 4;
  static constexpr int MaxCapacity = 512;

  std::string name;
  float duration = 1;  // one cycle of emission
  bool loop = false;
  float rate = 0;  // particles per second while emitting
  std::array<ParticleBurst, MaxBursts> bursts{};
  int burstCount = 0;
  float lifeMin = 0.5f, lifeMax = 1;
  float speedMin = 1, speedMax = 2;
  float angle = 90, spread = 360;
  float gravity = 0;               // units per second squared, downwards
  float drag = 0;                  // share of the velocity lost per second
  float spinMin = 0, spinMax = 0;  // degrees per second
  float sizeStart = 0.1f, sizeEnd = 0.1f;
  float sizeJitter = 0;  // each particle's size is scaled by 1 +- this
  std::array<ParticleColorKey, MaxColorKeys> colors{};
  int colorCount = 1;
  ParticleShape shape = ParticleShape::Point;
  Vec2 shapeSize{0, 0};  // box: full size; circle: (radius, 0)
  ParticleLook look = ParticleLook::Square;
  BlendMode blend = BlendMode::Normal;
  int capacity = 64;

  // Colour at a point of life, between the keys.
  Rgba ColorAt(float t) const;
  float SizeAt(float t) const { return sizeStart + (sizeEnd - sizeStart) * t; }

  // Reads an effect; each problem is logged with the file's name and the field keeps its default.
  // Returns the number of problems.
  static int Parse(const Json& doc, const std::string& file, ParticleEffect& out);
};

}  // namespace eng
