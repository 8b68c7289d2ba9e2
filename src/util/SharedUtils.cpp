#include "util/SharedUtils.h"

#include "engine/GameObject.h"

void SharedUtils::SetActiveUI(Engine::GameObject* inObject, bool inActive) {
  if (inObject && inObject->activeSelf() != inActive) inObject->SetActive(inActive);
}

Engine::Color SharedUtils::SetColor(int32_t r, int32_t g, int32_t b, int32_t a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}
