#pragma once
// Texture animation on an object's renderers: `AnimatedTexture` steps through frames of tiling and
// offset; `AnimatedTextureSheet` steps through the cells of a sizeX × sizeY sheet (frame 1 first,
// back to 0 after the last); `FX_RandomizeTextureSheet` shows a random cell on each listed renderer.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"

namespace Engine {
class Material;
class Renderer;
}

// The main texture offset of cell `frame` of a columns × rows sheet (row 0 at the top).
Engine::Vector2 SheetCellOffset(int frame, int columns, int rows);

class AnimatedTexture : public ManagedBehaviour {
  KVRT_TYPE(AnimatedTexture, ManagedBehaviour, "AnimatedTexture")

 public:
  struct Frames {
    Engine::Vector2 tiling{1, 1};
    Engine::Vector2 offset;
  };
  AnimatedTexture() = default;
  AnimatedTexture(const AnimatedTexture& other) : ManagedBehaviour(other), frames(other.frames), timeBetweenFrames(other.timeBetweenFrames) {}

  std::vector<Frames> frames;
  float timeBetweenFrames = 0;
  int _frame = 0;
  float _timer = 0;
  std::vector<Engine::Material*> _materials;

  void MAwake() override;
  void MUpdate() override;
};

class AnimatedTextureSheet : public ManagedBehaviour {
  KVRT_TYPE(AnimatedTextureSheet, ManagedBehaviour, "AnimatedTextureSheet")

 public:
  AnimatedTextureSheet() = default;
  AnimatedTextureSheet(const AnimatedTextureSheet& other)
      : ManagedBehaviour(other), sizeX(other.sizeX), sizeY(other.sizeY), timeBetweenFrames(other.timeBetweenFrames) {}

  int sizeX = 1, sizeY = 1;
  float timeBetweenFrames = 0;
  int _frame = 1;
  float _timer = 0;
  std::vector<Engine::Material*> _materials;

  void MAwake() override;
  void MUpdate() override;
};

class FX_RandomizeTextureSheet : public ManagedBehaviour {
  KVRT_TYPE(FX_RandomizeTextureSheet, ManagedBehaviour, "FX_RandomizeTextureSheet")

 public:
  FX_RandomizeTextureSheet() = default;
  FX_RandomizeTextureSheet(const FX_RandomizeTextureSheet& other) = default;

  int sizeX = 1, sizeY = 1;
  std::vector<Engine::Ref<Engine::Renderer>> Renderers;

  void RandomizeTextureSheet();
};
