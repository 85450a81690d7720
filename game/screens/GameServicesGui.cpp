/*
 * Carries requests from the game services to their three screens. While the component lives it is
 * registered as the services' screens; each request waits for the GUI, looks up its view, and
 * passes the data and the callback on. The two lists are connected just before one is shown, so
 * the player can switch between them while a single callback moves along.
 */
#include "game/screens/GameServicesGui.hpp"

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/GameServices.hpp"
#include "game/gui/Gui.hpp"
#include "game/screens/GameServicesAchievementsView.hpp"
#include "game/screens/GameServicesLeaderboardView.hpp"
#include "game/screens/GameServicesSignInView.hpp"

namespace quarn {

namespace {
// Returns the first living view of the type, or null without a GUI. The cast gives null for empty
// references and other types, so the loop passes over them.
template <class T>
T* FindView() {
  if (!Gui::HasInstance()) return nullptr;
  for (const eng::Ref<GuiView>& v : Gui::Views().All())
    if (auto* view = dynamic_cast<T*>(v.Get()); view && !view->Dead()) return view;
  return nullptr;
}

std::string PlayerName() {
  return eng::GameServicesProvider::Of(eng::Engine::Current()).PlayerName();
}
}  // namespace

GameServicesSignInView* GameServicesGui::SignInView() {
  return FindView<GameServicesSignInView>();
}
GameServicesLeaderboardView* GameServicesGui::LeaderboardView() {
  return FindView<GameServicesLeaderboardView>();
}
GameServicesAchievementsView* GameServicesGui::AchievementsView() {
  return FindView<GameServicesAchievementsView>();
}

void GameServicesGui::OnCreate() {
  GameServices::SetScreens(this);
}

void GameServicesGui::OnDestroy() {
  // Clears the entry only if it still points here, so screens installed later by another object
  // stay in place.
  if (GameServices::Screens() == this) GameServices::SetScreens(nullptr);
}

void GameServicesGui::WhenReady(std::function<void()> show) {
  // Without a GUI the request still runs: the lookup finds no view, and the caller gets its
  // refusal or close at once.
  if (!Gui::HasInstance()) {
    show();
    return;
  }
  Gui& gui = Gui::Instance();
  if (gui.Ready())
    show();
  else
    gui.RunOnReady(std::move(show));
}

void GameServicesGui::ShowSignIn(const std::string& player, std::function<void(bool)> answer) {
  // The lambda may run after this call has returned, so it owns copies of its arguments, and it
  // looks up the view when it runs. It is mutable so that the callback can be moved out. `answer`
  // must hold a function, as it is called untested; the closing callbacks may be empty.
  WhenReady([player, answer = std::move(answer)]() mutable {
    GameServicesSignInView* view = SignInView();
    if (!view) {
      eng::Log::Warning("Game services: no sign-in screen, the sign-in is declined");
      answer(false);
      return;
    }
    view->Ask(player, std::move(answer));
  });
}

// Each screen gets a handler that opens the other. The handler fetches fresh entries at the moment
// of the switch; if the other screen is absent, it runs the callback instead. Either argument may
// be null, and each show sets the handlers again.
void GameServicesGui::Connect(GameServicesLeaderboardView* board, GameServicesAchievementsView* list) {
  if (board)
    board->OpenAchievements = [list](std::function<void()> closed) {
      if (list)
        list->Show(GameServices::AchievementEntries(), std::move(closed));
      else if (closed)
        closed();
    };
  if (list)
    list->OpenLeaderboard = [board](std::function<void()> closed) {
      if (board)
        board->Show(GameServices::LeaderboardEntries(), PlayerName(), std::move(closed));
      else if (closed)
        closed();
    };
}

void GameServicesGui::ShowLeaderboard(const std::vector<eng::LeaderboardEntry>& scores,
                                      std::function<void()> closed) {
  WhenReady([scores, closed = std::move(closed)]() mutable {
    GameServicesLeaderboardView* board = LeaderboardView();
    if (!board) {
      eng::Log::Warning("Game services: no leaderboard screen");
      if (closed) closed();
      return;
    }
    Connect(board, AchievementsView());
    board->Show(scores, PlayerName(), std::move(closed));
  });
}

void GameServicesGui::ShowAchievements(const std::vector<AchievementEntry>& entries,
                                       std::function<void()> closed) {
  WhenReady([entries, closed = std::move(closed)]() mutable {
    GameServicesAchievementsView* list = AchievementsView();
    if (!list) {
      eng::Log::Warning("Game services: no achievements screen");
      if (closed) closed();
      return;
    }
    Connect(LeaderboardView(), list);
    list->Show(entries, std::move(closed));
  });
}

void GameServicesGui::Describe(eng::TypeBuilder<GameServicesGui>& t) {
  t.Name("GameServicesGui").Base<eng::Component>();
}

}  // namespace quarn
