#pragma once
// The clickable pack icon on crest, leader and allegiance pictures. At start it adds a box
// collider (the size of its widget) and a button when its object has no collider; a crest icon's
// button stays disabled until a pack id is set. With useMyPack it takes the pack id and
// allegiance of the local player's pack. A click by kind: the allegiance window for information
// only, the pack information window (pack id above 0), or the OK popup "44794".
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "model/PackEnums.h"

namespace Engine {
class BoxCollider;
class UIButton;
}  // namespace Engine

class UI_Btn_PackUXHelper : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_PackUXHelper, SceneBehaviour, "UI_Btn_PackUXHelper")
  KVRT_MEMBERS(UI_Btn_PackUXHelper)

 public:
  enum class Type : int32_t { LeaderIcon = 0, Crest = 1, Allegiance = 2 };

  UI_Btn_PackUXHelper() = default;
  UI_Btn_PackUXHelper(const UI_Btn_PackUXHelper& other) = default;

  // Crest icons only: stores the id and enables the button when it has one.
  void SetPackID(int32_t id);
  void SetPackAllegiance(PackAlpha alpha) { _alpha = alpha; }
  void OnClick();
  int32_t packID() const { return _packID; }
  PackAlpha alpha() const { return _alpha; }

  Type type = Type::LeaderIcon;
  bool useMyPack = false;
  Engine::Ref<Engine::BoxCollider> _collider;
  Engine::Ref<Engine::UIButton> _button;

 protected:
  void Start() override;

 private:
  int32_t _packID = 0;
  PackAlpha _alpha = PackAlpha::ULMORA;
};
