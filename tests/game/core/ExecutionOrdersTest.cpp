#include "game/core/ExecutionOrders.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/GameTypes.hpp"
#include "game/gui/InitGuiView.hpp"
#include "game/mechanics/Walker.hpp"

namespace {

// The frame's documented order: type name, frame value, fixed value.
struct Documented {
  const char* name;
  int frame;
  int fixed;
};
constexpr Documented kDocumented[] = {
    {"MainThreadRunner", -300, 0},
    {"Gui", -200, 0},
    {"GameInput", -100, 0},
    {"World", 0, -100},
    {"Digger", -50, 100},
    {"GameCamera", 50, 0},
    {"Game", 60, 0},
    {"Music", 70, 0},
    {"GuiView", 80, 0},
};

// Every type of the table runs where it is documented once the game's types are registered, and no
// registration elsewhere overrides it.
TEST(ExecutionOrdersTest, RegisteredOrdersAreTheDocumentedTable) {
  eng::Engine engine;
  quarn::RegisterGameTypes(engine);
  std::map<std::string, eng::ExecutionOrder> table;
  for (const quarn::ExecutionOrderEntry& entry : quarn::GameExecutionOrders()) {
    table[entry.type->name] = entry.order;
    const eng::ExecutionOrder registered = engine.OrderOf(*entry.type);
    EXPECT_EQ(registered.frame, entry.order.frame) << entry.type->name;
    EXPECT_EQ(registered.fixed, entry.order.fixed) << entry.type->name;
  }
  ASSERT_EQ(table.size(), std::size(kDocumented));
  for (const Documented& d : kDocumented) {
    ASSERT_TRUE(table.count(d.name)) << d.name << " is missing from the table";
    EXPECT_EQ(table[d.name].frame, d.frame) << d.name;
    EXPECT_EQ(table[d.name].fixed, d.fixed) << d.name;
  }
}

// A kind of view takes its base's place; a mover that is not listed runs at 0 in both.
TEST(ExecutionOrdersTest, DerivedAndUnlistedTypes) {
  eng::Engine engine;
  quarn::RegisterGameTypes(engine);
  EXPECT_EQ(engine.OrderOf(eng::TypeOf<quarn::InitGuiView>()).frame, 80);
  const eng::ExecutionOrder walker = engine.OrderOf(eng::TypeOf<quarn::Walker>());
  EXPECT_EQ(walker.frame, 0);
  EXPECT_EQ(walker.fixed, 0);
}

}  // namespace
