#include <gtest/gtest.h>

#include "engine/loop/AllocationGuard.hpp"
#include "game/gui/GuiPainter.hpp"
#include "tests/game/gui/GuiSample.hpp"

namespace {

// A screen that does not change draws every frame without touching the heap: texts keep their
// layouts, graphics their sprites, the draw list its capacity, and touch records are reused.
TEST(GuiStaticFrameTest, AStaticScreenAllocatesNothingPerFrame) {
  if (!eng::AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  quarn::test::GuiKit kit;
  quarn::test::GuiSample sample(kit);
  kit.script.Frames(30);
  ASSERT_GE(kit.gui->Painter().DrawnGraphics(), 24);
  const uint64_t before = eng::AllocationGuard::Count();
  kit.script.Frames(20);
  EXPECT_EQ(eng::AllocationGuard::Count() - before, 0u);
}

}  // namespace
