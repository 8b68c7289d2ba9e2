#pragma once
// The second standard button look: a copy of the HUD's skin template under `groupScale`, a
// picture from an image def, a display name, a darkening overlay while not selected, selection
// through the category controller of its list on a click (unless `noCategory`), a rock of its
// picture on every click and a bouncing pop-in when enabled with `animateOnEnabled`. Without a
// HUD it keeps no skin and no overlay; selecting it then only records the state.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UITexture;
}  // namespace Engine

class UI_CategoryLabelController;

class UI_Btn_Master_02 : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Master_02, ManagedBehaviour, "UI_Btn_Master_02")

 public:
  UI_Btn_Master_02() = default;
  UI_Btn_Master_02(const UI_Btn_Master_02& other) = default;

  Engine::Ref<Engine::GameObject> groupDarken;
  Engine::Ref<Engine::GameObject> groupScale;
  std::string textureToAssign;
  std::string localizationDefID;
  bool startSelected = false;
  bool noCategory = false;
  bool animateOnEnabled = false;

  virtual void OnClick();
  void SetSelected(bool inValue);
  void SetTexture();
  void SetWidth(int inWidth);
  void ClearTexture();
  void InstantiateSkin();
  bool Selected() const { return _selected; }
  const std::string& displayName() const { return _displayName; }
  void SetDisplayName(std::string value) { _displayName = std::move(value); }
  Engine::GameObject* skin() const { return _skin.get(); }
  Engine::UITexture* texture() const;

  void MAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MStart() override;
  void MOnDestroy() override;

 private:
  void FindTexture();
  Engine::Ref<Engine::UITexture> _texture;
  std::string _displayName;
  Engine::Ref<UI_CategoryLabelController> _categoryLabelController;
  Engine::Ref<Engine::GameObject> _skin;
  bool _selected = false;
};
