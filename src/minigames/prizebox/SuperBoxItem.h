#pragma once
// One prize on the showcase stand. Setup makes its tap target (a child "Touch" on layer
// "TouchCollision" with a 200 × 200 × 200 box) and shows the prize: items shown as models get
// their model (display rotation, no display position or scale) and colour variant 0; den items
// shown flat and blueprints get a bobbing flat card with their picture; other defs show nothing.
// A tap tells the showcase and logs "ITEM TAPPED! " + the prize's name.
//
// ChangeColor(i) gives a den item or avatar accessory its colour set i padded with white to four
// colours, a pet animal its body colours i (four exactly, else refused by the mesh); a set index
// past the defs' sets leaves the colours as they are; items whose default upgrades hold "101193"
// are never recoloured. With the showcase's custom material, den items other than adoption tokens
// take it first.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "data/catalogue/PrizeDefs.h"
#include "engine/Object.h"

class DenAccessoryDataObject;
class Touchable;

namespace Engine {
class GameObject;
class UITexture;
}  // namespace Engine

namespace MiniGames::SuperBox {

class SuperBoxGameManager;

class SuperBoxItem : public SceneBehaviour {
  KVRT_TYPE(SuperBoxItem, SceneBehaviour, "SuperBoxItem")

 public:
  SuperBoxItem() = default;
  SuperBoxItem(const SuperBoxItem& other) = default;

  Engine::Ref<Touchable> touchable;
  Engine::Ref<Engine::GameObject> modelObject;
  int32_t index = 0;

  const PrizeObject& item() const { return _prizeObject; }
  void Setup(SuperBoxGameManager* game, const PrizeObject& prize, int32_t slot);
  void SetupTouch();
  void OnTapped(Touchable* touched);
  void ChangeColor(int32_t variant);
  void SetTextureFromDataObject(Engine::UITexture* picture, DenAccessoryDataObject* data);

 private:
  Engine::UITexture* MakeCard();

  PrizeObject _prizeObject;
  Engine::Ref<SuperBoxGameManager> _gameManager;
};

}  // namespace MiniGames::SuperBox
