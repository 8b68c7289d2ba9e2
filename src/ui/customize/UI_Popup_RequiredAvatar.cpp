/*
 * Lists the animals that a treasure hunt, party or level gate asks for and leads to the purchase
 * window for those on sale. Each Setup stores its source, spawns one row per known id and ends in
 * FinishSetup. The store button reads the ids again from the stored source, filters them and opens
 * the window with that source as context. OnClose drops the sources and the rows, so the next
 * Setup starts empty.
 */
#include "ui/customize/UI_Popup_RequiredAvatar.h"

#include <string>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/SocialEventDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "util/SharedUtils.h"
#include "world/LevelGate.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;

constexpr float kRequiredResetScrollDelay = 0.1f;

// A null list counts as empty, so callers can loop without a check.
std::vector<std::string> RequiredIds(const LevelDef::List& ids) { return ids ? *ids : std::vector<std::string>{}; }

}  // namespace

Engine::MemberTable UI_Popup_RequiredAvatar::MakeMemberTable() {
  using W = UI_Popup_RequiredAvatar;
  return Engine::MemberTableBuilder<W>("UI_Popup_RequiredAvatar")
      .Base<KVRTWindow>()
      .Field("gridAnimals", &W::gridAnimals)
      .Field("scrollView", &W::scrollView)
      .Field("requiredAvatarItem", &W::requiredAvatarItem)
      .Field("message", &W::message)
      .Field("title", &W::title)
      .Field("groupShopButtons", &W::groupShopButtons)
      .Field("groupOkButton", &W::groupOkButton)
      .Field("groupLoading", &W::groupLoading)
      .Method("BtnClicked_GotoStore", &W::BtnClicked_GotoStore)
      .Method("BtnClicked_Cancel", &W::BtnClicked_Cancel)
      .Method("LoadPartyLevel", &W::LoadPartyLevel)
      .Method("ResetScroll", &W::ResetScroll)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Popup_RequiredAvatar);

// Copies the template references only; a new popup starts without a hunt, party or gate.
UI_Popup_RequiredAvatar::UI_Popup_RequiredAvatar(const UI_Popup_RequiredAvatar& other)
    : KVRTWindow(other),
      gridAnimals(other.gridAnimals),
      scrollView(other.scrollView),
      requiredAvatarItem(other.requiredAvatarItem),
      message(other.message),
      title(other.title),
      groupShopButtons(other.groupShopButtons),
      groupOkButton(other.groupOkButton),
      groupLoading(other.groupLoading) {}

// --- set-ups ---

void UI_Popup_RequiredAvatar::Setup(std::shared_ptr<TreasureHuntDef> hunt, Event* /*onEvent*/, const std::string& text) {
  _treasureHuntDef = std::move(hunt);
  // An empty text leaves the template's message in place.
  if (message && !text.empty()) message->text = text;
  if (_treasureHuntDef) SpawnRows(_treasureHuntDef->allowedAvatars);
  FinishSetup();
}

void UI_Popup_RequiredAvatar::Setup(std::shared_ptr<PartyDef> party, Event* /*onEvent*/) {
  _partyDef = std::move(party);
  // The allowed animals belong to the party's level, not to the party itself. Without a party or a
  // known level the popup opens with no rows.
  _partyLevelDef = _partyDef ? LevelChartData::GetDefWithDefID(_partyDef->levelRef) : nullptr;
  if (message) message->text = LocalizationChartData::GetString(kPartyMessage);
  if (_partyLevelDef) SpawnRows(RequiredIds(_partyLevelDef->allowedAvatars));
  FinishSetup();
}

void UI_Popup_RequiredAvatar::Setup(LevelGate* gate) {
  _levelGate = gate;
  if (gate) SpawnRows(gate->secretAvatarIds());
  FinishSetup();
}

// Ids without a def are skipped, and an id listed twice gives two rows.
void UI_Popup_RequiredAvatar::SpawnRows(const std::vector<std::string>& avatarDefIDs) {
  for (const std::string& id : avatarDefIDs)
    if (auto def = AvatarChartData::GetDefWithDefID(id, false)) SpawnRequiredAvatarItem(def->iconDefID, def->localizedNameID);
}

void UI_Popup_RequiredAvatar::SpawnRequiredAvatarItem(const std::string& iconDefID, const std::string& nameLocID) {
  if (!requiredAvatarItem || !gridAnimals) return;
  Engine::GameObject* row = SharedUtils::Instance(requiredAvatarItem.get());
  if (!row) return;
  // Scale and position are reset after parenting, so the row does not keep the values of its
  // template; Reposition in FinishSetup then lays the rows out.
  row->transform()->SetParent(gridAnimals->transform(), false);
  row->transform()->SetLocalScale(Engine::Vector3::one());
  row->transform()->SetLocalPosition(Engine::Vector3{});
  row->SetActive(true);
  if (auto* icon = row->GetComponentInChildren<Engine::UITexture>(true))
    SharedUtils::SetIconUsingImageDefID(iconDefID, icon, SharedUtils::EImageQuality::DeviceHigh, nullptr, false, true, true);
  if (auto* label = row->GetComponentInChildren<Engine::UILabel>(true)) label->text = LocalizationChartData::GetString(nameLocID);
}

void UI_Popup_RequiredAvatar::FinishSetup() {
  if (groupOkButton) groupOkButton->SetActive(false);
  if (groupShopButtons) groupShopButtons->SetActive(true);
  if (gridAnimals) gridAnimals->Reposition();
  // The scroll is reset a moment later, not in this call, so that it works on the grid after it
  // has been laid out.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(ResetScrollLater(Ref<UI_Popup_RequiredAvatar>(this)));
}

Engine::Routine UI_Popup_RequiredAvatar::ResetScrollLater(Ref<UI_Popup_RequiredAvatar> self) {
  co_yield Engine::WaitForSeconds{kRequiredResetScrollDelay};
  if (self) self->ResetScroll();
}

void UI_Popup_RequiredAvatar::ResetScroll() {
  if (scrollView) scrollView->ResetPosition();
}

void UI_Popup_RequiredAvatar::Loading(bool on) {
  if (groupLoading) groupLoading->SetActive(on);
}

// --- buttons ---

std::vector<std::string> UI_Popup_RequiredAvatar::StoreAvatarIDs() {
  // The order is hunt, party, gate, while the opening code below tests the gate first. The two
  // agree as long as one source is set at a time, which OnClose ensures between uses.
  if (_treasureHuntDef) return _treasureHuntDef->allowedAvatars;
  if (_partyDef) return _partyLevelDef ? RequiredIds(_partyLevelDef->allowedAvatars) : std::vector<std::string>{};
  if (LevelGate* gate = _levelGate.get()) return gate->GetSecretAvatarIDs();
  return {};
}

void UI_Popup_RequiredAvatar::BtnClicked_GotoStore() {
  Loading(true);
  std::vector<std::string> ids = StoreAvatarIDs();
  // Only existing defs that are not for sale now are dropped; unknown ids stay for the lookup.
  for (auto it = ids.size(); it-- > 0;) {
    // Walks from the back so that an erase does not shift entries still to be visited. With {a, b,
    // c} and b not on sale: c stays, b is erased, a is still at index 0. The test before the
    // decrement ends the loop at 0 for the unsigned index.
    auto def = AvatarChartData::GetDefWithDefID(ids[it], false);
    if (def && !def->IsAvailableToBuy()) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(it));
  }
  // Closing can clear the stored sources through OnClose, so nothing after a call to this may rely
  // on them.
  auto giveUp = [this] {
    Dbg::LogError("Dont open UI_Window_AvatarCreate. No available avatars");
    Loading(false);
    Close(true, false);
  };
  if (ids.empty()) {
    giveUp();
    SharedUtils::QueuePopup(LocalizationChartData::GetString(kNoAvatarText), LocalizationChartData::GetString(kNoAvatarTitle));
    return;
  }
  UI_Window_AvatarCreate::AvatarDefs defs;
  for (const std::string& id : ids)
    if (auto def = AvatarChartData::GetDefWithDefID(id, false)) defs.push_back(std::move(def));
  // Reached when the ids left are all unknown: a single id without a def passes the sale filter
  // above but yields no def here. This path closes without the text popup.
  if (defs.empty()) {
    giveUp();
    return;
  }
  using Mode = UI_Window_AvatarCreate::Mode;
  // The last branch always has a hunt: with no source at all the id list is empty and the method
  // has already returned.
  if (LevelGate* gate = _levelGate.get()) UI_Window_AvatarCreate::Open(std::move(defs), Mode::Purchase, gate->toLevelID);
  else if (_partyDef) UI_Window_AvatarCreate::Open(std::move(defs), Mode::Purchase, _partyDef);
  else UI_Window_AvatarCreate::Open(std::move(defs), Mode::Purchase, _treasureHuntDef);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(HideLoadingOnceOpen(Ref<UI_Popup_RequiredAvatar>(this)));
}

// Keeps the loading cover up until the purchase window exists. If one exists already, the cover
// goes without a wait.
Engine::Routine UI_Popup_RequiredAvatar::HideLoadingOnceOpen(Ref<UI_Popup_RequiredAvatar> self) {
  while (self && !UI_Window_AvatarCreate::instance()) co_yield nullptr;
  if (self) self->Loading(false);
}

void UI_Popup_RequiredAvatar::BtnClicked_Cancel() { Close(); }

// Does nothing unless the popup was set up for a party.
void UI_Popup_RequiredAvatar::LoadPartyLevel() {
  if (_partyDef) RoomManager::LoadPartyLevel(_partyDef->defID, false);
}

// The rows are destroyed here because SpawnRows only adds; a reopened popup would otherwise show
// the old animals as well.
void UI_Popup_RequiredAvatar::OnClose() {
  _levelGate = nullptr;
  _treasureHuntDef = nullptr;
  _partyDef = nullptr;
  _partyLevelDef = nullptr;
  if (gridAnimals) SharedUtils::DestroyChildren(gridAnimals->transform());
  KVRTWindow::OnClose();
}
