#pragma once
// The screen widget of a world reticule of the forest maze game: every frame `widget` takes the
// world reticule's alpha. The maze game's reticule manager places the widget and turns
// `groupRotating`.
// Threads: main thread only.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Texture;
class UITexture;
class UIWidget;
}  // namespace Engine
class Reticule;

class UI_Reticule : public ManagedBehaviour {
  KVRT_TYPE(UI_Reticule, ManagedBehaviour, "UI_Reticule")
  KVRT_MEMBERS(UI_Reticule)

 public:
  UI_Reticule() = default;
  UI_Reticule(const UI_Reticule& other)
      : ManagedBehaviour(other), widget(other.widget), texture(other.texture), groupRotating(other.groupRotating) {}

  Engine::Ref<Engine::UIWidget> widget;
  Engine::Ref<Engine::UITexture> texture;
  Engine::Ref<Engine::GameObject> groupRotating;

  Reticule* reticule() const { return _reticule.get(); }
  // Tells the world reticule its screen widget and keeps the reticule.
  void SetReticule(Reticule* inReticule);
  void SetTexture(Engine::Texture* inTexture);

  void MUpdate() override;

 private:
  Engine::Ref<Reticule> _reticule;
};
