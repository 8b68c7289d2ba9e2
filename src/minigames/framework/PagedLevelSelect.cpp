/*
 * Setup builds the row of pages, and from then on moves between them come in two ways: arrow
 * clicks step from the centred page through ShowPage, and the scroller's own reports arrive in
 * OnCenteredCallback. Both paths end in UpdateArrows. A level click goes from the button to its
 * parent screen, which adds the offset of _currentPage. Setup has to run first, since it fills
 * _pages and _levelsPerPage, which the other handlers read.
 */
#include "minigames/framework/PagedLevelSelect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"

namespace MiniGames::UI {

// --- page ---

void PagedLevelSelectPage::Setup(int32_t /*inPage*/, int32_t /*buttonCount*/) { _widget = GetComponent<Engine::UIWidget>(); }

// The widget is the one Setup looked up, so a call before Setup gives 0.
float PagedLevelSelectPage::Width() const {
  const Engine::UIWidget* widget = _widget.get();
  return widget ? static_cast<float>(widget->width) : 0.0f;
}

// --- button ---

void PagedLevelSelectButton::Start() { _levelSelectScreen = GetComponentInParent<PagedLevelSelectScreen>(); }

// The screen is looked up once in Start; until then a click does nothing.
void PagedLevelSelectButton::BtnClicked() {
  if (PagedLevelSelectScreen* screen = _levelSelectScreen.get()) screen->BtnClicked_LevelSelected(buttonIndex);
}

// --- screen ---

PagedLevelSelectScreen::PagedLevelSelectScreen(const PagedLevelSelectScreen& other)
    : SceneBehaviour(other),
      pageButtonLeft(other.pageButtonLeft),
      pageButtonRight(other.pageButtonRight),
      pageTemplate(other.pageTemplate),
      pageCenterer(other.pageCenterer) {}

PagedLevelSelectScreen::~PagedLevelSelectScreen() { Unregister(); }

// The callback is bound to this screen, so it has to come off before the screen dies or registers
// again. A second call finds the reference cleared and does nothing.
void PagedLevelSelectScreen::Unregister() {
  if (Engine::UICenterOnChild* centerer = _pageCenterer.get())
    centerer->onCenter.Remove(this, &PagedLevelSelectScreen::OnCenteredCallback);
  _pageCenterer = nullptr;
}

void PagedLevelSelectScreen::Setup(int32_t inLevelCount) {
  for (const Engine::Ref<PagedLevelSelectPage>& page : _pages)
    if (page) Engine::Object::Destroy(page->gameObject());
  Unregister();
  _pageCenterer = GetComponent<Engine::UICenterOnChild>();
  if (Engine::UICenterOnChild* centerer = _pageCenterer.get())
    centerer->onCenter.Add(this, &PagedLevelSelectScreen::OnCenteredCallback);
  const Engine::GameObject* templateObject = pageTemplate.get();
  // A missing template gives 0, which skips the building below; the page loop could not end with
  // 0, as p * 0 stays below any positive level count.
  _levelsPerPage = templateObject
                       ? static_cast<int32_t>(templateObject->GetComponentsInChildren<PagedLevelSelectButton>(true).size())
                       : 0;
  if (_levelsPerPage > 0) {
    _pages.clear();
    // With 25 levels and 12 buttons a page, p * 12 gives 0, 12 and 24, so three pages are made and
    // 36 ends the loop.
    for (int32_t p = 0; p * _levelsPerPage < inLevelCount; ++p) {
      Engine::GameObject* copy = Engine::GameObject::Instantiate(*templateObject);
      PagedLevelSelectPage* page = copy->GetComponent<PagedLevelSelectPage>();
      if (!page) page = copy->AddComponent<PagedLevelSelectPage>();
      // Has to come before Width is read below, because it finds the page's widget.
      page->Setup(p, _levelsPerPage);
      copy->transform()->SetParent(transform(), false);
      copy->SetName(copy->name() + std::to_string(p + 1));
      copy->transform()->SetLocalScale(Engine::Vector3::one());
      Engine::Vector3 position = copy->transform()->localPosition();
      position.x = static_cast<float>(p) * page->Width();
      copy->transform()->SetLocalPosition(position);
      _pages.emplace_back(page);
      // Helpers are found by cast among the behaviours on and below each button. Button index 3 on
      // page 2 with 12 a page is told 2 * 12 + 3 = 27.
      for (PagedLevelSelectButton* button : copy->GetComponentsInChildren<PagedLevelSelectButton>(true))
        for (Engine::Behaviour* part : button->gameObject()->GetComponentsInChildren<Engine::Behaviour>(true))
          if (auto* helper = dynamic_cast<IPagedLevelSelectButtonHelper*>(part))
            helper->SetButtonLevel(p * _levelsPerPage + button->buttonIndex, _levelsPerPage);
    }
  }
  ShowPage(_currentPage);
}

void PagedLevelSelectScreen::ShowPage(int32_t inPage) {
  if (inPage >= 0 && static_cast<size_t>(inPage) < _pages.size() && _pages[static_cast<size_t>(inPage)] &&
      pageCenterer)
    pageCenterer->CenterOn(_pages[static_cast<size_t>(inPage)]->transform());
  _currentPage = inPage;
  UpdateArrows();
}

int32_t PagedLevelSelectScreen::CenteredPage() const {
  const Engine::GameObject* centered = pageCenterer ? pageCenterer->centeredObject() : nullptr;
  if (!centered) return -1;
  for (size_t i = 0; i < _pages.size(); ++i)
    if (_pages[i] && _pages[i]->gameObject() == centered) return static_cast<int32_t>(i);
  return -1;
}

void PagedLevelSelectScreen::UpdateArrows() {
  const int32_t centered = CenteredPage();
  // Without pages this is -1, the same as "nothing centred", so the right arrow is disabled. With
  // a single centred page both arrows are.
  const auto last = static_cast<int32_t>(_pages.size()) - 1;
  if (pageButtonLeft) pageButtonLeft->isEnabled = centered != 0;
  if (pageButtonRight) pageButtonRight->isEnabled = centered != last;
}

// With no page centred the arrows stay where they are: -1 names no page.
void PagedLevelSelectScreen::BtnClicked_PageNext() {
  if (const int32_t centered = CenteredPage(); centered >= 0) ShowPage(centered + 1);
}

void PagedLevelSelectScreen::BtnClicked_PagePrev() {
  if (const int32_t centered = CenteredPage(); centered >= 0) ShowPage(centered - 1);
}

void PagedLevelSelectScreen::BtnClicked_LevelSelected(int32_t inButtonIndex) {
  onLevelSelected.Invoke(inButtonIndex + _levelsPerPage * _currentPage);
}

void PagedLevelSelectScreen::OnCenteredCallback(Engine::GameObject* centered) {
  int32_t found = -1;
  for (size_t i = 0; i < _pages.size(); ++i)
    if (_pages[i] && _pages[i]->gameObject() == centered) found = static_cast<int32_t>(i);
  if (found >= 0 && found != _currentPage) {
    // Set before the event fires, so listeners that read currentPage() see the new page.
    _currentPage = found;
    onLevelPageChange.Invoke();
  }
  UpdateArrows();
}

}  // namespace MiniGames::UI
