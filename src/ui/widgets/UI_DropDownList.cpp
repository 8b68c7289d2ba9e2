/*
 * Builds a scrolling list of entries from a template and treats the centred entry as the chosen
 * one. A click only asks the view to centre an entry; the centring callback then deselects the
 * previous entry and selects the new one, which reports its text and number back to the list. The
 * list keeps that choice and has the username input updated. The first entry is chosen by the same
 * route shortly after the build.
 */
#include "ui/widgets/UI_DropDownList.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/WidgetTweens.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// Turns channels of 0 to 255 into 0 to 1 with full alpha; 113 becomes about 0.443.
constexpr Engine::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

void UI_DropDownItem::Setup(int32_t inWidth, const std::string& inString, UI_DropDownList* homeList, int32_t inIndex,
                            bool localize) {
  colorSelected = Rgb(113, 255, 94);
  colorLabelSelected = Rgb(255, 255, 255);
  colorUnselected = Rgb(128, 128, 128);
  colorLabelUnselected = Rgb(94, 54, 23);
  // Needs the four colours above, as it paints the entry with them. The unselected path does not
  // touch the list, which is only assigned further down.
  SetSelected(false);
  if (auto* widget = GetComponent<Engine::UIWidget>()) widget->width = inWidth;
  if (label) label->text = localize ? LocalizationChartData::GetString(inString) : inString;
  dropDownList = homeList;
  index = inIndex;
}

void UI_DropDownItem::SetSelected(bool InValue) {
  isSelected = InValue;
  if (spriteBG) spriteBG->color = InValue ? colorSelected : colorUnselected;
  if (label) label->color = InValue ? colorLabelSelected : colorLabelUnselected;
  // Deselecting only restores the look: it plays no sound and reports nothing, so the list keeps
  // its stored choice.
  if (!InValue) {
    if (label) label->transform()->SetLocalScale(Engine::Vector3::one());
    return;
  }
  if (dropDownList) dropDownList->SetSelected(label ? label->text : std::string(), index);
  CoreAudioManager::PlayUISound(nameGeneratorSelectSound.get());
  if (label) label->transform()->SetLocalScale({1.3f, 1.3f, 1.3f});
  if (tweenTarget)
    WidgetTweens::ScaleFromTo(tweenTarget.get(), {0.8f, 0.8f, 1}, {1.2f, 1.2f, 1}, 0.5f, GameUIManager::squiggle);
}

void UI_DropDownItem::BtnClicked() {
  // The entry is not selected here; that happens when the view reports it as centred.
  if (dropDownList && dropDownList->centerOnChild) dropDownList->centerOnChild->CenterOn(transform());
}

void UI_DropDownList::MStart() {
  ManagedBehaviour::MStart();
  // Registered before the entries are built, so that the first centring is already heard.
  if (centerOnChild) centerOnChild->onCenter.Add(this, &UI_DropDownList::OnButtonCentered);
  BuildButtons();
}

void UI_DropDownList::BuildButtons() {
  if (!buttonTemplate || !grid) return;
  const int32_t width = spriteScrollBG ? spriteScrollBG->width : 0;
  for (size_t i = 0; i < buttonNames.size(); ++i) {
    Engine::GameObject* copy = SharedUtils::Instance(buttonTemplate->gameObject());
    copy->transform()->SetParent(grid->transform(), false);
    // Set after the parent, because these values are local to the grid; they drop whatever offset
    // and scale the template had.
    copy->transform()->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
    copy->transform()->SetLocalScale(Engine::Vector3::one());
    const ButtonNameEntry& entry = buttonNames[i];
    // Numbers start at 1, so the first entry reports 1 and a currentSelection of 0 means that
    // nothing has been chosen yet.
    const auto number = static_cast<int32_t>(i) + 1;
    auto* item = copy->GetComponent<UI_DropDownItem>();
    // The index is shown as text if asked for, then the entry's own number if it has one; only the
    // last case is a localization id and gets translated.
    if (useIndexAsEntry)
      item->Setup(width, Invariant::ToString(number), this, number, false);
    else if (!entry.number.empty())
      item->Setup(width, entry.number, this, number, false);
    else
      item->Setup(width, entry.localizationDefID, this, number, true);
    spawnedButtons.emplace_back(item);
  }
  // The entries are laid out first, so the scroll view resets to their final places.
  grid->Reposition();
  if (scrollview) scrollview->ResetPosition();
  // The list may be destroyed during the short wait, so the delayed call checks a reference before
  // using it.
  Engine::Ref<UI_DropDownList> self = this;
  OV::Waiters::WaitController::DoAfterWait(0.01f, [self] {
    if (self) self->CenterOnFirst();
  });
}

void UI_DropDownList::SetSelected(const std::string& inString, int32_t inIndex) {
  currentSelection = inIndex;
  currentSelectedString = inString;
  FeatureWindows::UpdateCreateUsernameInput();
  selectionMade = true;
  if (centerHighlight)
    WidgetTweens::ScaleFromTo(centerHighlight.get(), {1, 0.8f, 1}, {1, 1.2f, 1}, 0.5f, GameUIManager::squiggle);
}

void UI_DropDownList::OnButtonCentered(Engine::GameObject* inCentered) {
  if (inCentered == nullptr) return;
  UI_DropDownItem* item = inCentered->GetComponent<UI_DropDownItem>();
  // Centring the same entry again is ignored, so its sound and wobble do not repeat and the list
  // is not told twice.
  if (item != nullptr && item != _prevCentered.get()) {
    if (_prevCentered) _prevCentered->SetSelected(false);
    item->SetSelected(true);
  }
  _prevCentered = item;
}

void UI_DropDownList::CenterOnFirst() {
  // An empty list, or a first entry that has been destroyed, leaves nothing centred.
  if (!spawnedButtons.empty() && spawnedButtons[0] && centerOnChild) centerOnChild->CenterOn(spawnedButtons[0]->transform());
}

void UI_DropDownList::UnselectAll() {
  // Resets the looks only; the stored choice and the last centred entry stay as they were.
  for (const auto& b : spawnedButtons)
    if (b) b->SetSelected(false);
}
