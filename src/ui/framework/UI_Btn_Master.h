#pragma once
// The standard skinned button: a type (red, green, blue, brown, disabled) whose colours come
// from the skin manager's schemes A to E, an optional icon (cross, check, arrow) or the wide
// no-icon frame, an optional inline frame, and a squash-and-stretch wobble when it leaves the
// disabled look. Every update it follows its kit button: disabled turns it to the disabled look,
// enabled again returns it to `typeFromDisable`. Without an icon sprite it stays as its template
// made it.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace Engine

class UI_Btn_Master : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Master, ManagedBehaviour, "UI_Btn_Master")

 public:
  enum class EType : int32_t { RED = 0, GREEN = 1, BLUE = 2, BROWN = 3, DISABLED = 4 };
  enum class EIcon : int32_t { NONE = 0, X = 1, CHECK = 2, ARROW = 3 };
  // The store-status badge of store, item and journey-book buttons.
  struct ObjectStoreStatus {
    Engine::Ref<Engine::GameObject> groupStatus;
    Engine::Ref<Engine::UILabel> labelStoreStatus;
    Engine::Ref<Engine::UISprite> spriteStoreStatusBG;
  };

  UI_Btn_Master() = default;
  UI_Btn_Master(const UI_Btn_Master& other) = default;

  EType type = EType::RED;
  EIcon icon = EIcon::NONE;
  bool inlineFrame = false;  // the template's "inline" switch
  Engine::Ref<Engine::UISprite> spriteButton;
  Engine::Ref<Engine::UISprite> spriteIcon;
  Engine::Ref<Engine::UIButton> button;
  Engine::Ref<Engine::UILabel> labelButton;
  Engine::Ref<Engine::UISprite> spriteForeground;
  Engine::Ref<Engine::UIWidget> widgetSheen;
  Engine::Ref<Engine::GameObject> groupInline;
  Engine::Ref<Engine::UISprite> spriteOverlay;
  EType typeFromDisable = EType::RED;

  void Setup();
  void SetType(EType inType);
  void SetIcon();
  void SetNoIcon();
  void SetupInline();
  void MonitorButton();
  Engine::Transform* tweenTarget() const { return _tweenTarget.get(); }

  void MAwake() override;
  void MUpdate() override;

 private:
  static Engine::Routine Wobble(Engine::Ref<UI_Btn_Master> self);
  Engine::Ref<Engine::Transform> _tweenTarget;
};
