#pragma once
// The full-screen movie window, least form: it opens around a player another widget prepared,
// holds it while open and hands it back through the close callback, with whether the video ended.
// The static instance is none while the window is closed.
#include <functional>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class AudioSource;
class RenderTexture;
class VideoPlayer;
}  // namespace Engine

class UI_Window_StandaloneMovie : public SceneBehaviour {
  KVRT_TYPE(UI_Window_StandaloneMovie, SceneBehaviour, "UI_Window_StandaloneMovie")

 public:
  using CloseCallback = std::function<void(bool videoEnded)>;
  UI_Window_StandaloneMovie() = default;
  UI_Window_StandaloneMovie(const UI_Window_StandaloneMovie& other) = default;
  ~UI_Window_StandaloneMovie() override;

  static UI_Window_StandaloneMovie* instance() { return _instance.get(); }
  // Opens the window (closing one already open, which reports no end) around `player`.
  static UI_Window_StandaloneMovie* OpenExternal(Engine::VideoPlayer* player, Engine::AudioSource* audio,
                                                 Engine::RenderTexture* texture, bool forceBlackBackground,
                                                 CloseCallback onClosed);
  void BtnClicked_Close() { Close(false); }
  // Closes the window and calls the callback once.
  void Close(bool videoEnded);

  Engine::VideoPlayer* player() const { return player_.get(); }
  Engine::AudioSource* audioSource() const { return audio_.get(); }
  Engine::RenderTexture* renderTexture() const { return texture_.get(); }
  bool forceBlackBackground() const { return forceBlack_; }

 private:
  inline static Engine::Ref<UI_Window_StandaloneMovie> _instance;
  Engine::Ref<Engine::VideoPlayer> player_;
  Engine::Ref<Engine::AudioSource> audio_;
  Engine::Ref<Engine::RenderTexture> texture_;
  bool forceBlack_ = false;
  CloseCallback onClosed_;
};
