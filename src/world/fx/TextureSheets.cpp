#include "world/fx/TextureSheets.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace {
// Every distinct material of the renderers on the object and below it (each renderer's own copies).
std::vector<Engine::Material*> SheetMaterials(Engine::GameObject* go) {
  std::vector<Engine::Material*> out;
  for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>(true))
    for (Engine::Material* m : r->materials())
      if (m && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
  return out;
}
}  // namespace

Engine::Vector2 SheetCellOffset(int frame, int columns, int rows) {
  const float x = static_cast<float>(frame % columns) / static_cast<float>(columns);
  const float y = 1 - static_cast<float>((frame / columns) % rows) / static_cast<float>(rows);
  return {x, y};
}

void AnimatedTexture::MAwake() {
  _timer = 0;
  _materials = SheetMaterials(gameObject());
}

void AnimatedTexture::MUpdate() {
  _timer -= Engine::Time::deltaTime();
  if (_timer > 0 || frames.empty()) return;
  const Frames& f = frames[static_cast<size_t>(_frame) % frames.size()];
  for (Engine::Material* m : _materials) {
    m->SetMainTextureOffset(f.offset);
    m->SetTextureScale("_MainTex", f.tiling);
  }
  _frame = (_frame + 1) % static_cast<int>(frames.size());
  _timer = timeBetweenFrames;
}

void AnimatedTextureSheet::MAwake() {
  _timer = timeBetweenFrames;
  _materials = SheetMaterials(gameObject());
  for (Engine::Material* m : _materials)
    m->SetTextureScale("_MainTex", {1.0f / static_cast<float>(std::max(1, sizeX)), 1.0f / static_cast<float>(std::max(1, sizeY))});
}

void AnimatedTextureSheet::MUpdate() {
  if (_timer <= 0 || sizeX < 1 || sizeY < 1) return;
  _timer -= Engine::Time::deltaTime();
  if (_timer > 0) return;
  const Engine::Vector2 offset = SheetCellOffset(_frame, sizeX, sizeY);
  for (Engine::Material* m : _materials) m->SetMainTextureOffset(offset);
  _frame = _frame + 1 > sizeX * sizeY - 1 ? 0 : _frame + 1;
  _timer = timeBetweenFrames;
}

void FX_RandomizeTextureSheet::RandomizeTextureSheet() {
  if (sizeX < 1 || sizeY < 1) return;
  for (const Engine::Ref<Engine::Renderer>& r : Renderers)
    if (Engine::Material* m = r ? r->material() : nullptr)
      m->SetMainTextureOffset(SheetCellOffset(Engine::Random::Range(0, sizeX * sizeY), sizeX, sizeY));
}
