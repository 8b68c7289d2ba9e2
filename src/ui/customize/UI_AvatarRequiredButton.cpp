/*
 * Chooses one animal when the button starts, then leaves a coroutine to draw its icon once the
 * chart data is there. The tap handler and the per-frame push do not depend on that icon. MStart
 * has to run first, because it finds the gate that MUpdate reads and the def that the coroutine
 * reads. Both are worked out at run time, so neither the member table nor the copy constructor
 * carries them.
 */
#include "ui/customize/UI_AvatarRequiredButton.h"

#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ImageDef.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"
#include "world/LevelGate.h"

Engine::MemberTable UI_AvatarRequiredButton::AvatarInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarInfo>("UI_AvatarRequiredButton.AvatarInfo")
      .Field("avatarDefID", &AvatarInfo::avatarDefID)
      .Build();
}

Engine::MemberTable UI_AvatarRequiredButton::MakeMemberTable() {
  using B = UI_AvatarRequiredButton;
  return Engine::MemberTableBuilder<B>("UI_AvatarRequiredButton")
      .Base<UI_InteractiveButton>()
      .Field("titleDefID", &B::titleDefID)
      .Field("descriptionDefID", &B::descriptionDefID)
      .Field("_avatarRequired", &B::_avatarRequired)
      .Field("_requireDino", &B::_requireDino)
      .Field("_avatarIcon", &B::_avatarIcon)
      .Field("_pushVolume", &B::_pushVolume)
      .Field("_primaryID", &B::_primaryID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_AvatarRequiredButton);

// A copy starts without `_primaryDef` and `_parentGate`; its own MStart looks them up, so a copy
// placed under another gate uses that gate.
UI_AvatarRequiredButton::UI_AvatarRequiredButton(const UI_AvatarRequiredButton& other)
    : UI_InteractiveButton(other),
      titleDefID(other.titleDefID),
      descriptionDefID(other.descriptionDefID),
      _avatarRequired(other._avatarRequired),
      _requireDino(other._requireDino),
      _avatarIcon(other._avatarIcon),
      _pushVolume(other._pushVolume),
      _primaryID(other._primaryID) {}

void UI_AvatarRequiredButton::MStart() {
  UI_InteractiveButton::MStart();
  if (Engine::Collider* volume = _pushVolume.get()) {
    // MUpdate tests the volume by its bounds, so the collider only has to mark an area and not
    // block movement.
    volume->SetIsTrigger(true);
    volume->gameObject()->SetLayer(GetLayer::InteractableCollision());
  }
  _parentGate = GetComponentInParent<LevelGate>();
  // Must be set before the coroutine starts, since IconRoutine treats a null def as a missing
  // animal and hides the button.
  _primaryDef = _requireDino ? FirstAvailableDino() : FirstListedAvatar();
  StartCoroutine(IconRoutine(Engine::Ref<UI_AvatarRequiredButton>(this)));
}

std::shared_ptr<AvatarDef> UI_AvatarRequiredButton::FirstAvailableDino() {
  for (const std::string& id : AvatarChartData::GetDefIDs())
    if (auto def = AvatarChartData::GetDefWithDefID(id, false); def && def->isDino() && def->IsAvailableToBuy()) return def;
  return nullptr;
}

std::shared_ptr<AvatarDef> UI_AvatarRequiredButton::FirstListedAvatar() const {
  for (const AvatarInfo& entry : _avatarRequired) {
    // Invalid ids and ids without a def are passed over. A list of an invalid id, an unknown id
    // and a known one gives the third.
    if (!BaseDef::isValidDefID(entry.avatarDefID)) continue;
    if (auto def = AvatarChartData::GetDefWithDefID(entry.avatarDefID, false)) return def;
  }
  return nullptr;
}

// Static, with a Ref instead of `this`, because the button may be destroyed while the routine
// waits between frames.
Engine::Routine UI_AvatarRequiredButton::IconRoutine(Engine::Ref<UI_AvatarRequiredButton> self) {
  // An icon that already has a texture is kept, and the routine ends at once.
  if (!self || (self->_avatarIcon && self->_avatarIcon->texture)) co_return;
  while (self && !(AvatarChartData::HasInstance() && ImageChartData::HasInstance())) co_yield nullptr;
  // The wait also ends when the button is gone, so `self` is checked again before use.
  if (!self) co_return;
  if (!self->_primaryDef) {
    Dbg::LogError("Unable to find Avatar with ID: " + self->_primaryID);
    self->gameObject()->SetActive(false);
    co_return;
  }
  const std::string& iconID = self->_primaryDef->iconDefID;
  auto image = ImageChartData::GetDefWithDefID(iconID, false);
  if (!image) {
    // Unlike a missing animal, a missing image leaves the button active, so its popup can still be
    // opened.
    Dbg::LogError("Unable to find Image with ID: " + iconID);
    co_return;
  }
  SharedUtils::SetIconUsingImageDef(image, self->_avatarIcon.get(), nullptr, false);
}

void UI_AvatarRequiredButton::MUpdate() {
  UI_InteractiveButton::MUpdate();
  Avatar_Local* local = Avatar_Local::instance();
  LevelGate* gate = _parentGate.get();
  Engine::Collider* volume = _pushVolume.get();
  // A missing avatar, gate or volume simply means no push this frame; the test runs again on the
  // next one.
  if (!local || !gate || !volume || !volume->bounds().Contains(local->transform()->position())) return;
  const auto& destinations = gate->ReturnSpawnDestinations();
  if (destinations.empty() || !destinations.front()) return;
  local->NavigateToPos(destinations.front()->position());
}

void UI_AvatarRequiredButton::BtnClicked() {
  UI_InteractiveButton::BtnClicked();
  // The description is passed first and the title second.
  SharedUtils::QueuePopup(LocalizationChartData::GetString(descriptionDefID), LocalizationChartData::GetString(titleDefID));
}
