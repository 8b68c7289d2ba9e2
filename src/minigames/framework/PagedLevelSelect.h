#pragma once
// The paged level-select screen: as many copies of the page template as the level count needs
// (ceil(count / buttons per page)), laid side by side by page width, each button's decorations
// told their level (page × buttons per page + button index, also past the last level). The
// centre-on-child scroller on the screen's object reports the centred page: a page other than the
// current one becomes current and fires `onLevelPageChange`. A level button reports its index
// plus the current page's first level on `onLevelSelected`. The arrows are enabled unless the
// centred page is the first (left) or the last (right).
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"

namespace Engine {
class GameObject;
class UIButton;
class UICenterOnChild;
class UIWidget;
}  // namespace Engine

namespace MiniGames::UI {

using MiniGameUI_LevelSelected = Engine::Delegate<void(int32_t)>;
using MiniGameUI_LevelPageChange = Engine::Delegate<void()>;

// A game's decoration of a level button (number, lock, stars).
class IPagedLevelSelectButtonHelper {
 public:
  virtual ~IPagedLevelSelectButtonHelper() = default;
  virtual void SetButtonLevel(int32_t inLevel, int32_t inLevelsPerPage) = 0;
};

class PagedLevelSelectPage : public SceneBehaviour {
  KVRT_TYPE(PagedLevelSelectPage, SceneBehaviour, "MiniGames.UI.PagedLevelSelectPage")

 public:
  PagedLevelSelectPage() = default;
  PagedLevelSelectPage(const PagedLevelSelectPage& other) : SceneBehaviour(other) {}

  void Setup(int32_t inPage, int32_t buttonCount);
  // The page widget's width; 0 without a widget.
  float Width() const;

 private:
  Engine::Ref<Engine::UIWidget> _widget;
};

class PagedLevelSelectScreen;

class PagedLevelSelectButton : public SceneBehaviour {
  KVRT_TYPE(PagedLevelSelectButton, SceneBehaviour, "MiniGames.UI.PagedLevelSelectButton")

 public:
  PagedLevelSelectButton() = default;
  PagedLevelSelectButton(const PagedLevelSelectButton& other)
      : SceneBehaviour(other), buttonIndex(other.buttonIndex) {}

  int32_t buttonIndex = 0;
  void BtnClicked();

 protected:
  void Start() override;

 private:
  Engine::Ref<PagedLevelSelectScreen> _levelSelectScreen;
};

class PagedLevelSelectScreen : public SceneBehaviour {
  KVRT_TYPE(PagedLevelSelectScreen, SceneBehaviour, "MiniGames.UI.PagedLevelSelectScreen")

 public:
  PagedLevelSelectScreen() = default;
  PagedLevelSelectScreen(const PagedLevelSelectScreen& other);
  ~PagedLevelSelectScreen() override;

  Engine::Ref<Engine::UIButton> pageButtonLeft, pageButtonRight;
  Engine::Ref<Engine::GameObject> pageTemplate;
  Engine::Ref<Engine::UICenterOnChild> pageCenterer;
  MiniGameUI_LevelSelected onLevelSelected;
  MiniGameUI_LevelPageChange onLevelPageChange;

  int32_t levelsPerPage() const { return _levelsPerPage; }
  int32_t currentPage() const { return _currentPage; }
  const std::vector<Engine::Ref<PagedLevelSelectPage>>& pages() const { return _pages; }

  void Setup(int32_t inLevelCount);
  void ShowPage(int32_t inPage);
  void BtnClicked_PageNext();
  void BtnClicked_PagePrev();
  void BtnClicked_LevelSelected(int32_t inButtonIndex);
  void OnCenteredCallback(Engine::GameObject* centered);
  void UpdateArrows();

 private:
  // The index of the page the scroller has centred; -1 for none.
  int32_t CenteredPage() const;
  void Unregister();

  int32_t _levelsPerPage = 0;
  std::vector<Engine::Ref<PagedLevelSelectPage>> _pages;
  Engine::Ref<Engine::UICenterOnChild> _pageCenterer;
  int32_t _currentPage = 0;
};

}  // namespace MiniGames::UI
