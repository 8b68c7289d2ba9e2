#pragma once
// The visible paint seed of a den item, tree or projectile, least form: the colours it was tinted
// with, in call order; `Setup` keeps its colour and flags and hides the seed until `Activate`
// shows it again; `Harvest` and `Detonate` are counted and hide it. A launched seed keeps its
// launch point and burst time. No model, pop-up, flight, shrink or burst is played, no timed
// burst happens and no room event is heard.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class PaintSeed : public ManagedBehaviour {
  KVRT_TYPE(PaintSeed, ManagedBehaviour, "PaintSeed")
  KVRT_MEMBERS(PaintSeed)

 public:
  PaintSeed() = default;
  PaintSeed(const PaintSeed&) = default;

  void SetColor(Engine::Color color) { colors.push_back(color); }
  // Takes the colour and the owner's user name ("" for none); hidden until activated.
  void Setup(Engine::Color color, std::string owner, bool uiSeed, bool autoDetonate);
  void Activate();
  void Harvest();
  void Detonate();
  // The colour it was tinted with last (white before any).
  Engine::Color Color() const { return colors.empty() ? Engine::Color(1, 1, 1, 1) : colors.back(); }

  std::vector<Engine::Color> colors;
  std::string ownerName;
  bool isUISeed = false, autoDetonates = false;
  float autoDetonateSeconds = 0;
  Engine::Vector3 origin{0, 0, 0};
  int setups = 0, activations = 0, harvests = 0, detonations = 0;
};
