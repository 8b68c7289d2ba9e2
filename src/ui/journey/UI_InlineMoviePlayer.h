#pragma once
// A streamed movie on a kit texture: builds the address from a movie def, the interface language
// and the server tier, prepares the object's video player into a render texture (its own
// "<object>_AutoRT" when none is set), shows the loading object until the first frame, pauses the
// scene music while it plays, opens the full-screen movie window on a tap once playing and takes
// the player back when that closes, and frees everything when stopped, disabled or destroyed.
//
// The address is the content host's base followed by a relative path: a folder setting or def
// suffix that would leave the host (a scheme, a rooted path, "..") gives no address and plays
// nothing.
//
// Defs and settings come from the movie and global charts; `movieDefLookup` and
// `globalStringLookup` stand in for them where a test says so.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class AudioSource;
class GameObject;
class RenderTexture;
class UIButton;
class UITexture;
class VideoPlayer;
}  // namespace Engine

class MovieDef;

class UI_InlineMoviePlayer : public SceneBehaviour {
  KVRT_TYPE(UI_InlineMoviePlayer, SceneBehaviour, "UI_InlineMoviePlayer")

 public:
  enum class AspectFitMode : int32_t { PreserveWidth = 0, PreserveHeight = 1 };
  struct Size {
    int32_t x = 1024, y = 576;
  };

  UI_InlineMoviePlayer() = default;
  UI_InlineMoviePlayer(const UI_InlineMoviePlayer& other);

  std::string movieRef;
  Engine::Ref<Engine::RenderTexture> _renderTexture;
  Engine::Ref<Engine::AudioSource> _audioSource;
  Engine::Ref<Engine::GameObject> _loadingObject;
  Engine::Ref<Engine::UIButton> _playButton;
  bool _playOnEnable = true;
  bool _loop = false;
  float _loadingFadeDuration = 0.3f;
  bool _pauseGameMusic = true;
  bool _allowFullscreenOnTap = true;
  Size _autoRenderTextureSize;
  bool _matchVideoAspect = true;
  AspectFitMode _fitMode = AspectFitMode::PreserveWidth;

  void Play();
  void Stop() { StopAndRelease(); }
  void StopAndRelease();
  void OnPlayButtonClicked() { Play(); }
  void PauseGameMusic();
  void ResumeGameMusic();
  // The stream address of a def's suffix; empty when the path would leave the content host.
  static std::string BuildMovieURL(const std::string& urlSuffix, bool localize);

  void OnPrepared(Engine::VideoPlayer& player);
  void OnError(Engine::VideoPlayer& player, const std::string& message);
  void OnLoopReached(Engine::VideoPlayer& player);
  void OnTextureTapped(Engine::GameObject* tapped);
  void OnFullscreenClosed(bool videoEnded);

  using MovieDefLookup = std::function<std::shared_ptr<MovieDef>(std::string_view defId)>;
  using GlobalStringLookup = std::function<std::string(std::string_view defId, std::string_view fallback)>;
  inline static MovieDefLookup movieDefLookup;
  inline static GlobalStringLookup globalStringLookup;

  bool inFullscreen() const { return _inFullscreen; }
  bool ownsRenderTexture() const { return _ownsRenderTexture; }
  bool musicPaused() const { return _musicPaused; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowLoading();
  void HideLoading();
  void EnsureRenderTexture();
  void MakeOwnedTexture(int32_t width, int32_t height);
  void DropOwnedTexture();
  void FitToVideo();
  void Subscribe();
  void Unsubscribe();
  void ShowTextureOnScreen();

  Engine::Ref<Engine::UITexture> _screen;
  Engine::Ref<Engine::VideoPlayer> _videoPlayer;
  bool _eventsSubscribed = false;
  bool _ownsRenderTexture = false;
  bool _musicPaused = false;
  bool _inFullscreen = false;
  bool _tapHandlerHooked = false;
  bool _releasing = false;
  int32_t _originalScreenWidth = 0;
  int32_t _originalScreenHeight = 0;
};
