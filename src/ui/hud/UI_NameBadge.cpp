/*
 * Draws an actor's name badge, a bar with a slot on either side, from a private copy of the badge
 * data. `Setup` ties it to the actor and passes the data to `SetBadgeWithData`, which fills the
 * slots and then fits the bar's width. Later badge switches take the same path, while setting
 * changes only renew the name. Crests arrive through a callback from the pack manager, so that
 * path checks the badge and its data again. A slot may be built from texture and label or from
 * image, raw image and text; parts that are not set are skipped.
 */
#include "ui/hud/UI_NameBadge.h"

#include <cmath>
#include <utility>

#include "actors/ActorBase.h"
#include "ui/hud/UI_Actor.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/NameBadgeChartData.h"
#include "data/features/InterfaceDefs.h"
#include "engine/BundleTypes.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "model/PackInfo.h"
#include "model/PackMemberInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "social/BuddyManager.h"
#include "social/PackManager.h"
#include "ui/social/PackUtils.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kBadgeLevelBackground = "78536";
constexpr const char* kBadgeLevelBackgroundMember = "78713";

void ShowObject(Engine::Component* part, bool on) {
  if (part && part->gameObject()->activeSelf() != on) part->gameObject()->SetActive(on);
}

// Changes x only, in the parent's space; y and z keep the values of the template.
void MoveX(Engine::Component* part, float x) {
  if (!part) return;
  Engine::Vector3 p = part->transform()->localPosition();
  p.x = x;
  part->transform()->SetLocalPosition(p);
}

// Starts from the scale at the moment the tween reads it, so a new size continues from the present
// one. Both callbacks hold a reference that they test, because the transform can be destroyed
// while the tween runs.
void TweenScale(Engine::Component* part, float scale) {
  if (!part) return;
  Engine::Ref<Engine::Transform> ref(part->transform());
  Engine::Tween::To(
      [ref] {
        const Engine::Vector3 s = ref ? ref->localScale() : Engine::Vector3::one();
        return Engine::TweenValue{{s.x, s.y, s.z, 0}};
      },
      [ref](const Engine::TweenValue& v) {
        if (ref) ref->SetLocalScale(Engine::Vector3(v.v[0], v.v[1], v.v[2]));
      },
      Engine::TweenValue{{scale, scale, scale, 0}}, 3, UI_NameBadge::kSizeTweenSeconds)
      ->SetTarget(part->transform());
}

}  // namespace

// Sizes 1 and 2 enlarge the slot by one or two steps; every other value, 0 and negative ones
// included, gives the normal scale.
float UI_NameBadge::SlotScale(int32_t size) { return size == 1 || size == 2 ? 1 + static_cast<float>(size) * kSizeStep : 1.0f; }

// Does nothing until the own user is known. The actor has to be stored before `SetBadgeWithData`
// runs, because `SetSlot` returns at once without one.
void UI_NameBadge::Setup(ActorBase* actor, std::function<void()> onClicked, bool listenForSwitch) {
  if (!UserInfo::Me::User()) return;
  _actorBase = actor;
  if (auto* button = gameObject()->GetComponentInChildren<Engine::UIButton>(true)) {
    // Without a handler the button is disabled, so it takes no clicks.
    if (!onClicked) button->isEnabled = false;
    else if (!buttonBound_) {
      // The button is bound once. Its callback goes through `BtnClicked`, which reads `_onClicked`
      // at the click, so a later `Setup` can change the handler without binding again.
      buttonBound_ = true;
      button->onClick.Add([self = Engine::Ref<UI_NameBadge>(this)] {
        if (self) self->BtnClicked();
      });
    }
  }
  _listenForSwitch = listenForSwitch;
  if (listenForSwitch) CoreMessageManager::AddListener("Network.ans", this, &UI_NameBadge::OnNameBadgeSwitch);
  // Records the unshifted anchor before any icon is set, because `SetSlotIcon` adds the badge's
  // offset to this value.
  for (Slot* side : {&slotleft, &slotRight})
    if (side->texture) side->cachedTextureOffset = side->texture->leftAnchorOffset;
  if (actor && actor->userInfo) SetBadgeWithData(*actor->userInfo->GetNameBadgeData());
  _onClicked = std::move(onClicked);
  CoreMessageManager::AddListener("OnBadgeSettingChange", this, &UI_NameBadge::OnNameBadgeSettingsChanged);
  listening_ = true;
}

void UI_NameBadge::MOnDestroy() {
  if (!listening_) return;
  // Removed even if `Setup` was told not to listen for switches; `listening_` only tells that
  // `Setup` ran to its end.
  CoreMessageManager::RemoveListener("Network.ans", this, &UI_NameBadge::OnNameBadgeSwitch);
  CoreMessageManager::RemoveListener("OnBadgeSettingChange", this, &UI_NameBadge::OnNameBadgeSettingsChanged);
  listening_ = false;
}

void UI_NameBadge::SetBadgeWithData(const NameBadgeData& badge) {
  // A copy is needed because `SetSlot` writes to the data: it turns a crest without a pack into
  // None and fills in the level background.
  data_ = std::make_shared<NameBadgeData>(badge);
  SetSlot(slotleft, data_->slotLeft);
  SetSlot(slotBar, data_->slotBar);
  SetSlot(slotRight, data_->slotRight);
  // Only the side slots have a size; the bar's width is worked out in `RefreshSize`.
  SetSlotSize(slotleft, data_->slotLeft);
  SetSlotSize(slotRight, data_->slotRight);
  if (onIfBuddy) onIfBuddy->SetActive(IsBuddy());
  RefreshSize();
}

// The bar's value names the badge def, which also colours level slots. It is read from `data_`, so
// the left slot can be filled before the bar.
std::shared_ptr<NameBadgeDef> UI_NameBadge::GetAssignedNameBadgeDef() const {
  if (!data_ || !data_->slotBar.value) return nullptr;
  return NameBadgeChartData::GetDefWithDefID(*data_->slotBar.value);
}

bool UI_NameBadge::IsBuddy() const {
  return _actorBase && _actorBase->userInfo && BuddyManager::IsBuddy(_actorBase->userInfo->userName());
}

// Slots are told apart by their label, or by their text if neither has a label. The right slot
// therefore needs one of the two, or other slots without them would pass for it.
bool UI_NameBadge::IsRightSlot(const Slot& slot) const {
  if (slot.label || slotRight.label) return slot.label.get() == slotRight.label.get();
  return slot.text.get() == slotRight.text.get();
}

void UI_NameBadge::BtnClicked() {
  if (_onClicked) _onClicked();
}

// Resets picture, colours and offset first, so nothing of the former type remains, then fills the
// slot by its type.
void UI_NameBadge::SetSlot(Slot& slot, NameBadgeData::Slot& slotData) {
  if (!_actorBase) return;
  ClearTexture(slot);
  SetSlotIconColor(slot, Engine::Color::white());
  SetSlotLabelColor(slot, Engine::Color::white());
  SetSlotOffset(slot, 0);
  const std::shared_ptr<UserInfo>& user = _actorBase->userInfo;
  // Written back into the data, so that `RefreshSize` does not reserve width for a crest that is
  // not shown.
  if ((!user || !user->IsInPack()) && slotData.type == NameBadgeData::SlotType::Crest)
    slotData.type = NameBadgeData::SlotType::None;
  const NameBadgeData::SlotType type = slotData.type;
  SetSlotVisibility(slot, type != NameBadgeData::SlotType::None);
  // A badge slot starts without a label and gets one below if its def shows the level.
  SetLabelVisibility(slot, type == NameBadgeData::SlotType::Level || type == NameBadgeData::SlotType::Bar);
  const std::string levelText = user ? SharedUtils::FormatNumber(user->level) : std::string();
  switch (type) {
    case NameBadgeData::SlotType::None: return;
    case NameBadgeData::SlotType::Level: {
      // The background follows membership, whatever value the data came with; a missing user gets
      // the member background.
      slotData.value = !user || user->isMember() ? kBadgeLevelBackgroundMember : kBadgeLevelBackground;
      if (const auto def = GetAssignedNameBadgeDef()) {
        SetSlotIconColor(slot, def->defaultColor);
        SetSlotLabelColor(slot, def->defaultColor);
      }
      SetSlotLabel(slot, levelText);
      SetSlotIcon(slot, *slotData.value, IsRightSlot(slot), 0);
      return;
    }
    // The callback keeps the side and not the slot reference, because the slot is part of this
    // component and may be gone when the pack arrives. A crest in the bar matches neither side and
    // stays empty.
    case NameBadgeData::SlotType::Crest: {
      const int32_t packId = user ? user->PackId : 0;
      Engine::Ref<UI_NameBadge> self(this);
      const bool left = &slot == &slotleft;
      const bool right = &slot == &slotRight;
      PackManager::GetPackInfo(packId, [self, left, right](std::shared_ptr<PackInfo> pack) {
        if (!self || !self->data_) return;
        if (left) self->RefreshCrest(pack, self->data_->slotLeft, self->slotleft);
        if (right) self->RefreshCrest(pack, self->data_->slotRight, self->slotRight);
      });
      return;
    }
    case NameBadgeData::SlotType::Badge: {
      const auto badge = slotData.value ? BadgeChartData::GetDefWithDefID(*slotData.value) : nullptr;
      // A missing or unknown badge leaves the slot visible but without a picture.
      if (!badge) return;
      // Flippable badges are mirrored on the right side only, so that the two sides can face each
      // other.
      SetSlotIcon(slot, badge->ImageDefID, badge->Flippable && IsRightSlot(slot), badge->Offset);
      if (badge->ShowLevel) {
        SetLabelVisibility(slot, true);
        SetSlotLabel(slot, levelText);
        SetSlotLabelColor(slot, badge->LabelColor);
      }
      SetSlotOffset(slot, badge->Offset);
      return;
    }
    case NameBadgeData::SlotType::Bar: {
      const auto def = GetAssignedNameBadgeDef();
      // Set before the def is tested, so the name appears even for a bar without a def.
      SetSlotLabel(slot, SharedUtils::SettingsBasedUsername(_actorBase->gameObject()));
      if (!def) return;
      SetSlotLabelColor(slot, def->labelColor);
      SetSlotIcon(slot, def->iconDefID, false, 0);
      return;
    }
  }
  // A type outside the known ones: the cleared slot stays, visible and without a label.
}

void UI_NameBadge::SetSlotSize(Slot& slot, const NameBadgeData::Slot& slotData) {
  const float scale = SlotScale(slotData.size);
  TweenScale(slot.texture.get(), scale);
  TweenScale(slot.rawImage.get(), scale);
}

// Shifts the anchor by the offset, with the sign depending on side and flip. With a cached anchor
// of 5 and an offset of 10, the left slot and an unflipped right slot end at -5, a flipped right
// slot at 15.
void UI_NameBadge::SetSlotIcon(Slot& slot, const std::string& imageDefId, bool flip, float offset) {
  const bool right = IsRightSlot(slot);
  const float s = right && !flip ? 1.0f : -1.0f;
  if (Engine::UITexture* texture = slot.texture.get()) {
    // Going back to the cached anchor keeps repeated calls from adding up their offsets.
    texture->leftAnchorOffset = slot.cachedTextureOffset;
    texture->flip = flip ? Engine::UITexture::Flip::Horizontally : Engine::UITexture::Flip::Nothing;
    SharedUtils::SetIconUsingImageDefID(imageDefId, texture, SharedUtils::EImageQuality::DeviceHigh, nullptr, false,
                                        true, true);
    const float r = right ? -1.0f : 1.0f;
    texture->leftAnchorOffset = slot.cachedTextureOffset + static_cast<int32_t>(std::nearbyint(s * offset * r));
  }
  if (Engine::Image* image = slot.image.get()) {
    if (auto def = ImageChartData::GetDefWithDefID(imageDefId, false))
      SharedUtils::SetIconUsingImageDef(def, image, nullptr, true);
    MoveX(image, s * offset);
  }
  if (Engine::RawImage* raw = slot.rawImage.get()) {
    // The raw image is mirrored through its parent. The text gets the same factor, so for a text
    // under that parent the two cancel out, -1 times -1, and it stays readable.
    const float mirror = flip ? -1.0f : 1.0f;
    if (Engine::Transform* parent = raw->transform()->parent()) {
      Engine::Vector3 scale = parent->localScale();
      scale.x = mirror;
      parent->SetLocalScale(scale);
    }
    if (slot.text) {
      Engine::Vector3 scale = slot.text->transform()->localScale();
      scale.x = mirror;
      slot.text->transform()->SetLocalScale(scale);
    }
    if (auto def = ImageChartData::GetDefWithDefID(imageDefId, false)) {
      Engine::Ref<Engine::RawImage> ref(raw);
      const float x = s * offset;
      SharedUtils::SetIconUsingImageDef(
          def, raw, SharedUtils::EImageQuality::DeviceHigh,
          [ref, x](Engine::Texture*) {
            // Moved when the picture is delivered; the image may have been destroyed by then.
            if (ref) MoveX(ref.get(), x);
          },
          true);
    }
  }
}

// Also undoes the mirroring of `SetSlotIcon`, or a flipped badge would leave the next picture in
// the slot reversed.
void UI_NameBadge::ClearTexture(Slot& slot) {
  if (Engine::UITexture* texture = slot.texture.get()) {
    texture->flip = Engine::UITexture::Flip::Nothing;
    texture->SetMainTexture(nullptr);
    texture->material = nullptr;
  }
  if (Engine::Image* image = slot.image.get()) image->sprite = nullptr;
  if (Engine::RawImage* raw = slot.rawImage.get()) {
    if (Engine::Transform* parent = raw->transform()->parent()) parent->SetLocalScale(Engine::Vector3::one());
    if (slot.text) slot.text->transform()->SetLocalScale(Engine::Vector3::one());
    raw->texture.clear();
    raw->shown = nullptr;
  }
}

void UI_NameBadge::SetSlotIconColor(Slot& slot, Engine::Color color) {
  if (slot.texture) slot.texture->color = color;
  if (slot.image) slot.image->color = color;
  if (slot.rawImage) slot.rawImage->color = color;
}

void UI_NameBadge::SetSlotLabelColor(Slot& slot, Engine::Color color) {
  if (slot.label) slot.label->color = color;
  if (slot.text) slot.text->color = color;
}

// The sign mirrors the sides: an offset of 8 puts the right picture at x 8 and the left one at -8.
// The texture is not moved here, since its offset goes through the anchor in `SetSlotIcon`.
void UI_NameBadge::SetSlotOffset(Slot& slot, float offset) {
  const float o = IsRightSlot(slot) ? offset : -offset;
  MoveX(slot.image.get(), o);
  MoveX(slot.rawImage.get(), o);
}

void UI_NameBadge::SetSlotVisibility(Slot& slot, bool on) {
  ShowObject(slot.texture.get(), on);
  ShowObject(slot.image.get(), on);
  // A raw image is shown and hidden through its parent, the same object that carries the
  // mirroring.
  if (slot.rawImage)
    if (Engine::Transform* parent = slot.rawImage->transform()->parent())
      if (parent->gameObject()->activeSelf() != on) parent->gameObject()->SetActive(on);
}

void UI_NameBadge::SetLabelVisibility(Slot& slot, bool on) {
  ShowObject(slot.label.get(), on);
  ShowObject(slot.text.get(), on);
}

// Templates place the badge; its slots are wired by the code that builds it.
Engine::MemberTable UI_NameBadge::Slot::MakeMemberTable() {
  return Engine::MemberTableBuilder<Slot>("UI_NameBadge+Slot")
      .Field("texture", &Slot::texture)
      .Field("rawImage", &Slot::rawImage)
      .Field("image", &Slot::image)
      .Field("label", &Slot::label)
      .Field("text", &Slot::text)
      .Field("cachedTextureOffset", &Slot::cachedTextureOffset)
      .Build();
}

Engine::MemberTable UI_NameBadge::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_NameBadge>("UI_NameBadge")
      .Field("slotleft", &UI_NameBadge::slotleft)
      .Field("slotBar", &UI_NameBadge::slotBar)
      .Field("slotRight", &UI_NameBadge::slotRight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_NameBadge);

std::string UI_NameBadge::BarLabel() const {
  if (slotBar.label) return slotBar.label->text;
  if (slotBar.text) return slotBar.text->text();
  return {};
}

void UI_NameBadge::SetSlotLabel(Slot& slot, const std::string& text) {
  if (slot.label) slot.label->text = text;
  if (slot.text) slot.text->SetText(text);
}

// A forced label wins. An empty one stands for the actor's name as the settings show it, or for an
// empty bar if there is no actor.
void UI_NameBadge::RefreshLabel(const std::string& forcedLabel) {
  SetSlotLabel(slotBar, !forcedLabel.empty() || !_actorBase
                            ? forcedLabel
                            : SharedUtils::SettingsBasedUsername(_actorBase->gameObject()));
  RefreshSize();
}

void UI_NameBadge::RefreshSize() {
  Engine::Ref<UI_NameBadge> self(this);
  // The condition also holds once the badge is destroyed, so the wait ends instead of going on
  // without it; the action then tests the badge again.
  OV::Waiters::WaitController::DoAfter([self] { return !self || self->data_ != nullptr; },
                          [self] {
                            if (!self || !self->slotBar.texture || !self->data_) return;
                            const bool left = self->data_->slotLeft.type != NameBadgeData::SlotType::None;
                            const bool right = self->data_->slotRight.type != NameBadgeData::SlotType::None;
                            const int32_t sides = (left ? 1 : 0) + (right ? 1 : 0);
                            Engine::UILabel* label = self->slotBar.label.get();
                            // Each filled side adds 75 to the label's width plus 110: a label of
                            // 200 gives 310 with no side, 385 with one and 460 with both.
                            self->slotBar.texture->width = (label ? label->width : 0) + 110 + 75 * sides;
                            if (label) {
                              // Shifts the name away from a single filled side; with both or
                              // neither it stays centred.
                              const float x = right && !left ? -30.0f : left && !right ? 30.0f : 0.0f;
                              label->transform()->SetLocalPosition(Engine::Vector3(x, 0, 0));
                            }
                          });
}

// Follows a change of pack. Outside a pack the crests are dropped and the whole badge is drawn
// again, since its width changes too; inside one only the crest pictures are renewed.
void UI_NameBadge::RefreshCrests() {
  if (!_actorBase || !data_) return;
  const std::shared_ptr<UserInfo>& user = _actorBase->userInfo;
  if (!user || !user->IsInPack()) {
    for (NameBadgeData::Slot* side : {&data_->slotLeft, &data_->slotRight})
      if (side->type == NameBadgeData::SlotType::Crest) side->type = NameBadgeData::SlotType::None;
    // Passed as a copy because `SetBadgeWithData` replaces the object that `data_` points to.
    const NameBadgeData shown = *data_;
    SetBadgeWithData(shown);
    return;
  }
  if (!user->packMemberInfo()) return;
  Engine::Ref<UI_NameBadge> self(this);
  PackManager::GetPackInfo(user->packMemberInfo()->packId, [self](std::shared_ptr<PackInfo> pack) {
    if (!self || !self->data_) return;
    self->RefreshCrest(pack, self->data_->slotLeft, self->slotleft);
    self->RefreshCrest(pack, self->data_->slotRight, self->slotRight);
  });
}

void UI_NameBadge::RefreshCrest(const std::shared_ptr<PackInfo>& pack, const NameBadgeData::Slot& slotData, Slot& slot) {
  // The badge may have changed while the pack was being fetched, so a slot that no longer holds a
  // crest is left alone.
  if (slotData.type != NameBadgeData::SlotType::Crest) return;
  SetSlotVisibility(slot, true);
  // Without a pack the slot is visible but its picture is not touched.
  if (!pack) return;
  if (slot.texture) PackUtils::SetPackCrest(pack.get(), slot.texture.get());
  else PackUtils::SetPackCrest(pack->crest, slot.rawImage.get());
}

void UI_NameBadge::RefreshNameBarOfActor() {
  if (_actorBase)
    if (UI_Actor* overlay = _actorBase->ActorUI()) overlay->RefreshNameBar();
}

// An own switch concerns the badge of the local actor, any other the actor whose user id matches
// the sender's. The name bar is refreshed for every such message, even one that leaves this badge
// unchanged.
void UI_NameBadge::OnNameBadgeSwitch(AvatarNameBadgeSwitchMessage& message) {
  if (_actorBase && message.badgeData) {
    const bool concerns = message.IsMine ? _actorBase->IsLocal()
                                         : _actorBase->userInfo && _actorBase->userInfo->sfsUserId() == message.IssUserId;
    if (concerns) SetBadgeWithData(*message.badgeData);
  }
  RefreshNameBarOfActor();
}

// The shown name depends on the settings, so it is fetched again; `RefreshLabel` then fits the bar
// to it.
void UI_NameBadge::OnNameBadgeSettingsChanged(Message&) {
  RefreshLabel();
  RefreshNameBarOfActor();
}
