#pragma once
// The typed layer every game derives from: `instance` is the live game when it is a TGame (so
// any code can ask whether that game runs), `data` its tuning record, loaded from the def before
// the game's own start.
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames {

template <class TGame, class TData>
class MiniGameBase : public ::MiniGameBase {
 public:
  MiniGameBase() = default;
  MiniGameBase(const MiniGameBase& other) = default;

  TData _miniGameData{};

  static TGame* instance() { return dynamic_cast<TGame*>(::MiniGameBase::baseInstance); }
  static TData* data() {
    TGame* game = instance();
    return game ? &game->_miniGameData : nullptr;
  }
  void MStart() override {
    if (TData* tuning = data()) tuning->LoadDataFromChart();
    ::MiniGameBase::MStart();
  }
};

}  // namespace MiniGames
