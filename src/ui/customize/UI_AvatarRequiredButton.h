#pragma once
// The in-world button of a secret-area gate that needs a certain animal: shows the icon of the
// animal it requires (the first available dinosaur in chart order with `_requireDino`, else the
// first listed animal with a def), explains the requirement in an OK popup when tapped, and sends
// the local avatar back to the gate's first return spawn point every frame it stands inside the
// push volume (kept as designed: the walk is asked again each frame). A missing animal logs and
// hides the button. Threads: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/machines/UI_InteractiveButton.h"

namespace Engine {
class Collider;
class UITexture;
}  // namespace Engine
class AvatarDef;
class LevelGate;

class UI_AvatarRequiredButton : public UI_InteractiveButton {
  KVRT_TYPE(UI_AvatarRequiredButton, UI_InteractiveButton, "UI_AvatarRequiredButton")
  KVRT_MEMBERS(UI_AvatarRequiredButton)

 public:
  struct AvatarInfo {
    KVRT_MEMBERS(AvatarInfo)

   public:
    std::string avatarDefID;
  };

  UI_AvatarRequiredButton() = default;
  UI_AvatarRequiredButton(const UI_AvatarRequiredButton& other);

  std::string titleDefID, descriptionDefID;
  std::vector<AvatarInfo> _avatarRequired;
  bool _requireDino = false;
  Engine::Ref<Engine::UITexture> _avatarIcon;
  Engine::Ref<Engine::Collider> _pushVolume;
  std::string _primaryID;
  std::shared_ptr<AvatarDef> _primaryDef;
  Engine::Ref<LevelGate> _parentGate;

  void BtnClicked() override;
  void MStart() override;
  void MUpdate() override;

 private:
  static std::shared_ptr<AvatarDef> FirstAvailableDino();
  std::shared_ptr<AvatarDef> FirstListedAvatar() const;
  static Engine::Routine IconRoutine(Engine::Ref<UI_AvatarRequiredButton> self);
};
