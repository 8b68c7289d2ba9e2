/*
 * Builds the list of playable mini-games and hands it to a paged grid of tiles. Opening starts the
 * `Build` coroutine and listens for reward updates; `Build` filters the list, reorders it, fills
 * the shared `PageSystemInfo` and then waits for the grid to be ready. The highlighted id is
 * static state that the tiles read during their set-up, so it is written before the grid is
 * created and cleared on close.
 */
#include "ui/minigames/UI_Window_Games.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "data/charts/ConditionalEventChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "data/features/SocialEventDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/minigames/UI_Btn_MiniGame.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/analytics/RemoteTestSetting.h"
#include "core/messaging/EventID.h"
#include "util/SharedUtils.h"
#include "util/TargetMode.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_PageSystem.h"

namespace {

constexpr const char* kGamesWindowList = "26346";
constexpr const char* kGamesHighlightTest = "FirstMinigameAndHighlight";
constexpr const char* kGamesPVPWindow = "UI_Window_PVPGames";
constexpr const char* kGamesRewardsWindow = "UI_Window_MiniGameRewards";
constexpr const char* kGamesOnboardingEvent = "55386";
// Used only to test membership: the order of the ids here has no effect, as the games are
// collected in list order.
constexpr const char* kGamesBroughtForward[] = {"27239", "60346", "70469"};
constexpr size_t kGamesForwardIndex = 7;

void ShowGamesGroup(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The onboarding step is open while the conditional-event manager exists and has not completed it
// (an event without a def is not completed).
bool GamesOnboardingOpen(const ConditionalEventDef* event) {
  const SharedUtils::TipEnvironment& tips = SharedUtils::TipEnv();
  // The environment supplies its checks as callbacks that may be unset; without the first one the
  // step counts as not open and the list keeps its order.
  if (!tips.conditionalEventManagerExists || !tips.conditionalEventManagerExists()) return false;
  return !(event && tips.isCompleted && tips.isCompleted(*event));
}

// The game buttons under a transform, for the onboarding tooltip.
SharedUtils::ComponentFinder GameButtonFinder() {
  // `first` follows the caller's choice about inactive objects, while `all` includes them in every
  // case, so tiles on hidden pages are found too.
  SharedUtils::ComponentFinder finder;
  finder.first = [](Engine::Transform* t, bool includeInactive) -> Engine::Component* {
    return t->gameObject()->GetComponentInChildren<UI_Btn_MiniGame>(includeInactive);
  };
  finder.all = [](Engine::Transform* t) {
    std::vector<Engine::Component*> out;
    for (UI_Btn_MiniGame* b : t->gameObject()->GetComponentsInChildren<UI_Btn_MiniGame>(true)) out.push_back(b);
    return out;
  };
  return finder;
}

}  // namespace

Engine::MemberTable UI_Window_Games::MakeMemberTable() {
  using W = UI_Window_Games;
  return Engine::MemberTableBuilder<W>("UI_Window_Games")
      .Base<KVRTWindow>()
      .Field("groupLoading", &W::groupLoading)
      .Field("groupRewardCount", &W::groupRewardCount)
      .Field("rewardCountLabel", &W::rewardCountLabel)
      .Field("achievementTab", &W::achievementTab)
      .Field("pageSystemParent", &W::pageSystemParent)
      .Field("tileTemplate", &W::tileTemplate)
      .Field("itemCountPerPage", &W::itemCountPerPage)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Games);

UI_Window_Games::UI_Window_Games() : pageSystemInfo(std::make_shared<PageSystemInfo>()) {}

// The copy gets a new `PageSystemInfo` instead of sharing the pointer; otherwise the build of one
// window would overwrite the grid record of the other. The built list and the listening flag also
// start fresh, since the copy has registered no listener.
UI_Window_Games::UI_Window_Games(const UI_Window_Games& other)
    : KVRTWindow(other),
      pageSystemInfo(std::make_shared<PageSystemInfo>()),
      groupLoading(other.groupLoading),
      groupRewardCount(other.groupRewardCount),
      achievementTab(other.achievementTab),
      rewardCountLabel(other.rewardCountLabel),
      pageSystemParent(other.pageSystemParent),
      tileTemplate(other.tileTemplate),
      itemCountPerPage(other.itemCountPerPage) {}

// The listener is registered with this object's address, so it must be gone before the memory is,
// even if neither `OnClose` nor `MOnDestroy` has run.
UI_Window_Games::~UI_Window_Games() { Listen(false); }

std::vector<std::shared_ptr<MiniGameDef>> UI_Window_Games::GetMinigameList(const std::string& listDefId) {
  std::vector<std::shared_ptr<MiniGameDef>> games;
  const auto list = ListChartData::GetDefWithDefID(listDefId, false);
  if (!list) return games;
  for (const std::string& id : list->refs) {
    auto game = MiniGameChartData::GetDefWithDefID(id, false);
    if (!game) continue;
    const auto level = LevelChartData::GetDefWithDefID(game->levelRef, false);
    if (!level || !level->IsAvailable()) continue;
    games.push_back(std::move(game));
  }
  return games;
}

// The target counts positions after the removal. In A B C D, moving 3 to 1 gives A D B C, and
// moving 0 to 2 gives B C A D. A target of 7 in that list is cut to 3, the size left after the
// erase, so the element goes last. A `from` outside the list changes nothing.
void UI_Window_Games::MoveToIndex(std::vector<std::shared_ptr<MiniGameDef>>& list, size_t from, size_t to) {
  if (from >= list.size()) return;
  std::shared_ptr<MiniGameDef> moved = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())), std::move(moved));
}

void UI_Window_Games::Listen(bool on) {
  // Makes repeated calls harmless: close, destroy and the destructor all switch listening off, but
  // the listener is removed once.
  if (on == listening_) return;
  listening_ = on;
  if (on)
    CoreMessageManager::AddListener(EventID::OnMiniGameRewardUpdate, this, &UI_Window_Games::UpdateMiniGameRewardAlert);
  else
    CoreMessageManager::RemoveListener(EventID::OnMiniGameRewardUpdate, this, &UI_Window_Games::UpdateMiniGameRewardAlert);
}

void UI_Window_Games::OnOpen() {
  KVRTWindow::OnOpen();
  StartCoroutine(Build());
  if (IHud* hud = IHud::instance()) hud->Loading(false);
  Listen(true);
  UpdateMiniGameRewardAlert();
  if (!UserInfo::Me::AllowAchievements) ShowGamesGroup(achievementTab, false);
}

void UI_Window_Games::OnClose() {
  KVRTWindow::OnClose();
  Listen(false);
  // The id is shared by all tiles, so one left over would still mark its game in the next opening,
  // even with the remote test off.
  HighlightedMinigameDefId.clear();
}

void UI_Window_Games::MOnDestroy() {
  Listen(false);
  KVRTWindow::MOnDestroy();
}

void UI_Window_Games::UpdateMiniGameRewardAlert(IMessage&) { UpdateMiniGameRewardAlert(); }

// Without an achievement manager no reward waits: the alert stays hidden.
void UI_Window_Games::UpdateMiniGameRewardAlert() { ShowGamesGroup(groupRewardCount, false); }

void UI_Window_Games::BtnClickedPVPTab() {
  if (IHud* hud = IHud::instance()) hud->Loading(true);
  KVRTWindowManager::OpenWindow(kGamesPVPWindow, nullptr);
}

void UI_Window_Games::BtnClicked_MiniGameRewards() { KVRTWindowManager::OpenWindow(kGamesRewardsWindow, nullptr); }

// The order of the steps matters: the onboarding games move first and the remote game after them,
// so the remote game ends at index 0 even if it is also an onboarding game.
Engine::Routine UI_Window_Games::Build() {
  ShowGamesGroup(groupLoading, true);
  std::vector<std::shared_ptr<MiniGameDef>> games = GetMinigameList(kGamesWindowList);
  const std::shared_ptr<ConditionalEventDef> onboarding =
      ConditionalEventChartData::GetDefWithDefID(kGamesOnboardingEvent, false);
  if (GamesOnboardingOpen(onboarding.get())) {
    std::vector<std::shared_ptr<MiniGameDef>> forward;
    for (const auto& game : games)
      if (std::find(std::begin(kGamesBroughtForward), std::end(kGamesBroughtForward), game->defID) !=
          std::end(kGamesBroughtForward))
        forward.push_back(game);
    // Runs backwards because each insertion at 7 pushes the earlier one back. With X, Y and Z at
    // 9, 10 and 11 of 12 games, Z goes to 7, then Y, then X, which leaves X at 7, Y at 8 and Z at
    // 9. The index is searched again each time, since every move shifts the others.
    for (auto it = forward.rbegin(); it != forward.rend(); ++it)
      MoveToIndex(games, static_cast<size_t>(std::find(games.begin(), games.end(), *it) - games.begin()),
                  kGamesForwardIndex);
  }
  RemoteTestSetting highlight;
  // An inactive or missing setting leaves both the order and the highlighted id alone.
  if (RemoteAnalyticsManager::GetRemoteConfigSetting(kGamesHighlightTest, highlight) && highlight.testActive) {
    const auto it = std::find_if(games.begin(), games.end(),
                                 [&](const std::shared_ptr<MiniGameDef>& g) { return g->defID == highlight.testData; });
    if (it != games.end()) MoveToIndex(games, static_cast<size_t>(it - games.begin()), 0);
    HighlightedMinigameDefId = highlight.testData;
  }
  builtList_ = games;
  // The record has to be complete before `CreatePageSystem`, which receives only this record, the
  // games and the start page.
  pageSystemInfo->gamesWindow = this;
  pageSystemInfo->pageSystemParent = pageSystemParent;
  pageSystemInfo->tileTemplate = tileTemplate;
  pageSystemInfo->itemCountPerPage = itemCountPerPage;
  PageSystemInfo::CreatePageSystem(pageSystemInfo, games, 0);
  std::string shown;
  for (const auto& game : games) shown += " " + game->defID;
  DBG_LOG("#Games# Games window lists" + (shown.empty() ? std::string(" none") : shown));
  while (!pageSystemInfo->initialized()) co_yield nullptr;
  ShowGamesGroup(groupLoading, false);
  // Started only after the wait above, because the finder searches for tiles under the grid's
  // parent. It runs on `GCR` rather than on this window, and without a `GCR` no tooltip is
  // attached.
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(SharedUtils::AddDynamicTooltipOf(onboarding, pageSystemParent.get(), GameButtonFinder(),
                                                            false, 0, false, TargetMode::Clone));
}
