/*
 * Fades the alpha of a canvas group or graphic linearly, with one tween per object. Both Fade
 * overloads wrap the alpha in a getter and setter for Run, which keys the tween by the object;
 * Stop kills by the same key. A null target is ignored, and done is then not called.
 */
#include "ui/framework/CanvasFade.h"

#include <utility>

#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/Tween.h"

namespace {

void Run(const Engine::Object* target, std::function<float()> get, std::function<void(float)> set, float to, float seconds,
         std::function<void()> done) {
  // Killed first so that two fades never write the same alpha.
  Engine::TweenLibrary::Kill(Engine::TweenId(target));
  Engine::TweenValue end;
  end.v[0] = to;
  Engine::TweenPtr t = Engine::Tween::To(
      [get = std::move(get)] {
        Engine::TweenValue v;
        v.v[0] = get();
        return v;
      },
      [set = std::move(set)](const Engine::TweenValue& v) { set(v.v[0]); }, end, 1, seconds);
  t->SetId(Engine::TweenId(target)).SetTarget(target).SetUpdate(true).SetEase(Engine::Ease::Linear);
  if (done) t->callbacks().onComplete = std::move(done);
}

}  // namespace

void CanvasFade::Fade(Engine::CanvasGroup* group, float to, float seconds, std::function<void()> done) {
  if (!group) return;
  Engine::Ref<Engine::CanvasGroup> g(group);
  // The Ref lets the target be destroyed in mid-fade: reads then give 0 and writes do nothing.
  Run(group, [g] { return g ? g->alpha : 0.0f; }, [g](float a) {
    if (g) g->alpha = a;
  }, to, seconds, std::move(done));
}

void CanvasFade::Fade(Engine::Graphic* graphic, float to, float seconds, std::function<void()> done) {
  if (!graphic) return;
  Engine::Ref<Engine::Graphic> g(graphic);
  Run(graphic, [g] { return g ? g->color.a : 0.0f; }, [g](float a) {
    if (g) g->color.a = a;
  }, to, seconds, std::move(done));
}

void CanvasFade::Stop(Engine::CanvasGroup* group) {
  if (group) Engine::TweenLibrary::Kill(Engine::TweenId(group));
}

void CanvasFade::Stop(Engine::Graphic* graphic) {
  if (graphic) Engine::TweenLibrary::Kill(Engine::TweenId(graphic));
}
