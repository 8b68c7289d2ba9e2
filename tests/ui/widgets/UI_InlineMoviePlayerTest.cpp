// Inline movies: the address, the render texture and screen fit, the loading object, the music
// pause, the end of a movie, errors and the full-screen window.
#include "ui/journey/UI_InlineMoviePlayer.h"

#include <map>

#include "core/CoreGlobalSettingsManager.h"
#include "core/audio/AudioCoreFixture.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/features/BookDefs.h"
#include "engine/Audio.h"
#include "engine/RenderTexture.h"
#include "engine/UIEventListener.h"
#include "engine/VideoPlayer.h"
#include "engine/WidgetKit.h"
#include "ui/journey/UI_Window_StandaloneMovie.h"

namespace {

// BuildMovieURL's result for "intro.mp4" in this fixture: host, tier folder, language folder, file
// name. It is the key of the video player's address table, so it must match the built address
// exactly or the movie fails to open.
constexpr const char* kIntroUrl = "http://127.0.0.1:8080/KVM/Dev/streams/en/intro.mp4";

std::shared_ptr<MovieDef> MovieFor(const std::string& url, bool localize) {
  auto def = std::make_shared<MovieDef>();
  def->url = url;
  def->localize = localize;
  return def;
}

// Runs the inline player against a fake video back end while real scene music plays, so each test
// can see both the movie and its effect on the music. SetUp starts the core, then the music, then
// installs the movie look-up and the address table. MakePlayer builds the object, frames drive
// preparing and playing, and Released and MusicPaused tell whether the player has let go of its
// resources.
class UI_InlineMoviePlayerTest : public audiotest::AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    ASSERT_NE(StartCore(), nullptr);
    StartSceneMusic();
    // "intro" has a definition and a playable address, "broken" has a definition whose address is
    // not in the table, and any other id has no definition. The three lead to playing, a video
    // error and no start.
    UI_InlineMoviePlayer::movieDefLookup = [](std::string_view id) -> std::shared_ptr<MovieDef> {
      if (id == "intro") return MovieFor("intro.mp4", false);
      if (id == "broken") return MovieFor("broken.mp4", false);
      return nullptr;
    };
    // The clip lasts 2 s at 1920 × 1080. The waits and expected sizes in the tests are worked out
    // from these numbers.
    Engine::VideoPlayer::SetUrlTable({{kIntroUrl, Engine::VideoClip{"intro", 2.0, 30, 1920, 1080}}});
  }
  // The look-ups and the address table are static and outlive the fixture, so they are cleared
  // here to keep them from reaching the next test.
  void TearDown() override {
    UI_InlineMoviePlayer::movieDefLookup = nullptr;
    UI_InlineMoviePlayer::globalStringLookup = nullptr;
    Engine::VideoPlayer::SetUrlTable({});
  }

  void StartSceneMusic() {
    AddClip("Audio/Music/Forest", 30);
    music_ = MakeSceneMusic("Audio/Music/Forest");
    Settle(10);
    CoreMessageManager::SendMessage(CoreEventID::OnLoadingFinish);
    Settle(4);
  }
  bool MusicPaused() const { return music_->_CoreAudioSource->IsPaused(); }

  // The player's object with a 400 × 400 screen, a video player, an audio source, a loading
  // object with a sprite and a play button; active when `activate`.
  UI_InlineMoviePlayer* MakePlayer(const std::string& movie, bool activate = true) {
    holder_ = Engine::GameObject::Create("Trailer");
    // Fields must be in place before the first enable, because enabling may start playback at
    // once. With `activate` false the caller can change more fields and then activate holder_
    // itself.
    holder_->SetActive(false);
    screen_ = holder_->AddComponent<Engine::UITexture>();
    screen_->width = 400;
    screen_->height = 400;
    video_ = holder_->AddComponent<Engine::VideoPlayer>();
    audio_ = holder_->AddComponent<Engine::AudioSource>();
    // Kept from starting by itself, so a playing source later proves that the movie player started
    // it.
    audio_->playOnAwake = false;
    audio_->clip = AddClip("Audio/Movie/Soundtrack", 2);  // what the video's track would feed
    loading_ = Engine::GameObject::Create("Loading");
    loading_->SetActive(false);
    Engine::GameObject* spinner = Engine::GameObject::Create("Spinner");
    spinner->transform()->SetParent(loading_->transform(), false);
    spinnerSprite_ = spinner->AddComponent<Engine::UISprite>();
    // A starting alpha other than 0 and 1 makes both the reset to full and the later fade to zero
    // visible.
    spinnerSprite_->SetAlpha(0.2f);
    button_ = Engine::GameObject::Create("Play")->AddComponent<Engine::UIButton>();
    auto* player = holder_->AddComponent<UI_InlineMoviePlayer>();
    player->movieRef = movie;
    player->_loadingObject = loading_;
    player->_playButton = button_;
    if (activate) holder_->SetActive(true);
    return player;
  }
  // Frames of the fixture's 5 ms step.
  void Seconds(double seconds) { t_.Frames(static_cast<int>(seconds / 0.005 + 0.5)); }
  // MakePlayer adds no UIEventListener, so the one used here has to come from the player. Call
  // this after the object has been enabled, or there is no listener to click.
  void Tap() { holder_->GetComponent<Engine::UIEventListener>()->Click(); }
  // Released means the address, the target texture and the screen's picture are all gone; one left
  // behind makes this false.
  bool Released() const { return video_->url.empty() && !video_->targetTexture && screen_->mainTexture.empty(); }

  CoreSceneMusic* music_ = nullptr;
  Engine::GameObject* holder_ = nullptr;
  Engine::UITexture* screen_ = nullptr;
  Engine::VideoPlayer* video_ = nullptr;
  Engine::AudioSource* audio_ = nullptr;
  Engine::GameObject* loading_ = nullptr;
  Engine::UISprite* spinnerSprite_ = nullptr;
  Engine::UIButton* button_ = nullptr;
};

TEST_F(UI_InlineMoviePlayerTest, PlaysIntoItsOwnTextureAndOnlyAStraightMovieReleasesAtItsEnd) {
  // Both passes share the steps up to the end of the clip; from there the expectations are written
  // in terms of `loop`.
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    // An unusual volume shows that the movie's audio source takes over the music volume, checked
    // as 0.4 once the movie plays.
    KVRTAudioManager::instance()->SetMusicVolume(0.4f);
    ASSERT_TRUE(CoreSceneMusic::IsPlaying()) << t_.log().Dump();
    UI_InlineMoviePlayer* player = MakePlayer("intro", false);
    player->_loop = loop;
    holder_->SetActive(true);

    // Preparing: music paused, loading shown at full alpha, button hidden, a 1024 × 576 texture.
    EXPECT_TRUE(MusicPaused());
    EXPECT_TRUE(loading_->activeSelf());
    EXPECT_FLOAT_EQ(spinnerSprite_->alpha(), 1.0f);
    EXPECT_FALSE(button_->gameObject()->activeSelf());
    // The Ref does not keep the texture alive. It turns false when the texture is destroyed, which
    // is how the swap after preparing is detected.
    Engine::Ref<Engine::RenderTexture> first = video_->targetTexture.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Trailer_AutoRT");
    EXPECT_EQ(first->width(), 1024);
    EXPECT_EQ(first->height(), 576);
    EXPECT_EQ(first->depth(), 0);
    EXPECT_EQ(first->format(), Engine::RenderTextureFormat::ARGB32);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(video_->url, kIntroUrl);
    EXPECT_EQ(video_->renderMode, Engine::VideoRenderMode::RenderTexture);
    EXPECT_EQ(video_->GetTargetAudioSource(0), audio_);
    EXPECT_EQ(video_->isLooping, loop);

    // Prepared: the owned texture follows the video's size, the screen keeps its width.
    t_.Frames(2);
    ASSERT_TRUE(video_->isPlaying());
    // The 1024 × 576 texture is destroyed and replaced, not resized in place.
    EXPECT_FALSE(first);
    Engine::RenderTexture* sized = video_->targetTexture.get();
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->width(), 1920);
    EXPECT_EQ(sized->height(), 1080);
    EXPECT_EQ(screen_->mainTexture, "Trailer_AutoRT");
    EXPECT_EQ(screen_->width, 400);
    // The width of 400 is kept and the height follows the video: 400 × 1080 / 1920 = 225.
    EXPECT_EQ(screen_->height, 225);
    EXPECT_TRUE(audio_->isPlaying());
    EXPECT_FLOAT_EQ(audio_->volume, 0.4f);
    EXPECT_TRUE(loading_->activeSelf());  // fading out over 0.3 s
    // 0.35 s is 70 frames of 5 ms, just past the 0.3 s fade, after which the loading object is
    // switched off.
    Seconds(0.35);
    EXPECT_FALSE(loading_->activeSelf());
    EXPECT_NEAR(spinnerSprite_->alpha(), 0.0f, 1e-6);

    Seconds(2.0);  // past the 2 s end
    // At the end a straight movie releases everything and lets the music resume. A looping one
    // keeps its texture and the music stays paused until the object is disabled.
    EXPECT_EQ(Released(), !loop);
    EXPECT_EQ(MusicPaused(), loop);
    EXPECT_EQ(video_->isPlaying(), loop);
    // For the straight movie this is a second release after the one at its end, and it must leave
    // the same state.
    holder_->SetActive(false);
    EXPECT_TRUE(Released());
    EXPECT_FALSE(MusicPaused());
    // The second pass builds its own player, so the first one is destroyed and given a frame to
    // go.
    Engine::Object::Destroy(holder_);
    t_.Frames(1);
  }
}

TEST_F(UI_InlineMoviePlayerTest, ScreenFitKeepsOneSideAndRoundsHalvesToEven) {
  struct Case {
    UI_InlineMoviePlayer::AspectFitMode mode;
    int videoW, videoH, screenW, screenH, wantW, wantH;
  } cases[] = {
      {UI_InlineMoviePlayer::AspectFitMode::PreserveWidth, 1920, 1080, 400, 400, 400, 225},
      {UI_InlineMoviePlayer::AspectFitMode::PreserveHeight, 1920, 1080, 400, 400, 711, 400},
      {UI_InlineMoviePlayer::AspectFitMode::PreserveHeight, 3, 2, 50, 403, 604, 403},  // 604.5
      {UI_InlineMoviePlayer::AspectFitMode::PreserveHeight, 3, 2, 50, 401, 602, 401},  // 601.5
      {UI_InlineMoviePlayer::AspectFitMode::PreserveWidth, 2, 1, 401, 50, 401, 200},   // 200.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.videoW << "x" << c.videoH << " in " << c.screenW << "x" << c.screenH);
    // The same address now answers with this case's video size, so the movie definition can stay
    // the same.
    Engine::VideoPlayer::SetUrlTable({{kIntroUrl, Engine::VideoClip{"intro", 2.0, 30, c.videoW, c.videoH}}});
    UI_InlineMoviePlayer* player = MakePlayer("intro", false);
    player->_fitMode = c.mode;
    screen_->width = c.screenW;
    screen_->height = c.screenH;
    holder_->SetActive(true);
    // Two frames are enough for the video to be prepared; the screen is fitted at that point and
    // not on enabling.
    t_.Frames(2);
    EXPECT_EQ(screen_->width, c.wantW);
    EXPECT_EQ(screen_->height, c.wantH);
    Engine::Object::Destroy(holder_);
    t_.Frames(1);
  }
}

TEST_F(UI_InlineMoviePlayerTest, NothingPlaysWithoutADefAndAnErrorIsLoggedAndHidesLoading) {
  UI_InlineMoviePlayer* player = MakePlayer("missing", false);
  // With playing on enable switched off the button stays visible, and a click on it is what starts
  // the attempt.
  player->_playOnEnable = false;
  holder_->SetActive(true);
  EXPECT_TRUE(button_->gameObject()->activeSelf());
  button_->Click();
  // The look-up returns null for "missing", so the click changes nothing: the button stays, the
  // music plays on and no texture is made.
  EXPECT_TRUE(button_->gameObject()->activeSelf());
  EXPECT_FALSE(MusicPaused());
  EXPECT_FALSE(video_->targetTexture);

  // The reference is read again on each attempt, so changing it on a live player is enough.
  player->movieRef = "broken";
  button_->Click();
  t_.Frames(2);
  const std::string logged =
      "[UI_InlineMoviePlayer] Video error: cannot open \"http://127.0.0.1:8080/KVM/Dev/streams/en/broken.mp4\"";
  EXPECT_EQ(t_.log().Count(logged), 1u) << t_.log().Dump();
  // After an error the loading object also goes through its fade, so the check waits past 0.3 s.
  Seconds(0.35);
  EXPECT_FALSE(loading_->activeSelf());
  EXPECT_FALSE(video_->isPrepared());
  player->Play();  // still listening: a second try reports again
  t_.Frames(2);
  EXPECT_EQ(t_.log().Count(logged), 2u);
}

TEST_F(UI_InlineMoviePlayerTest, TapOpensFullScreenOnlyOncePlayingAndTakesThePlayerBack) {
  UI_InlineMoviePlayer* player = MakePlayer("intro");
  // The video is not playing yet, so this tap must be ignored; otherwise the window would receive
  // a movie that is not ready.
  Tap();  // still preparing
  EXPECT_EQ(UI_Window_StandaloneMovie::instance(), nullptr);
  EXPECT_FALSE(player->inFullscreen());
  t_.Frames(2);
  ASSERT_TRUE(video_->isPlaying());

  Tap();
  UI_Window_StandaloneMovie* window = UI_Window_StandaloneMovie::instance();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(player->inFullscreen());
  EXPECT_FALSE(video_->isPlaying());
  // The window borrows the inline player's own video player, audio source and texture, so there is
  // a single video and nothing is loaded twice.
  EXPECT_EQ(window->player(), video_);
  EXPECT_EQ(window->audioSource(), audio_);
  EXPECT_EQ(window->renderTexture(), video_->targetTexture.get());
  EXPECT_FALSE(window->forceBlackBackground());
  Tap();  // a second tap while full screen opens nothing new
  EXPECT_EQ(UI_Window_StandaloneMovie::instance(), window);

  // Closing by the button hands the movie back: it plays on in the inline screen, and the music
  // stays paused because the movie is still running.
  window->BtnClicked_Close();
  EXPECT_EQ(UI_Window_StandaloneMovie::instance(), nullptr);
  EXPECT_FALSE(player->inFullscreen());
  EXPECT_TRUE(video_->isPlaying());
  EXPECT_EQ(screen_->mainTexture, "Trailer_AutoRT");
  EXPECT_TRUE(MusicPaused());
  Seconds(0.5);
  EXPECT_TRUE(video_->isPlaying());  // events are back: the end still releases

  Tap();
  // Close(true) ends the movie as well, so the player releases its resources and the music
  // resumes, unlike the close button above.
  UI_Window_StandaloneMovie::instance()->Close(true);
  EXPECT_TRUE(Released());
  EXPECT_FALSE(MusicPaused());
}

// Disabling the object has to undo everything at once, even while the window holds the video: the
// window closes, the resources go, the music resumes and the click handlers are removed.
TEST_F(UI_InlineMoviePlayerTest, DisablingDuringFullScreenClosesTheWindowAndReleases) {
  UI_InlineMoviePlayer* player = MakePlayer("intro");
  t_.Frames(2);
  Tap();
  ASSERT_NE(UI_Window_StandaloneMovie::instance(), nullptr);
  Engine::Ref<Engine::RenderTexture> texture = video_->targetTexture.get();
  holder_->SetActive(false);
  EXPECT_EQ(UI_Window_StandaloneMovie::instance(), nullptr);
  EXPECT_FALSE(player->inFullscreen());
  EXPECT_TRUE(Released());
  EXPECT_FALSE(player->ownsRenderTexture());
  EXPECT_FALSE(MusicPaused());
  // Handlers left behind would pile up with each enable and a single tap would then run twice. The
  // count of one after enabling again checks the same rule.
  EXPECT_TRUE(holder_->GetComponent<Engine::UIEventListener>()->onClick.Empty());
  EXPECT_TRUE(button_->onClick.Empty());
  // The texture is destroyed with a delay, so a frame passes before the Ref is checked.
  t_.Frames(1);
  EXPECT_FALSE(texture);

  // Enabled again: a new texture and a new run.
  holder_->SetActive(true);
  EXPECT_TRUE(player->ownsRenderTexture());
  // The new run starts from the default size again; the 1920 × 1080 of the previous run is not
  // remembered.
  EXPECT_EQ(video_->targetTexture->width(), 1024);
  EXPECT_EQ(holder_->GetComponent<Engine::UIEventListener>()->onClick.Count(), 1u);
}

// A texture supplied from outside belongs to the caller. The player draws into it without resizing
// it to the video, and stopping frees its contents but leaves both the object and the reference in
// place.
TEST_F(UI_InlineMoviePlayerTest, AGivenTextureIsKeptAndOnlyReleased) {
  Engine::RenderTexture given(640, 360, 0);
  UI_InlineMoviePlayer* player = MakePlayer("intro", false);
  player->_renderTexture = &given;
  holder_->SetActive(true);
  t_.Frames(2);
  EXPECT_EQ(video_->targetTexture.get(), &given);
  EXPECT_EQ(given.width(), 640);
  EXPECT_EQ(screen_->height, 225);
  player->Stop();
  EXPECT_FALSE(given.IsCreated());
  EXPECT_EQ(player->_renderTexture.get(), &given);
  // The player still points at `given`, which lives on this function's stack, so the player has to
  // be destroyed first.
  Engine::Object::Destroy(holder_);
  t_.Frames(1);
}

// The address is host, then "KVM/Dev/" for the DEV and LOCAL tiers, then the language's folder,
// then the suffix. Without localizing, or for a language with no folder of its own such as
// Japanese, the English folder is used. A refused suffix gives an empty address.
TEST_F(UI_InlineMoviePlayerTest, AddressFollowsLanguageAndTierAndStaysOnTheContentHost) {
  const std::map<std::string, std::string> folders = {
      {"39871", "streams/es/"}, {"39872", "streams/ru/"}, {"39873", "streams/en/"},
      {"39874", "streams/fr/"}, {"39875", "streams/de/"}, {"39876", "streams/pt/"}};
  struct Case {
    Engine::SystemLanguage language;
    bool localize;
    ServerTier tier;
    std::string suffix, want;
  } cases[] = {
      {Engine::SystemLanguage::Spanish, true, ServerTier::DEV, "a.mp4", "http://127.0.0.1:8080/KVM/Dev/streams/es/a.mp4"},
      {Engine::SystemLanguage::Spanish, true, ServerTier::PROD, "a.mp4", "http://127.0.0.1:8080/streams/es/a.mp4"},
      {Engine::SystemLanguage::Spanish, false, ServerTier::STAGE, "a.mp4", "http://127.0.0.1:8080/streams/en/a.mp4"},
      {Engine::SystemLanguage::French, true, ServerTier::LOCAL, "a.mp4", "http://127.0.0.1:8080/KVM/Dev/streams/fr/a.mp4"},
      {Engine::SystemLanguage::German, true, ServerTier::PROD, "a.mp4", "http://127.0.0.1:8080/streams/de/a.mp4"},
      {Engine::SystemLanguage::Portuguese, true, ServerTier::PROD, "b/c.mp4", "http://127.0.0.1:8080/streams/pt/b/c.mp4"},
      {Engine::SystemLanguage::Russian, true, ServerTier::PROD, "a.mp4", "http://127.0.0.1:8080/streams/ru/a.mp4"},
      {Engine::SystemLanguage::Japanese, true, ServerTier::PROD, "a.mp4", "http://127.0.0.1:8080/streams/en/a.mp4"},
      {Engine::SystemLanguage::English, false, ServerTier::PROD, "../../private/a.mp4", ""},
      {Engine::SystemLanguage::English, false, ServerTier::PROD, "x@evil.example/a.mp4", ""},
      {Engine::SystemLanguage::English, false, ServerTier::PROD, "a.mp4\n", ""},
  };
  // The lambda holds `folders` by reference and sits in a static, so it must not outlive this
  // test. It is replaced further down and cleared in TearDown.
  UI_InlineMoviePlayer::globalStringLookup = [&folders](std::string_view id, std::string_view fallback) {
    auto it = folders.find(std::string(id));
    return it == folders.end() ? std::string(fallback) : it->second;
  };
  auto* settings = CoreGlobalSettingsManager::coreInstance();
  ASSERT_NE(settings, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix + " " + c.want);
    CoreGlobalSettingsManager::SetLanguage(c.language);
    settings->serverTier = c.tier;
    EXPECT_EQ(UI_InlineMoviePlayer::BuildMovieURL(c.suffix, c.localize), c.want);
  }
  // The logged path is the joined one, with the folder in front, because the check runs after
  // folder and suffix are put together.
  EXPECT_EQ(t_.log().Count("[UI_InlineMoviePlayer] Movie path refused (not below the content host): streams/en/../../private/a.mp4"), 1u);

  // A folder setting pointing at another host is refused too, and nothing starts.
  UI_InlineMoviePlayer::globalStringLookup = [](std::string_view, std::string_view) {
    return std::string("https://evil.example/");
  };
  EXPECT_EQ(UI_InlineMoviePlayer::BuildMovieURL("a.mp4", false), "");
  // The empty address stops the start before any side effect: the music is not paused, no texture
  // is created and the loading object stays hidden.
  MakePlayer("intro");
  EXPECT_FALSE(MusicPaused());
  EXPECT_FALSE(video_->targetTexture);
  EXPECT_FALSE(loading_->activeSelf());
}

// Outside the fixture there is no settings object, so neither host nor tier is added and the
// localized request falls back to the English folder.
TEST(UI_InlineMoviePlayerUrlTest, WithoutSettingsTheAddressIsThePath) {
  // Declared before the runtime, so it is set up first and destroyed last, after the runtime has
  // shut down.
  coretest::FreshStatics fresh;
  TestRuntime t(1.0 / 60.0);
  EXPECT_EQ(UI_InlineMoviePlayer::BuildMovieURL("intro.mp4", true), "streams/en/intro.mp4");
}

}  // namespace
