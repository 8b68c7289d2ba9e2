/*
 * Records a screen blur as a list of text steps and keeps that list matched to the screen size.
 * Enabling builds the list and hooks the pre-render event, each pre-render of the object's camera
 * compares sizes and rebuilds if needed, and disabling unhooks and frees it. The existence of the
 * list is the mark of being set up, and both Initialize and Cleanup test it first, so either may
 * be called repeatedly.
 */
#include "world/camera/CommandBufferBlur.h"

#include "core/logging/Dbg.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kBlurShader = "Hidden/SeparableGlassBlur";
constexpr int kBlurLevels = 4;

}  // namespace

CommandBufferBlur::~CommandBufferBlur() = default;

void CommandBufferBlur::Initialize() {
  if (_CommandBuffer) return;
  if (!_Shader) _Shader = Engine::Shader::Find(kBlurShader);
  if (!_Shader) {
    Dbg::LogError(std::string("Unable to find required shader \"") + kBlurShader + "\"", this);
    return;
  }
  // The material belongs to this component: it is made here and destroyed in Cleanup. The shader
  // is only referenced and survives for the next set-up.
  if (!_Material) _Material = Engine::Asset::Make<Engine::Material>(_Shader);
  _Camera = gameObject()->GetComponent<Engine::Camera>();
  _CommandBuffer = std::make_unique<CommandList>();
  _CommandBuffer->name = "Blur screen";
  const int width = Engine::Screen::width();
  const int height = Engine::Screen::height();
  auto& steps = _CommandBuffer->steps;
  for (int i = 0; i < kBlurLevels; ++i) {
    // Each level halves by shifting, rounding down: 1920x1080 gives 1920x1080, 960x540, 480x270
    // and 240x135. A side under 8 pixels reaches 0 at the last level, hence the guards on the
    // divisions below.
    const int w = width >> i;
    const int h = height >> i;
    const std::string level = Invariant::ToString(i);
    const std::string first = "_Grab" + level + "_Temp1";
    const std::string second = "_Grab" + level + "_Temp2";
    steps.push_back("GetTemporaryRT _ScreenCopyTexture " + Invariant::ToString(width) + "x" + Invariant::ToString(height));
    steps.push_back("Blit CurrentActive _ScreenCopyTexture");
    steps.push_back("GetTemporaryRT " + first + " " + Invariant::ToString(w) + "x" + Invariant::ToString(h));
    steps.push_back("GetTemporaryRT " + second + " " + Invariant::ToString(w) + "x" + Invariant::ToString(h));
    steps.push_back("Blit _ScreenCopyTexture " + first);
    steps.push_back("ReleaseTemporaryRT _ScreenCopyTexture");
    // The blur is split into a horizontal and then a vertical pass, each stepping two texels of
    // its own level. At 480x270 the offsets are 2/480, about 0.0042, and 2/270, about 0.0074, so
    // smaller levels blur more widely on screen.
    steps.push_back("SetGlobalVector offsets " + Invariant::ToString(w > 0 ? 2.0f / static_cast<float>(w) : 0.0f) + " 0 0 0");
    steps.push_back("Blit " + first + " " + second + " material");
    steps.push_back("SetGlobalVector offsets 0 " + Invariant::ToString(h > 0 ? 2.0f / static_cast<float>(h) : 0.0f) + " 0 0");
    steps.push_back("Blit " + second + " " + first + " material");
    // The second pass wrote back into the first texture, so that one holds the finished level.
    steps.push_back("SetGlobalTexture _GrabBlurTexture_" + level + " " + first);
  }
  // Remembers the size the steps were written for, which the pre-render check compares against.
  _ScreenResolution = {static_cast<float>(width), static_cast<float>(height)};
}

void CommandBufferBlur::Cleanup() {
  if (!_CommandBuffer) return;
  _CommandBuffer.reset();
  if (_Material) Engine::Object::DestroyImmediate(_Material);
  _Material = nullptr;
}

void CommandBufferBlur::OnEnable() {
  Cleanup();
  Initialize();
  Engine::Camera::onPreRender().Add(this, &CommandBufferBlur::OnPreRender);
}

void CommandBufferBlur::OnDisable() {
  Engine::Camera::onPreRender().Remove(this, &CommandBufferBlur::OnPreRender);
  Cleanup();
}

void CommandBufferBlur::OnPreRender(Engine::Camera& rendered) {
  if (rendered.gameObject() != gameObject()) return;
  const Engine::Vector2 screen{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
  const float dx = screen.x - _ScreenResolution.x;
  const float dy = screen.y - _ScreenResolution.y;
  // Sizes are whole pixels, so a change of one pixel already gives a squared distance of 1, far
  // above the threshold. Cleanup must come first, or Initialize would keep the old list.
  if (dx * dx + dy * dy >= 1e-10f) Cleanup();
  Initialize();
}
