#pragma once
// The radial pop-up menu that carries every picker: an open button unfolds item objects laid out
// on concentric rings around the centre (slot 0 on top, clockwise), with tweened open and close
// animations, sounds, phase events, item selection and one optional nested sub-menu, which hides
// its parent while open. A sequential ring steps 360° / `maxItems`, a spread ring 360° / its item
// count; a ring's radius is `InnerRadius` plus the radii of the earlier rings that hold items.
// `UI_Btn_RingMenu` is the item button of the eye and pattern wheels: an icon from a bundle, a
// loading and a member-only marker, and a green tint while its entry is the one worn.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UITexture;
}  // namespace Engine
namespace OV::Waiters {
class TimeWaiter;
}
class CoreAudioSource;

class UIRingMenu : public ManagedBehaviour {
  KVRT_TYPE(UIRingMenu, ManagedBehaviour, "QXL.UI.UIRingMenu")
  KVRT_MEMBERS(UIRingMenu)

 public:
  enum class ERingMenuType : int32_t {
    COLOR_BODY_PRIMARY = 1,
    COLOR_BODY_SECONDARY = 2,
    COLOR_EYES = 3,
    COLOR_PATTERNS = 4,
    COLOR_BODY_MEMBERONLY = 5,
    EYES = 6,
    PATTERNS = 7,
    OTHER = 8,
    COLOR_BODY_PET_3 = 9,
  };
  struct Ring {
    int32_t maxItems = 0;
    float radius = 0;
    float rotation = 0;  // degrees, as configured
    bool populateSequentially = false;
    std::vector<Engine::Ref<Engine::GameObject>> items;
    // One anchor per slot; none until the rings are built.
    std::optional<std::vector<Engine::Ref<Engine::Transform>>> anchors;
    float rotationRadians = 0;
    KVRT_MEMBERS(Ring)
  };
  static constexpr float kTwoPi = 6.2831855f;
  static constexpr float kDegToRad = 0.017453292f;
  static constexpr const char* kPatternCloseSetting = "83347";

  UIRingMenu() = default;
  UIRingMenu(const UIRingMenu& other);
  ~UIRingMenu() override;

  ERingMenuType ringMenuType = ERingMenuType::OTHER;
  Engine::Ref<Engine::UIButton> OpenButton, OptionalCloseButton;
  int32_t OpenTweenGroup = 1, CloseTweenGroup = 2;
  std::string OpenTweenID, CloseTweenID;
  bool BlockInputDuringTween = true;
  Engine::Ref<Engine::Transform> ItemGroup, AnchorGroup;
  float InnerRadius = 200;
  std::vector<Ring> Rings;
  bool CloseOnSelect = false;
  Engine::Ref<CoreAudioSource> onOpenSound, onCloseSound, onClickSound;
  Engine::Delegate<void()> OnOpenEvent, OnOpenCompleteEvent, OnCloseEvent, OnCloseCompleteEvent;
  Engine::Delegate<void(Engine::GameObject*)> OnSelectEvent;
  float OpenAnimDuration = 0, CloseAnimDuration = 0;
  bool hideButtonOnOpen = false;
  Engine::Ref<CoreAudioSource> openSound, closeSound;
  Engine::Ref<UIRingMenu> subMenu;

  bool IsOpen() const { return isOpen_; }
  UIRingMenu* parentMenu() const { return parentMenu_.get(); }
  void SetParentMenu(UIRingMenu* parent) { parentMenu_ = parent; }

  virtual void InitTweens();
  virtual void InitRings();
  virtual void Add(Engine::GameObject* item, bool reposition, bool forceLastRing);
  virtual void Add(const std::vector<Engine::GameObject*>& items);
  virtual void Remove(Engine::GameObject* item);
  virtual void Reposition();
  virtual void Open();
  virtual void Close();
  virtual void Toggle();
  virtual void OnItemSelected(Engine::GameObject* sender);
  virtual void Select(Engine::GameObject* item);
  float GetInnerRadius() const { return InnerRadius; }
  float GetRingRadius(size_t ring, bool reduce) const;
  static float GetAngle(const Ring& ring);
  void Clear();
  void SetSelectionFromWindow(Engine::GameObject* item) {
    if (item) Select(item);
  }
  std::string GetCurrentSelectedDefID() const;
  void OnOpenComplete() { OnOpenCompleteEvent.Invoke(); }
  void OnOpenAnimComplete();
  void OnCloseAnimComplete();
  void OnCloseComplete();

  const Engine::TweenPtr& longestOpenTween() const { return mLongestOpenTween; }
  const Engine::TweenPtr& longestCloseTween() const { return mLongestCloseTween; }

 protected:
  void MStart() override;
  void MUpdate() override;

 private:
  // Places every slot of the ring (anchor and item) for its current count at `radius`.
  void PlaceRing(Ring& ring, float radius);
  void ListenToItem(Engine::GameObject* item);
  Engine::Transform* MakeAnchor(const std::string& name);
  void CancelWaiters();

  bool isOpen_ = false;
  Engine::Ref<UIRingMenu> parentMenu_;
  Engine::TweenPtr mLongestOpenTween, mLongestCloseTween;
  std::shared_ptr<OV::Waiters::TimeWaiter> openWaiter, closeWaiter;
};

class UI_Btn_RingMenu : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_RingMenu, ManagedBehaviour, "QXL.UI.UI_Btn_RingMenu")
  KVRT_MEMBERS(UI_Btn_RingMenu)

 public:
  UI_Btn_RingMenu() = default;
  UI_Btn_RingMenu(const UI_Btn_RingMenu& other);

  Engine::Ref<Engine::UITexture> iconRef;
  Engine::Ref<Engine::GameObject> groupLoading, petGroup, groupSelected, groupIsMember;
  Engine::Ref<Engine::Transform> petEyeParent;
  Engine::Ref<Engine::GameObject> petEyeSpawned;
  std::string bundleID;
  int32_t index = 0;
  std::string defID;
  // The owning wheel's press of this entry (its BtnClicked with the index); none for no wheel.
  std::function<void(int32_t)> onClicked;
  bool petEyeButton = false;

  void Setup(std::function<void(int32_t)> wheelClicked, std::string bundle, int32_t entryIndex, std::string entryDefID,
             bool forPetEyes, bool memberOnly);
  void BtnClicked();
  void Loading(bool on);
  bool isMemberOnly() const { return isMemberOnly_; }
  bool selected() const { return selected_; }
  UIRingMenu* parentRingMenu() const { return parentRingMenu_.get(); }

 protected:
  void MOnEnable() override;
  void MUpdate() override;

 private:
  static Engine::Routine LoadIcon(Engine::Ref<UI_Btn_RingMenu> self);
  Engine::Ref<UIRingMenu> parentRingMenu_;
  bool isMemberOnly_ = false;
  bool selected_ = false;
};
