#pragma once
// The games window ("UI_Window_Games"): every mini-game of list "26346" on a paged grid of game
// buttons. Opening it starts the build on the window, hides the HUD's spinner and shows the reward
// alert; the build shows `groupLoading`, brings the onboarding games ("27239", "60346", "70469")
// forward to index 7 while the onboarding event "55386" is open, puts the remotely configured game
// ("FirstMinigameAndHighlight") first and highlights it, builds the grid from page 0, hides
// `groupLoading` once the grid is ready and attaches the onboarding event's tooltip to a game
// button under the grid's parent. The highlighted game id lives only while the window is open.
// The grid's parent, tile template and tiles per page come from the window's template.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace Engine
class IMessage;
class MiniGameDef;
class PageSystemInfo;

class UI_Window_Games : public KVRTWindow {
  KVRT_TYPE(UI_Window_Games, KVRTWindow, "UI_Window_Games")
  KVRT_MEMBERS(UI_Window_Games)

 public:
  static constexpr const char* _windowId = "UI_Window_Games";
  // The game a button highlights with its starburst.
  inline static std::string HighlightedMinigameDefId;

  UI_Window_Games();
  UI_Window_Games(const UI_Window_Games& other);
  ~UI_Window_Games() override;

  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::GameObject> groupLoading, groupRewardCount, achievementTab;
  Engine::Ref<Engine::UILabel> rewardCountLabel;
  // The grid record's settings from the template, handed to `pageSystemInfo` by the build.
  Engine::Ref<Engine::Transform> pageSystemParent;
  Engine::Ref<Engine::GameObject> tileTemplate;
  int32_t itemCountPerPage = 6;

  // The defs of the list's ids in order, without games whose def or level def is missing or
  // whose level is not available.
  static std::vector<std::shared_ptr<MiniGameDef>> GetMinigameList(const std::string& listDefId);
  // Moves the element at `from` so that it ends at `to`; a move beyond the end appends it.
  static void MoveToIndex(std::vector<std::shared_ptr<MiniGameDef>>& list, size_t from, size_t to);
  void UpdateMiniGameRewardAlert(IMessage& message);
  void UpdateMiniGameRewardAlert();
  void BtnClickedPVPTab();
  void BtnClicked_MiniGameRewards();
  // The game list the last build handed to the grid.
  const std::vector<std::shared_ptr<MiniGameDef>>& builtList() const { return builtList_; }

  void OnOpen() override;
  void OnClose() override;

 protected:
  void MOnDestroy() override;

 private:
  Engine::Routine Build();
  void Listen(bool on);

  std::vector<std::shared_ptr<MiniGameDef>> builtList_;
  bool listening_ = false;
};
