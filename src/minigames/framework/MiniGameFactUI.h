#pragma once
// The fun-fact widget of a mini-game: the facts listed on the live game's def, shuffled once when
// `randomizeFacts` is set, shown one after another (wrapping after the last), each with its text
// and its first picture. Showing a fact whose seen bit is clear asks the server to set it ("zs"
// with the fact's variable, its bit, "1"); every showing logs analytics "17464" with the fact's
// name. Without a live game it initializes to nothing; a missing or empty list shows nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

namespace Engine {
class Texture;
class UILabel;
class UITexture;
}  // namespace Engine

namespace MiniGames {

class MiniGameFactUI : public SceneBehaviour {
  KVRT_TYPE(MiniGameFactUI, SceneBehaviour, "MiniGames.MiniGameFactUI")

 public:
  MiniGameFactUI() = default;
  MiniGameFactUI(const MiniGameFactUI& other) = default;

  Engine::Ref<Engine::UILabel> factDescription;
  Engine::Ref<Engine::UITexture> factImage;
  bool randomizeFacts = true;
  std::vector<std::string> factsChartIDList;
  int32_t nextFactIndex = 0;

  bool initialized() const { return _initialized; }
  void Initialize();
  void ShowNextFact();
  void ShowFact(int32_t inFactIndex);
  void ShowImage(Engine::Texture* texture);
  void OnImageLoaded(int32_t inFactIndex, Engine::Texture* texture);

 protected:
  void OnDisable() override;

 private:
  bool _initialized = false;
};

}  // namespace MiniGames
