#pragma once
// An info button with a speech bubble: pressing pops the bubble open with its localised text
// (sized to the text, opening towards its corner), releasing closes it. The treasure-hunt keys
// kind shows its attention marker until the player has read it once (bit 12 of "20515", set
// through the server on release). `UI_Label_Localize` fills a kit label with a localised text at
// start; `UI_TextLocalization` the canvas text on its object (its own id, else the system id,
// else "Text Unlocalized").
#include <cstdint>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITweener;
}  // namespace Engine

class UI_MoreInfo : public ManagedBehaviour {
  KVRT_TYPE(UI_MoreInfo, ManagedBehaviour, "UI_MoreInfo")

 public:
  enum class Type : int32_t { BOTLEFT = 0, BOTRIGHT = 1, TOPLEFT = 2, TOPRIGHT = 3 };
  enum class SpecialType : int32_t { NONE = 0, TREASUREHUNTKEYS = 1 };

  UI_MoreInfo() = default;
  UI_MoreInfo(const UI_MoreInfo& other) = default;

  Type type = Type::BOTLEFT;
  std::string localizationDefID;
  Engine::Ref<Engine::UILabel> label;
  Engine::Ref<Engine::UISprite> spriteBG;
  Engine::Ref<Engine::UITweener> tween;
  int32_t additionalDepth = 0;
  Engine::Ref<Engine::UIButton> buttonInfo;
  Engine::Ref<Engine::GameObject> groupFocus;
  SpecialType specialType = SpecialType::NONE;

  void Setup(const std::string& inLocalizationDefID);
  void PositionText();
  void OnInfoPressed();
  void OnInfoReleased();
  void Hide();

  void MAwake() override;
};

class UI_Label_Localize : public ManagedBehaviour {
  KVRT_TYPE(UI_Label_Localize, ManagedBehaviour, "UI_Label_Localize")

 public:
  UI_Label_Localize() = default;
  UI_Label_Localize(const UI_Label_Localize& other) = default;
  Engine::Ref<Engine::UILabel> label;
  std::string defId;
  void MStart() override;
};

class UI_TextLocalization : public ManagedBehaviour {
  KVRT_TYPE(UI_TextLocalization, ManagedBehaviour, "UI_TextLocalization")

 public:
  UI_TextLocalization() = default;
  UI_TextLocalization(const UI_TextLocalization& other) = default;
  std::string localizationDefID;
  std::string systemLocalizationDefID;
  void MStart() override;
};
