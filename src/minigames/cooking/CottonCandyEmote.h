#pragma once
// The cotton-candy game's builder of its persistent emote, least form: the builds asked of it
// (emote def id and optional data), in order; it adds nothing to the object.
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

class CottonCandyEmote {
 public:
  static Engine::Routine BuildCottonCandyEmote(std::string emoteDefId, std::string optionalData, Engine::GameObject*) {
    builds.emplace_back(std::move(emoteDefId), std::move(optionalData));
    co_return;
  }
  inline static std::vector<std::pair<std::string, std::string>> builds;
};
