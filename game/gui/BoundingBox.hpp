#pragma once
#include "engine/object/Component.hpp"
#include "engine/physics/Aabb.hpp"

namespace quarn {

// Fits a designed screen area into the actual screen: the object's position and scale are the
// reference rectangle; its parent view is scaled so the rectangle fills the GUI camera's view in one
// direction, aligned in the other, and placed at the depth of its ZIndex. Lays out again when the
// screen size changes; the layout waits for the GUI to be ready.
class BoundingBox : public eng::ComponentOf<BoundingBox> {
 public:
  enum class HAlign { Left = 0, Center = 1, Right = 2 };
  enum class VAlign { Center = 0, Top = 1, Bottom = 2 };

  bool DisableAlignment = false;
  HAlign Alignment = HAlign::Center;
  VAlign VerticalAlignment = VAlign::Center;

  // The reference rectangle: centre at the world position, size the local x and y scale.
  eng::Aabb Bounds() const;
  void Apply();
  void ApplyWithBounds(const eng::Aabb& box);
  // The layout itself, for a camera rectangle of the given centre, size and aspect.
  void Layout();
  int LayoutCount() const { return layouts_; }

  void OnStart() override;
  void OnFrame() override;

  static void Describe(eng::TypeBuilder<BoundingBox>& t);

 private:
  int width_ = 0, height_ = 0;
  eng::Aabb appliedBounds_{};
  int layouts_ = 0;
};

}  // namespace quarn

template <>
struct eng::EnumNames<quarn::BoundingBox::HAlign> {
  static const std::vector<std::pair<std::string, quarn::BoundingBox::HAlign>>* Get();
};
template <>
struct eng::EnumNames<quarn::BoundingBox::VAlign> {
  static const std::vector<std::pair<std::string, quarn::BoundingBox::VAlign>>* Get();
};
