#pragma once
// The forest maze game's world reticule, least form: what its screen widget (`UI_Reticule`)
// reads and tells it. `alpha` is the reticule's visibility, which the widget copies every frame;
// `SetUIReticule` keeps the widget so the game's reticule manager can place it and turn its
// rotating group. The reticule manager and the aiming itself come with the maze game's reticules.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Reticule : public SceneBehaviour {
  KVRT_TYPE(Reticule, SceneBehaviour, "Reticule")
  KVRT_MEMBERS(Reticule)

 public:
  Reticule() = default;
  Reticule(const Reticule& other) : SceneBehaviour(other), alpha(other.alpha) {}

  float alpha = 1;
  // The screen widget (a `UI_Reticule`) that shows this reticule; none until one is set.
  void SetUIReticule(Engine::Component* inUIReticule) { uiReticule_ = inUIReticule; }
  Engine::Component* UIReticule() const { return uiReticule_.get(); }

 private:
  Engine::Ref<Engine::Component> uiReticule_;
};
