/*
 * Carries framing one way, from source to target; the source is never written.
 */
#include "game/effects/CopyCameraAspect.hpp"

#include "engine/render/Camera.hpp"

namespace quarn {

void CopyCameraAspect::OnLateFrame() {
  const eng::Camera* source = Source.Get();
  eng::Camera* target = Target.Get();
  // With either reference null nothing is copied, so the target keeps the framing it had last.
  if (!source || !target) return;
  if (target->Aspect() != source->Aspect()) target->SetAspect(source->Aspect());
  if (target->OrthographicSize != source->OrthographicSize)
    target->OrthographicSize = source->OrthographicSize;
}

void CopyCameraAspect::Describe(eng::TypeBuilder<CopyCameraAspect>& t) {
  t.Name("CopyCameraAspect").Base<eng::Component>();
  t.Field("Source", &CopyCameraAspect::Source).Field("Target", &CopyCameraAspect::Target);
}

}  // namespace quarn
