/*
 * Plays a chart movie inside a texture widget and can hand the running player to a full-screen
 * window and take it back. Play resolves the address, pauses the music, shows the loading object
 * and starts preparation; OnPrepared then fits the widget and starts picture and sound.
 * StopAndRelease undoes all of this and is reached from disabling, destruction, the end of a movie
 * that does not loop and the end of full-screen play. Flags for music, events, texture ownership
 * and full screen keep each step paired with its undo.
 */
#include "ui/journey/UI_InlineMoviePlayer.h"

#include <cmath>
#include <utility>

#include "core/CoreGlobalSettingsManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/MovieChartData.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/UIEventListener.h"
#include "engine/UITweenAlpha.h"
#include "engine/VideoPlayer.h"
#include "engine/WidgetKit.h"
#include "ui/journey/UI_Window_StandaloneMovie.h"

namespace {

constexpr int32_t kDefaultTextureWidth = 1024;
constexpr int32_t kDefaultTextureHeight = 576;

// Halves to the even neighbour (the default rounding mode).
int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// A path that stays below the host it is appended to: no scheme, root, parent step or user part.
bool IsHostRelative(const std::string& path) {
  // An empty path passes, while one starting with a slash or backslash is refused: the return
  // value is true only in the empty case.
  if (path.empty() || path.front() == '/' || path.front() == '\\') return path.empty();
  if (path.find("..") != std::string::npos) return false;
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    // The colon test rules out schemes and ports; the cast to unsigned keeps bytes above 0x7f from
    // looking like control characters.
    if (c < 0x20 || c == 0x7f || ch == '\\' || ch == '@' || ch == ':') return false;
  }
  return true;
}

// Gives the id of the global string that holds the language's folder. Languages not listed share
// "39873", the id BuildMovieURL also uses for movies that are not localised.
std::string FolderSettingFor(Engine::SystemLanguage language) {
  switch (language) {
    case Engine::SystemLanguage::French: return "39874";
    case Engine::SystemLanguage::German: return "39875";
    case Engine::SystemLanguage::Portuguese: return "39876";
    case Engine::SystemLanguage::Russian: return "39872";
    case Engine::SystemLanguage::Spanish: return "39871";
    default: return "39873";
  }
}

}  // namespace

// An assigned texture is shared with the copy, but one made by the other player is not, because
// that player destroys it on release. State such as paused music is not copied, so the copy does
// not undo what it never did.
UI_InlineMoviePlayer::UI_InlineMoviePlayer(const UI_InlineMoviePlayer& other)
    : SceneBehaviour(other), movieRef(other.movieRef),
      _renderTexture(other._ownsRenderTexture ? nullptr : other._renderTexture.get()),
      _audioSource(other._audioSource), _loadingObject(other._loadingObject), _playButton(other._playButton),
      _playOnEnable(other._playOnEnable), _loop(other._loop), _loadingFadeDuration(other._loadingFadeDuration),
      _pauseGameMusic(other._pauseGameMusic), _allowFullscreenOnTap(other._allowFullscreenOnTap),
      _autoRenderTextureSize(other._autoRenderTextureSize), _matchVideoAspect(other._matchVideoAspect),
      _fitMode(other._fitMode) {}

// --- lifecycle ---

void UI_InlineMoviePlayer::Awake() {
  Engine::GameObject* go = gameObject();
  _screen = go->GetComponent<Engine::UITexture>();
  _videoPlayer = go->GetComponent<Engine::VideoPlayer>();
  // The template size is taken before any fitting, so each later fit starts from it and not from
  // the result of the last one.
  if (Engine::UITexture* screen = _screen.get()) {
    _originalScreenWidth = screen->width;
    _originalScreenHeight = screen->height;
  }
  // An audio source that was assigned takes precedence over one on the same object.
  if (!_audioSource) _audioSource = go->GetComponent<Engine::AudioSource>();
  Engine::VideoPlayer* player = _videoPlayer.get();
  if (!player) return;
  player->playOnAwake = false;
  player->renderMode = Engine::VideoRenderMode::RenderTexture;
  player->isLooping = _loop;
  player->skipOnDrop = true;
  if (Engine::AudioSource* audio = _audioSource.get()) {
    player->audioOutputMode = Engine::VideoAudioOutputMode::AudioSource;
    player->SetTargetAudioSource(0, audio);
  }
}

void UI_InlineMoviePlayer::OnEnable() {
  if (Engine::UIButton* button = _playButton.get()) {
    button->onClick.Add(this, &UI_InlineMoviePlayer::OnPlayButtonClicked);
    // The button is needed only when playback does not start by itself.
    button->gameObject()->SetActive(!_playOnEnable);
  }
  // The flag records that the handler was added, so OnDisable removes it even if the tap option
  // has changed in between.
  if (_allowFullscreenOnTap && !_tapHandlerHooked) {
    Engine::UIEventListener::Get(gameObject())->onClick.Add(this, &UI_InlineMoviePlayer::OnTextureTapped);
    _tapHandlerHooked = true;
  }
  if (_playOnEnable) Play();
}

void UI_InlineMoviePlayer::OnDisable() {
  if (Engine::UIButton* button = _playButton.get()) button->onClick.Remove(this, &UI_InlineMoviePlayer::OnPlayButtonClicked);
  if (_tapHandlerHooked) {
    if (auto* listener = gameObject()->GetComponent<Engine::UIEventListener>())
      listener->onClick.Remove(this, &UI_InlineMoviePlayer::OnTextureTapped);
    _tapHandlerHooked = false;
  }
  StopAndRelease();
}

// Running it again after OnDisable is harmless: the flags are already down and the references are
// checked.
void UI_InlineMoviePlayer::OnDestroy() { StopAndRelease(); }

// --- playing ---

void UI_InlineMoviePlayer::Play() {
  if (movieRef.empty()) return;
  std::shared_ptr<MovieDef> def =
      movieDefLookup ? movieDefLookup(movieRef) : MovieChartData::GetDefWithDefID(movieRef, false);
  if (!def) return;
  // The address is settled before anything visible changes, so an unknown or refused movie leaves
  // music, loading object and player untouched.
  std::string url = BuildMovieURL(def->url, def->localize);
  if (url.empty()) return;  // refused and logged
  PauseGameMusic();
  ShowLoading();
  // The texture must exist before it becomes the player's target below.
  EnsureRenderTexture();
  // Handlers go on before Prepare, so its completion or error cannot be missed.
  Subscribe();
  Engine::VideoPlayer* player = _videoPlayer.get();
  if (!player) return;
  player->source = Engine::VideoSource::Url;
  player->url = std::move(url);
  player->isLooping = _loop;
  player->targetTexture = _renderTexture.get();
  player->Prepare();
}

// Joins host, tier folder, language folder and suffix. With folder "streams/en/" and suffix
// "intro.mp4", tiers other than STAGE and PROD get the base address followed by
// "Dev/streams/en/intro.mp4"; those two leave out "Dev/". Without a settings manager the bare path
// is returned.
std::string UI_InlineMoviePlayer::BuildMovieURL(const std::string& urlSuffix, bool localize) {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  const std::string folderId = localize && settings ? FolderSettingFor(CoreGlobalSettingsManager::language()) : "39873";
  const std::string folder = globalStringLookup ? globalStringLookup(folderId, "streams/en/")
                                                : GlobalChartData::GetStringWithDefID(folderId, "streams/en/");
  const std::string path = folder + urlSuffix;
  // The check covers folder and suffix joined, so neither the setting nor the chart can bring in a
  // parent step or another host.
  if (!IsHostRelative(path)) {
    Dbg::LogError("[UI_InlineMoviePlayer] Movie path refused (not below the content host): " + path);
    return "";
  }
  if (!settings) return path;
  const bool released = settings->serverTier == ServerTier::STAGE || settings->serverTier == ServerTier::PROD;
  return settings->GetCDNBaseURL() + (released ? "" : "Dev/") + path;
}

void UI_InlineMoviePlayer::PauseGameMusic() {
  // Remembers that this player paused the music, so a second Play does not pause again and
  // ResumeGameMusic resumes only what was paused here.
  if (!_pauseGameMusic || _musicPaused) return;
  CoreAudioManager::PauseMusic();
  _musicPaused = true;
}

void UI_InlineMoviePlayer::ResumeGameMusic() {
  if (!_musicPaused) return;
  _musicPaused = false;
  // Back to the scene's own track when temporary music took over, then out of the pause.
  CoreSceneMusic::ResumeOriginalMusic();
  CoreAudioManager::ResumeMusic();
}

// --- loading object ---

void UI_InlineMoviePlayer::ShowLoading() {
  if (Engine::UIButton* button = _playButton.get()) button->gameObject()->SetActive(false);
  Engine::GameObject* loading = _loadingObject.get();
  if (!loading) return;
  loading->SetActive(true);
  // The alpha must return to 1 because an earlier fade may have left it at 0; the widget may sit
  // on the object itself or on a child, inactive ones included.
  Engine::UIRect* rect = loading->GetComponent<Engine::UIRect>();
  if (!rect) rect = loading->GetComponentInChildren<Engine::UIRect>(true);
  if (rect) rect->SetAlpha(1);
  // A fade still running would pull the alpha down again and then switch the object off.
  if (auto* tween = loading->GetComponent<Engine::UITweenAlpha>()) tween->SetEnabled(false);
}

void UI_InlineMoviePlayer::HideLoading() {
  Engine::GameObject* loading = _loadingObject.get();
  if (!loading) return;
  // Without a fade time, or when the object is not visible anyway, it is switched off at once.
  if (_loadingFadeDuration <= 0 || !loading->activeInHierarchy()) {
    loading->SetActive(false);
    return;
  }
  Engine::UITweenAlpha* tween = Engine::UITweenAlpha::Begin(loading, _loadingFadeDuration, 0);
  // Clearing first leaves a single callback on the tween, however often the fade runs.
  tween->onFinished.Clear();
  Engine::Ref<Engine::GameObject> fading = loading;
  tween->onFinished.Add([fading] {
    if (Engine::GameObject* go = fading.get()) go->SetActive(false);
  });
}

// --- render texture ---

void UI_InlineMoviePlayer::EnsureRenderTexture() {
  if (_renderTexture) return;
  // Each side falls back on its own: a setting of 0 by 720 gives 1024 by 720.
  MakeOwnedTexture(_autoRenderTextureSize.x < 1 ? kDefaultTextureWidth : _autoRenderTextureSize.x,
                   _autoRenderTextureSize.y < 1 ? kDefaultTextureHeight : _autoRenderTextureSize.y);
}

void UI_InlineMoviePlayer::MakeOwnedTexture(int32_t width, int32_t height) {
  auto* texture = Engine::Asset::Make<Engine::RenderTexture>(width, height, 0, Engine::RenderTextureFormat::ARGB32);
  texture->SetName(gameObject()->name() + "_AutoRT");
  texture->Create();
  _renderTexture = texture;
  _ownsRenderTexture = true;
}

void UI_InlineMoviePlayer::DropOwnedTexture() {
  Engine::RenderTexture* texture = _renderTexture.get();
  // An assigned texture is released too, but the object and its reference stay, so
  // EnsureRenderTexture finds it at the next Play. Only a texture made here is destroyed.
  if (texture && texture->IsCreated()) texture->Release();
  if (!_ownsRenderTexture) return;
  if (texture) Engine::Object::Destroy(texture);
  _renderTexture = nullptr;
  _ownsRenderTexture = false;
}

void UI_InlineMoviePlayer::ShowTextureOnScreen() {
  Engine::UITexture* screen = _screen.get();
  Engine::RenderTexture* texture = _renderTexture.get();
  // The widget refers to its texture by name, so this must follow any change of render texture.
  if (screen && texture) screen->mainTexture = texture->name();
}

void UI_InlineMoviePlayer::FitToVideo() {
  Engine::VideoPlayer* player = _videoPlayer.get();
  if (!player) return;
  const int32_t w = player->width(), h = player->height();
  // No usable size is known, and going on would divide by zero below.
  if (w < 1 || h < 1) return;
  Engine::RenderTexture* texture = _renderTexture.get();
  // Only an own texture is replaced to match the video; an assigned one keeps its size. The player
  // must then be pointed at the new texture, as the old one is destroyed.
  if (_ownsRenderTexture && texture && (texture->width() != w || texture->height() != h)) {
    DropOwnedTexture();
    MakeOwnedTexture(w, h);
    player->targetTexture = _renderTexture.get();
  }
  Engine::UITexture* screen = _screen.get();
  if (!screen) return;
  // For a 1920 by 1080 video the aspect is about 1.778: keeping a height of 300 gives a width of
  // 533, and keeping a width of 640 gives a height of 360.
  const double aspect = static_cast<double>(w) / h;
  if (_fitMode == AspectFitMode::PreserveHeight) {
    screen->height = _originalScreenHeight;
    screen->width = RoundHalfEven(aspect * _originalScreenHeight);
  } else {
    screen->width = _originalScreenWidth;
    screen->height = RoundHalfEven(_originalScreenWidth / aspect);
  }
}

// --- video events ---

void UI_InlineMoviePlayer::Subscribe() {
  Engine::VideoPlayer* player = _videoPlayer.get();
  if (_eventsSubscribed || !player) return;
  player->prepareCompleted.Add(this, &UI_InlineMoviePlayer::OnPrepared);
  player->errorReceived.Add(this, &UI_InlineMoviePlayer::OnError);
  player->loopPointReached.Add(this, &UI_InlineMoviePlayer::OnLoopReached);
  _eventsSubscribed = true;
}

void UI_InlineMoviePlayer::Unsubscribe() {
  Engine::VideoPlayer* player = _videoPlayer.get();
  if (!_eventsSubscribed) return;
  // Cleared even when the player is gone, so a later Subscribe is not blocked by a stale flag.
  _eventsSubscribed = false;
  if (!player) return;
  player->prepareCompleted.Remove(this, &UI_InlineMoviePlayer::OnPrepared);
  player->errorReceived.Remove(this, &UI_InlineMoviePlayer::OnError);
  player->loopPointReached.Remove(this, &UI_InlineMoviePlayer::OnLoopReached);
}

void UI_InlineMoviePlayer::OnPrepared(Engine::VideoPlayer& player) {
  // Fitting comes first because it may replace the texture that the next line shows.
  if (_matchVideoAspect) FitToVideo();
  ShowTextureOnScreen();
  player.Play();
  if (Engine::AudioSource* audio = _audioSource.get()) {
    // The movie's sound follows the music volume, read once at each start of playback.
    if (CoreAudioManager* manager = CoreAudioManager::coreInstance()) audio->volume = manager->MusicVolume();
    audio->Play();
  }
  HideLoading();
}

void UI_InlineMoviePlayer::OnError(Engine::VideoPlayer&, const std::string& message) {
  Dbg::LogError("[UI_InlineMoviePlayer] Video error: " + message);
  HideLoading();
}

void UI_InlineMoviePlayer::OnLoopReached(Engine::VideoPlayer&) {
  // A looping movie carries on; otherwise reaching the end frees the texture and brings the music
  // back.
  if (!_loop) StopAndRelease();
}

// --- full screen ---

void UI_InlineMoviePlayer::OnTextureTapped(Engine::GameObject*) {
  Engine::VideoPlayer* player = _videoPlayer.get();
  // A tap counts only while the movie is really playing, and not again while the full-screen
  // window has it.
  if (_inFullscreen || !player || !player->isPrepared() || !player->isPlaying()) return;
  _inFullscreen = true;
  // The window shares this player, so the handlers come off first; otherwise reaching the end
  // would release the texture while the window still shows it.
  Unsubscribe();
  player->Pause();
  Engine::Ref<UI_InlineMoviePlayer> self = this;
  UI_Window_StandaloneMovie::OpenExternal(player, _audioSource.get(), _renderTexture.get(), false,
                                          [self](bool videoEnded) {
                                            if (UI_InlineMoviePlayer* inline_ = self.get()) inline_->OnFullscreenClosed(videoEnded);
                                          });
}

void UI_InlineMoviePlayer::OnFullscreenClosed(bool videoEnded) {
  _inFullscreen = false;
  // StopAndRelease may itself be closing the window; restarting playback here would work against
  // it.
  if (_releasing) return;
  if (videoEnded) {
    Subscribe();
    StopAndRelease();
    return;
  }
  Engine::VideoPlayer* player = _videoPlayer.get();
  if (!player) return;
  Subscribe();
  // Closed before the end: the inline widget gets the picture back and playback goes on with the
  // same player, without preparing again.
  ShowTextureOnScreen();
  player->Play();
}

// --- release ---

void UI_InlineMoviePlayer::StopAndRelease() {
  if (_releasing) return;
  // Closing the window below may call back into this object, so the flag goes up first and blocks
  // a nested release.
  _releasing = true;
  if (_inFullscreen) {
    _inFullscreen = false;
    if (UI_Window_StandaloneMovie* window = UI_Window_StandaloneMovie::instance()) window->Close(false);
  }
  Unsubscribe();
  ResumeGameMusic();
  if (Engine::VideoPlayer* player = _videoPlayer.get()) {
    player->Stop();  // also ends a preparation still under way
    // Player and widget let go of the texture before DropOwnedTexture destroys it.
    player->targetTexture = nullptr;
    player->url.clear();
  }
  if (Engine::AudioSource* audio = _audioSource.get(); audio && audio->isPlaying()) audio->Stop();
  if (Engine::UITexture* screen = _screen.get()) screen->mainTexture.clear();
  DropOwnedTexture();
  _releasing = false;
}
