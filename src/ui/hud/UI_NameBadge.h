#pragma once
// The badge widget of a player's name bar: a left slot, the bar with the name and a right slot,
// drawn from a `NameBadgeData`. Widget-kit versions (windows) use a kit texture and label per
// slot, canvas versions (the actor overlay) a canvas image or raw image and a canvas text; every
// operation acts on the parts a slot has. The badge shown is a copy of the one given, so the
// fitting done while showing (a crest slot of a player outside any pack shows nothing, a level
// slot takes the background that fits the player) never rewrites the caller's record. Side
// slots of size 1 and 2 grow to 1 + size × 0.26557 over 0.35 s. With switches on it follows the
// badge changes of its actor ("Network.ans"); it relabels on "OnBadgeSettingChange".
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "model/NameBadgeData.h"

namespace Engine {
class GameObject;
class Image;
class RawImage;
class Text;
class UILabel;
class UITexture;
}  // namespace Engine

class ActorBase;
class AvatarNameBadgeSwitchMessage;
class Message;
class NameBadgeDef;
struct PackInfo;

class UI_NameBadge : public ManagedBehaviour {
  KVRT_TYPE(UI_NameBadge, ManagedBehaviour, "UI_NameBadge")
  KVRT_MEMBERS(UI_NameBadge)

 public:
  struct Slot {
    KVRT_MEMBERS(Slot)

   public:
    Engine::Ref<Engine::UITexture> texture;
    Engine::Ref<Engine::RawImage> rawImage;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::UILabel> label;
    Engine::Ref<Engine::Text> text;
    int32_t cachedTextureOffset = 0;
  };

  UI_NameBadge() = default;
  UI_NameBadge(const UI_NameBadge& other) = default;

  static constexpr float kSizeStep = 0.26557f;
  static constexpr float kSizeTweenSeconds = 0.35f;

  Slot slotleft, slotBar, slotRight;
  Engine::Ref<Engine::GameObject> onIfBuddy;

  void Setup(ActorBase* actor, std::function<void()> onClicked, bool listenForSwitch);
  void SetBadgeWithData(const NameBadgeData& badge);
  void RefreshLabel(const std::string& forcedLabel = {});
  void RefreshSize();
  void RefreshCrests();
  void RefreshCrest(const std::shared_ptr<PackInfo>& pack, const NameBadgeData::Slot& slotData, Slot& slot);
  void UpdateLevelProgress(bool) {}
  // The bar slot's text, which the name bar also sets to its own captions, and its icon colour.
  std::string BarLabel() const;
  void SetBarLabel(const std::string& text) { SetSlotLabel(slotBar, text); }
  void SetBarIconColor(Engine::Color color) { SetSlotIconColor(slotBar, color); }
  std::shared_ptr<NameBadgeDef> GetAssignedNameBadgeDef() const;
  bool IsBuddy() const;
  bool IsRightSlot(const Slot& slot) const;
  void BtnClicked();
  const std::shared_ptr<NameBadgeData>& data() const { return data_; }
  void SetData(std::shared_ptr<NameBadgeData> value) { data_ = std::move(value); }

  void OnNameBadgeSwitch(AvatarNameBadgeSwitchMessage& message);
  void OnNameBadgeSettingsChanged(Message& message);

  // The scale a side slot of this size grows to.
  static float SlotScale(int32_t size);

  void MOnDestroy() override;

 private:
  void SetSlot(Slot& slot, NameBadgeData::Slot& slotData);
  void SetSlotSize(Slot& slot, const NameBadgeData::Slot& slotData);
  void SetSlotIcon(Slot& slot, const std::string& imageDefId, bool flip, float offset);
  void ClearTexture(Slot& slot);
  void SetSlotIconColor(Slot& slot, Engine::Color color);
  void SetSlotLabelColor(Slot& slot, Engine::Color color);
  void SetSlotOffset(Slot& slot, float offset);
  void SetSlotVisibility(Slot& slot, bool on);
  void SetLabelVisibility(Slot& slot, bool on);
  void SetSlotLabel(Slot& slot, const std::string& text);
  void RefreshNameBarOfActor();

  std::function<void()> _onClicked;
  Engine::Ref<ActorBase> _actorBase;
  std::shared_ptr<NameBadgeData> data_;
  bool _listenForSwitch = false;
  bool listening_ = false;
  bool buttonBound_ = false;
};
