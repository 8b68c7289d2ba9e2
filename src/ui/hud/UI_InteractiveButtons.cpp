/*
 * Supplies the tap actions of the in-world buttons. Where a type has its own start, it runs the
 * base start first, which binds the child button's click; types with a `touchable` then route that
 * object's taps into the same BtnClicked. The secret-area button also keeps state: its start finds
 * the gate above it and the def of the gate's first avatar, which the icon routine and the tween
 * test read later. Its tap checks the destination level, then ownership, and only then offers an
 * avatar; windows opened by name come back through callbacks.
 */
#include "ui/hud/UI_InteractiveButtons.h"

#include <vector>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ContestsChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/BaseDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "ui/customize/UI_Popup_RequiredAvatar.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/HudLevelObjects.h"
#include "ui/hud/UI_HUD.h"
#include "ui/journey/UI_Window_Collection.h"
#include "ui/journey/UI_Window_Contests.h"
#include "ui/microgames/UI_Window_LightRayGame.h"
#include "ui/microgames/UI_Window_LvD_Leaderboard.h"
#include "ui/social/UI_Window_SecurityStation.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/SharedUtils.h"
#include "world/LevelGate.h"
#include "world/Touchable.h"

void RegisterTouchableTap(UI_InteractiveButton* button, Touchable* touchable) {
  if (!touchable) return;
  // The delegate keeps a Ref instead of the raw pointer and tests it at each tap, because the
  // touchable may still be tapped after the button is gone.
  const Engine::Ref<UI_InteractiveButton> self(button);
  touchable->AddTouchTapDelegate([self](Touchable*) {
    if (self) self->BtnClicked();
  });
}

Engine::MemberTable UI_InteractiveButtonCollection::MakeMemberTable() {
  // Only the fields this class adds are named; those of UI_InteractiveButton come in through Base.
  return Engine::MemberTableBuilder<UI_InteractiveButtonCollection>("UI_InteractiveButtonCollection")
      .Base<UI_InteractiveButton>()
      .Field("petDefID", &UI_InteractiveButtonCollection::petDefID)
      .Field("missionDefID", &UI_InteractiveButtonCollection::missionDefID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonCollection);

void UI_InteractiveButtonCollection::BtnClicked() {
  auto pet = PetChartData::GetDefWithDefID(petDefID);
  // The window gets the ID from the def that was found, not the field itself, so a pet ID with no
  // def is passed on as an empty string.
  UI_Window_Collection::OpenWindow(pet ? pet->defID : std::string(), MissionsChartData::GetDefWithDefID(missionDefID));
}

Engine::MemberTable UI_InteractiveButtonContestBoard::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonContestBoard>("UI_InteractiveButtonContestBoard")
      .Base<UI_InteractiveButton>()
      .Field("touchable", &UI_InteractiveButtonContestBoard::touchable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonContestBoard);

void UI_InteractiveButtonContestBoard::MStart() {
  UI_InteractiveButton::MStart();
  // This adds a second way to the same BtnClicked; a missing touchable is skipped and leaves the
  // child button as the only one.
  RegisterTouchableTap(this, touchable.get());
}

void UI_InteractiveButtonContestBoard::BtnClicked() {
  auto contest = ContestsChartData::CurrentContestDef();
  // With no current contest the tap still answers, with an OK popup, and the contests window is
  // not opened.
  if (!contest) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("66555"), "");
    return;
  }
  UI_Window_Contests::OpenWindow(contest);
}

Engine::MemberTable UI_InteractiveButtonHighlight::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonHighlight>("UI_InteractiveButtonHighlight")
      .Base<UI_InteractiveButton>()
      .Field("highlightRef", &UI_InteractiveButtonHighlight::highlightRef)
      .Field("touchable", &UI_InteractiveButtonHighlight::touchable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonHighlight);

void UI_InteractiveButtonHighlight::MStart() {
  UI_InteractiveButton::MStart();
  RegisterTouchableTap(this, touchable.get());
}

void UI_InteractiveButtonHighlight::BtnClicked() {
  // The lookup serves only as a test: a reference with no def opens nothing, and the window
  // receives the ID and not the def.
  if (HighlightChartData::GetDefWithDefID(highlightRef, false)) UI_Window_ItemHighlight::Open(highlightRef);
}

Engine::MemberTable UI_InteractiveButtonLightRayGame::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonLightRayGame>("UI_InteractiveButtonLightRayGame")
      .Base<UI_InteractiveButton>()
      .Field("touchable", &UI_InteractiveButtonLightRayGame::touchable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonLightRayGame);

void UI_InteractiveButtonLightRayGame::MStart() {
  UI_InteractiveButton::MStart();
  RegisterTouchableTap(this, touchable.get());
}

void UI_InteractiveButtonLightRayGame::MUpdate() {
  UI_InteractiveButton::MUpdate();
  // The scale is set again on every update, so the button vanishes while the game window exists
  // and returns to 1 on the first update after it is gone. The object itself stays active
  // throughout.
  const float s = UI_Window_LightRayGame::exists ? 0.0f : 1.0f;
  transform()->SetLocalScale({s, s, s});
}

void UI_InteractiveButtonLightRayGame::BtnClicked() {
  // The search starts from this button's object, so the button must sit below its turret in the
  // hierarchy; otherwise the tap only logs.
  if (!HudLevelObjects::EnterTurretAbove(gameObject())) Dbg::LogError("Can't find light ray turret script in parent");
}

Engine::MemberTable UI_InteractiveButtonLvDLeaderboard::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonLvDLeaderboard>("UI_InteractiveButtonLvDLeaderboard")
      .Base<UI_InteractiveButton>()
      .Field("touchable", &UI_InteractiveButtonLvDLeaderboard::touchable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonLvDLeaderboard);

void UI_InteractiveButtonLvDLeaderboard::MStart() {
  UI_InteractiveButton::MStart();
  RegisterTouchableTap(this, touchable.get());
}

void UI_InteractiveButtonLvDLeaderboard::BtnClicked() { UI_Window_LvD_Leaderboard::OpenWindow(5, 5, 1.0f); }

Engine::MemberTable UI_InteractiveButtonSecurityStation::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonSecurityStation>("UI_InteractiveButtonSecurityStation")
      .Base<UI_InteractiveButton>()
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonSecurityStation);

void UI_InteractiveButtonSecurityStation::BtnClicked() { UI_Window_SecurityStation::OpenWindow(); }

// --- secret area ---

Engine::MemberTable UI_InteractiveButtonSecretArea::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButtonSecretArea>("UI_InteractiveButtonSecretArea")
      .Base<UI_InteractiveButton>()
      .Field("avatarIcon", &UI_InteractiveButtonSecretArea::avatarIcon)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveButtonSecretArea);

// Resolves the gate first, then its first avatar ID, then that avatar's def, since each step needs
// the one before. The results stay in members for the icon, the tween test and the tap.
void UI_InteractiveButtonSecretArea::MStart() {
  UI_InteractiveButton::MStart();
  _parentGate = gameObject()->GetComponentInParent<LevelGate>();
  if (!_parentGate) {
    Engine::Transform* parent = transform()->parent();
    Dbg::LogError("No Level Gate for Secret Area! " + (parent ? parent->gameObject()->name() : std::string()) +
                  " needs a LevelGate Component");
    // Records the failed search so that AllowButtonTween answers false from then on.
    _noGate = true;
    return;
  }
  const auto& ids = _parentGate->secretAvatarIds();
  // The first listed avatar alone decides the icon and whether the button shows. With IDs A and B,
  // A's def is looked up here, while a tap accepts an owner of either.
  _primaryID = ids.empty() ? std::string() : ids.front();
  if (BaseDef::isValidDefID(_primaryID)) {
    _primaryDef = AvatarChartData::GetDefWithDefID(_primaryID, false);
    if (!_primaryDef) {
      Dbg::LogError("UI_InteractiveButtonSecretArea: DefID " + _primaryID + " is null on " + gameObject()->name());
      return;
    }
  } else {
    Dbg::LogError("Primary gate for secret area avatar isnt set: " + gameObject()->name());
  }
  // A valid ID gets this far only with its def loaded, so on a first start this hides the button
  // just when the ID was not valid.
  gameObject()->SetActive(_primaryDef != nullptr);
  if (_primaryDef) SetIcon();
}

void UI_InteractiveButtonSecretArea::SetIcon() {
  // Ends an icon routine still waiting from an earlier call, so two never run side by side. It
  // stops every other coroutine of this behaviour too.
  StopAllCoroutines();
  StartCoroutine(SetAvatarIcon(Engine::Ref<UI_InteractiveButtonSecretArea>(this)));
}

// Static, with the button passed as a Ref, because the routine can be resumed after the button is
// gone; `self` is therefore tested again after the wait and before its members are read.
Engine::Routine UI_InteractiveButtonSecretArea::SetAvatarIcon(Engine::Ref<UI_InteractiveButtonSecretArea> self) {
  // An icon that already has a texture is kept, so calling SetIcon again does not replace it.
  if (!self || (self->avatarIcon && self->avatarIcon->texture)) co_return;
  while (self && !(AvatarChartData::HasInstance() && ImageChartData::HasInstance())) co_yield nullptr;
  // The wait ends either when both charts exist or when the button has gone, and this tells the
  // two apart.
  if (!self) co_return;
  if (!self->_primaryDef) {
    Dbg::LogError("Unable to find Avatar with ID: " + self->_primaryID);
    self->gameObject()->SetActive(false);
    co_return;
  }
  const std::string icon = self->_primaryDef->iconDefID;
  auto image = ImageChartData::GetDefWithDefID(icon, false);
  // A missing image leaves the button visible without a new icon, unlike a missing avatar def,
  // which hides it.
  if (!image) {
    Dbg::LogError("Unable to find Image with ID: " + icon);
    co_return;
  }
  SharedUtils::SetIconUsingImageDef(image, self->avatarIcon.get(), nullptr, false);
}

// Needs both a gate and a primary def, then goes by gate type. For an obstacle gate the answer
// turns false once the local player is one of its valid secret avatars; gate types not named here
// get false.
bool UI_InteractiveButtonSecretArea::AllowButtonTween() {
  LevelGate* gate = _parentGate.get();
  if (_noGate || !gate || !_primaryDef) return false;
  switch (gate->type) {
    case LevelGateType::SecretAreaTeleport: return true;
    case LevelGateType::SecretAreaObstacle: return !gate->IsLocalAValidSecretAvatar();
    default: return false;
  }
}

void UI_InteractiveButtonSecretArea::BtnClicked() {
  LevelGate* gate = _parentGate.get();
  if (!gate) return;
  // The destination is checked before ownership, so no avatar is offered for a level that cannot
  // be entered.
  if (!BaseDef::isValidDefID(gate->toLevelID)) {
    Dbg::LogError("Referenced LevelGate does not have a levelID");
    return;
  }
  auto level = LevelChartData::GetDefWithDefID(gate->toLevelID, false);
  if (!level || !level->IsAvailable()) {
    Dbg::LogError("LevelDef not found or not available [" + gate->toLevelID + "]");
    return;
  }
  // Owning any one of the listed avatars is enough to load the level.
  if (UserInfo::Me::HasAvatarOfAnyType(gate->secretAvatarIds())) {
    gate->LoadLevel();
    return;
  }
  // The offer works from GetSecretAvatarIDs, the list SetupAvatarCreate reads as well, while
  // ownership above uses secretAvatarIds. An empty offer list ends in a message instead of the
  // popup.
  if (gate->GetSecretAvatarIDs().empty()) {
    SharedUtils::QueuePopup(LocalizationChartData::GetString("36123"), LocalizationChartData::GetString("36124"));
    return;
  }
  const Engine::Ref<UI_InteractiveButtonSecretArea> self(this);
  // The window is handed over in a callback, by which time the button may be gone, hence the Ref.
  KVRTWindowManager::OpenWindow("UI_Popup_RequiredAvatar", [self](KVRTWindow* window) {
    if (self) self->OnRequiredPopupDownloaded(window);
  });
}

void UI_InteractiveButtonSecretArea::OnRequiredPopupDownloaded(KVRTWindow* window) {
  // The cast makes a null window or one of another class a no-op.
  if (auto* popup = dynamic_cast<UI_Popup_RequiredAvatar*>(window)) popup->Setup(_parentGate.get());
}

void UI_InteractiveButtonSecretArea::GotoAvatarStore(const std::string& inMessage) {
  // Any answer other than "btn_yes" ends here, before the HUD's loading state is touched.
  if (inMessage != "btn_yes") return;
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(true);
  const Engine::Ref<UI_InteractiveButtonSecretArea> self(this);
  KVRTWindowManager::OpenWindow("UI_Window_AvatarCreate", [self](KVRTWindow* window) {
    if (self) self->SetupAvatarCreate(window);
  });
}

void UI_InteractiveButtonSecretArea::SetupAvatarCreate(KVRTWindow* /*window*/) {
  // The window is reached through its static instance, not the argument, and the gate is tested
  // again because it may have gone while the window was opening.
  if (!UI_Window_AvatarCreate::instance() || !_parentGate) return;
  UI_Window_AvatarCreate::AvatarDefs defs;
  for (const std::string& id : _parentGate->GetSecretAvatarIDs())
    if (auto def = AvatarChartData::GetDefWithDefID(id, false)) defs.push_back(def);
  // IDs without a def were dropped above: three IDs with one unknown give two defs, and only when
  // none remain is the purchase view not opened.
  if (defs.empty()) {
    Dbg::LogError("Dont open UI_Window_AvatarCreate. No available avatars");
    return;
  }
  // The gate's level ID goes along with the avatars, and `defs` is moved, so it must not be read
  // after this call.
  UI_Window_AvatarCreate::Open(std::move(defs), UI_Window_AvatarCreate::Mode::Purchase, _parentGate->toLevelID);
}

void UI_InteractiveButtonSecretArea::SwitchToAvatar(const std::string& inMessage) {
  if (inMessage == "btn_yes") KVRTWindowManager::OpenWindow("UI_Window_InventorySelection", nullptr);
}
