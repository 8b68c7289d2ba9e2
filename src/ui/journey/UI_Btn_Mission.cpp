/*
 * Fills a missions window row from either a mission or a collection. Both Setup overloads bind the
 * button, store the window, action and definition, then run the same steps: category, icon,
 * calendar and progress. The two definitions exclude each other, and the later steps choose their
 * branch by which one is set. Every optional widget is checked before use, so a template may leave
 * parts out.
 */
#include "ui/journey/UI_Btn_Mission.h"

#include "data/catalogue/OfferDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/features/MissionDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "model/UserInfoMe.h"
#include "ui/journey/UI_Window_Missions.h"
#include "util/SharedUtils.h"

namespace {

void ShowMissionRowPart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}

void ShowMissionRowParts(const std::vector<Engine::Ref<Engine::GameObject>>& parts, bool on) {
  for (const auto& part : parts) ShowMissionRowPart(part, on);
}

// An empty id, "-1" and "Missing" all count as no picture; icon and custom background share this
// test.
bool MissionRowImageSet(const std::string& imageDefId) {
  return !imageDefId.empty() && imageDefId != "-1" && imageDefId != "Missing";
}

}  // namespace

Engine::MemberTable UI_Btn_Mission::MakeMemberTable() {
  using P = UI_Btn_Mission;
  return Engine::MemberTableBuilder<P>("UI_Btn_Mission")
      .Field("title", &P::title)
      .Field("groupCategory", &P::groupCategory)
      .Field("labelCategory", &P::labelCategory)
      .Field("widgetCategoryBG", &P::widgetCategoryBG)
      .Field("groupIsNew", &P::groupIsNew)
      .Field("progressBar", &P::progressBar)
      .Field("texture", &P::texture)
      .Field("groupIsActive", &P::groupIsActive)
      .Field("groupIsNotActive", &P::groupIsNotActive)
      .Field("groupLoading", &P::groupLoading)
      .Field("groupLocked", &P::groupLocked)
      .Field("groupOnIfCompleted", &P::groupOnIfCompleted)
      .Field("groupOffIfCompleted", &P::groupOffIfCompleted)
      .Field("groupOnIfClaimed", &P::groupOnIfClaimed)
      .Field("groupOnIfUnclaimed", &P::groupOnIfUnclaimed)
      .Field("customBG", &P::customBG)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Mission);

void UI_Btn_Mission::MStart() {
  ManagedBehaviour::MStart();
  BindButton();
}

// Called from both MStart and Setup, whichever comes first; the flag keeps the click from being
// added twice. The handler holds a Ref and looks the row up at click time, so a click after the
// row is gone does nothing.
void UI_Btn_Mission::BindButton() {
  if (buttonBound_) return;
  buttonBound_ = true;
  auto* button = gameObject()->GetComponent<Engine::UIButton>();
  if (!button) return;
  const Engine::Ref<UI_Btn_Mission> self(this);
  button->onClick.Add([self] {
    if (UI_Btn_Mission* row = self.get()) row->BtnClicked();
  });
}

// The window must be stored before SetCategory, which looks the category up through it. A null
// mission still replaces the stored state but leaves the widgets as they were.
void UI_Btn_Mission::Setup(std::shared_ptr<MissionDef> mission, UI_Window_Missions* window, ClickAction onClicked) {
  BindButton();
  _parentWindow = window;
  _onClickedAction = std::move(onClicked);
  _missionDef = std::move(mission);
  _collectionsDef = nullptr;
  if (!_missionDef) return;
  if (title) title->text = LocalizationChartData::Get(_missionDef->titleLocDefID);
  SetCategory(_missionDef->categoryLocDefID);
  SetIcon(_missionDef->iconDefID);
  ShowMissionRowPart(groupLocked, _missionDef->IsLocked());
  // A row may have shown a collection before, and missions have no custom background here.
  if (customBG) customBG->gameObject()->SetActive(false);
  SetCalendarVis();
  SetProgress();
}

void UI_Btn_Mission::Setup(std::shared_ptr<CollectionsDef> collection, UI_Window_Missions* window,
                           ClickAction onClicked, bool claimed) {
  BindButton();
  _parentWindow = window;
  _collectionsDef = std::move(collection);
  _missionDef = nullptr;
  _onClickedAction = std::move(onClicked);
  // Must be stored before SetProgress below, which reads it to decide whether the bar is full.
  _collectionClaimed = claimed;
  if (!_collectionsDef) return;
  if (title) title->text = LocalizationChartData::Get(_collectionsDef->titleLocDefID);
  SetCategory(_collectionsDef->categoryLocDefID);
  SetIcon(_collectionsDef->iconDefID);
  // These looks belong to missions, so a row that showed one earlier must drop them.
  for (const auto* part : {&groupIsActive, &groupIsNotActive, &groupLocked, &groupIsNew}) ShowMissionRowPart(*part, false);
  if (customBG) customBG->gameObject()->SetActive(false);
  // Comes after the background was switched off, so it reappears only when this collection names a
  // picture.
  SetCustomBackground(*_collectionsDef);
  SetCalendarVis();
  SetProgress();
}

// The badge needs a category known to the parent window, which supplies both colours; with no
// window or no match, the whole group is hidden.
void UI_Btn_Mission::SetCategory(const std::string& localizationDefId) {
  const UI_Window_Missions::Category* category =
      _parentWindow ? _parentWindow->GetCategory(localizationDefId) : nullptr;
  ShowMissionRowPart(groupCategory, category != nullptr);
  if (!category) return;
  if (labelCategory) {
    labelCategory->text = LocalizationChartData::Get(localizationDefId);
    labelCategory->color = category->colorLabel;
  }
  if (widgetCategoryBG) widgetCategoryBG->color = category->colorBG;
}

void UI_Btn_Mission::SetIcon(const std::string& imageDefId) {
  Loading(true);
  // A row without a picture ("-1", "Missing") keeps its template look; nothing is looked up.
  if (!texture || !MissionRowImageSet(imageDefId)) return;
  // The picture may arrive after the row is destroyed, so the callback goes through a Ref and not
  // a bare pointer.
  const Engine::Ref<UI_Btn_Mission> self(this);
  SharedUtils::SetIconUsingImageDefID(
      imageDefId, texture.get(), SharedUtils::EImageQuality::DeviceHigh,
      [self](Engine::Texture*) {
        if (UI_Btn_Mission* row = self.get()) row->Loading(false);
      },
      false, true, true);
}

// Only missions carry a calendar here; a collection row returns at once.
void UI_Btn_Mission::SetCalendarVis() {
  if (!_missionDef) return;
  const auto calendar = CalendarChartData::GetDefWithDefID(_missionDef->calendarDefID, false);
  if (!calendar) return;
  CalendarDef::StoreStatus status;
  status.groupStatus = calendarStatus.groupStatus.get();
  // The current colour goes in first, so if the calendar leaves it alone the same colour is
  // written back below.
  if (calendarStatus.spriteStoreStatusBG) status.spriteStoreStatusBG = calendarStatus.spriteStoreStatusBG->color;
  calendar->SetCalandarStatus(status);
  if (calendarStatus.labelStoreStatus) calendarStatus.labelStoreStatus->text = status.labelStoreStatus;
  if (calendarStatus.spriteStoreStatusBG) calendarStatus.spriteStoreStatusBG->color = status.spriteStoreStatusBG;
}

void UI_Btn_Mission::SetCustomBackground(const CollectionsDef& collection) {
  const std::string& ref = collection.backgroundImageRef;
  if (!MissionRowImageSet(ref) || !customBG) return;
  customBG->gameObject()->SetActive(true);
  SharedUtils::SetIconUsingImageDefID(ref, customBG.get(), SharedUtils::EImageQuality::DeviceHigh, nullptr, false, true,
                                      true);
}

// Mission rows show completed and claimed groups but no bar; collection rows turn their percentage
// into a 0 to 1 fill. At 45 percent the fraction is 0.45: the bar shows, unless claimed, and the
// "off if completed" groups stay on. At 100 percent it is 1 and the completed groups take over.
void UI_Btn_Mission::SetProgress() {
  RefreshActive();
  if (_missionDef) {
    if (_missionDef->IsCompleted()) {
      ShowMissionRowParts(groupOnIfCompleted, true);
      ShowMissionRowParts(groupOffIfCompleted, false);
      const bool claimed = _missionDef->HasClaimedMissionReward();
      ShowMissionRowPart(groupOnIfClaimed, claimed);
      ShowMissionRowPart(groupOnIfUnclaimed, !claimed);
    }
    if (progressBar) {
      progressBar->gameObject()->SetActive(false);
      progressBar->SetValue(0);
    }
    return;
  }
  if (!_collectionsDef) return;
  float fraction = 0;
  // A collection passed in as claimed counts as full without asking for its percentage.
  if (_collectionClaimed) {
    fraction = 1;
  } else {
    // A collection without items has no percentage (not a number): it counts as none.
    const float percent = _collectionsDef->GetCollectionInfo().progress();
    // The comparison is false for not-a-number as well as for zero, so the fraction stays 0 in
    // both cases.
    if (percent > 0) fraction = percent / 100.0f;
  }
  // Whether a reward was claimed is asked of the open window at each refresh, not taken from the
  // flag given to Setup; with no window open the answer is no.
  UI_Window_Missions* open = UI_Window_Missions::instance();
  const bool claimedNow = open && open->CollectionClaimed(_collectionsDef->defID);
  if (progressBar) progressBar->gameObject()->SetActive(fraction > 0 && !claimedNow);
  ShowMissionRowParts(groupOnIfCompleted, fraction >= 1);
  ShowMissionRowParts(groupOffIfCompleted, fraction < 1);
  ShowMissionRowPart(groupOnIfClaimed, claimedNow);
  ShowMissionRowPart(groupOnIfUnclaimed, !claimedNow);
  ShowMissionRowPart(groupIsNew, false);
  if (progressBar) progressBar->SetValue(fraction);
}

// Both groups go off first, so with no active mission, or on a collection row, neither shows.
void UI_Btn_Mission::RefreshActive() {
  ShowMissionRowPart(groupIsActive, false);
  ShowMissionRowPart(groupIsNotActive, false);
  const auto active = UserInfo::Me::ActiveMissionDef();
  if (active && _missionDef) {
    const bool isActive = active->defID == _missionDef->defID;
    ShowMissionRowPart(groupIsActive, isActive);
    // A hidden achievement never shows the "not active" look; it can still show as active.
    if (!_missionDef->IsHiddenAchievement()) ShowMissionRowPart(groupIsNotActive, !isActive);
  }
  // Also ends the loading look for rows without a picture, for which SetIcon starts no load and no
  // callback comes.
  Loading(false);
}

void UI_Btn_Mission::Loading(bool on) { ShowMissionRowPart(groupLoading, on); }

void UI_Btn_Mission::BtnClicked() {
  if (_onClickedAction) _onClickedAction(this);
}
