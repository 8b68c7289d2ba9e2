/*
 * Opens the preview popup through a coroutine and fills it once the window exists, from either a
 * games-list tile or a two-player entry. Both `Setup` overloads keep their source, write the texts
 * and prepare the video button. Play and news later go back to that source, and the source also
 * decides which windows close or reopen. The static instance is set at start and cleared when that
 * same popup is destroyed.
 */
#include "ui/minigames/UI_Popup_Minigame_Preview.h"

#include <functional>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "data/features/BookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"
#include "engine/VideoPlayer.h"
#include "engine/WidgetKit.h"
#include "ui/minigames/UI_Btn_MiniGame.h"
#include "minigames/framework/UI_PVPGameItem.h"
#include "ui/minigames/UI_Window_Games.h"
#include "ui/account/UI_Btn_TutorialVideo.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

constexpr const char* kPreviewPVPGamesWindow = "UI_Window_PVPGames";
constexpr const char* kPreviewNoMovie = "-1";

// The set-up travels with the open request and runs when the window is handed back; a window of
// another type is ignored. Without a `GCR` to run the coroutine, nothing opens and the set-up is
// dropped.
void OpenPreviewThen(std::function<void(UI_Popup_Minigame_Preview*)> setup) {
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      UI_Popup_Minigame_Preview::_windowId,
      [setup = std::move(setup)](KVRTWindow* window) {
        if (auto* preview = dynamic_cast<UI_Popup_Minigame_Preview*>(window)) setup(preview);
      },
      &KVRTWindowManager::FindWindowOf<UI_Popup_Minigame_Preview>));
}

}  // namespace

Engine::MemberTable UI_Popup_Minigame_Preview::MakeMemberTable() {
  using P = UI_Popup_Minigame_Preview;
  return Engine::MemberTableBuilder<P>("UI_Popup_Minigame_Preview")
      .Base<KVRTWindow>()
      .Field("_loading", &P::_loading)
      .Field("_header", &P::_header)
      .Field("_body", &P::_body)
      .Field("groupWhatsNew", &P::groupWhatsNew)
      .Field("visualRoot", &P::visualRoot)
      .Field("_bg", &P::_bg)
      .Field("_nameLabel", &P::_nameLabel)
      .Field("_infoLabel", &P::_infoLabel)
      .Field("_playBtnLabel", &P::_playBtnLabel)
      .Field("buttonHasVideo", &P::buttonHasVideo)
      .Field("_screen", &P::_screen)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Popup_Minigame_Preview);

// The source tile or entry, `isPVPGame` and `buttonsBound_` are left at their defaults, so a copy
// belongs to no game until its `Setup` and binds its own buttons.
UI_Popup_Minigame_Preview::UI_Popup_Minigame_Preview(const UI_Popup_Minigame_Preview& other)
    : KVRTWindow(other),
      _loading(other._loading),
      _header(other._header),
      _body(other._body),
      groupWhatsNew(other.groupWhatsNew),
      visualRoot(other.visualRoot),
      _bg(other._bg),
      _nameLabel(other._nameLabel),
      _infoLabel(other._infoLabel),
      _playBtnLabel(other._playBtnLabel),
      buttonHasVideo(other.buttonHasVideo),
      _videoPlayer(other._videoPlayer),
      _screen(other._screen),
      _renderTexture(other._renderTexture) {}

UI_Popup_Minigame_Preview::~UI_Popup_Minigame_Preview() {
  // Only the registered popup clears the instance; destroying another copy must not unregister the
  // one in use.
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Popup_Minigame_Preview::OpenWindow(UI_Btn_MiniGame* button) {
  OpenPreviewThen([button = Engine::Ref<UI_Btn_MiniGame>(button)](UI_Popup_Minigame_Preview* preview) {
    // The tile can go away while the window is opening; the popup then stays without a game.
    if (button) preview->Setup(button.get());
  });
}

void UI_Popup_Minigame_Preview::OpenWindow(UI_PVPGameItem* item) {
  OpenPreviewThen([item = Engine::Ref<UI_PVPGameItem>(item)](UI_Popup_Minigame_Preview* preview) {
    if (item) preview->Setup(item.get());
  });
}

void UI_Popup_Minigame_Preview::CloseWindow() { KVRTWindowManager::CloseWindow(_windowId, true, true); }

// Called from `MStart` and from both `Setup` overloads, so the buttons work whichever comes first.
// The flag keeps a second call from adding the handlers again, which would run each action twice
// per press.
void UI_Popup_Minigame_Preview::BindButtons() {
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Popup_Minigame_Preview> self(this);
  const std::pair<const char*, void (UI_Popup_Minigame_Preview::*)()> bindings[] = {
      {"btn_Play", &UI_Popup_Minigame_Preview::BtnClicked_Play},
      {"btn_Close", &UI_Popup_Minigame_Preview::BtnClicked_Close},
      {"btn_WhatsNew", &UI_Popup_Minigame_Preview::BtnCLicked_WhatsNew}};
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          // Calls the member through the reference, so a press after the popup has gone does
          // nothing.
          if (UI_Popup_Minigame_Preview* p = self.get()) (p->*handler)();
        });
}

void UI_Popup_Minigame_Preview::MStart() {
  KVRTWindow::MStart();
  _instance = this;
  BindButtons();
  if (_loading) _loading->SetActive(false);
}

void UI_Popup_Minigame_Preview::MUpdate() {
  KVRTWindow::MUpdate();
  // Decided anew on each update, so the popup reappears by itself once the journal closes.
  if (visualRoot) visualRoot->SetActive(!FeatureWindows::JournalIsOpen());
}

void UI_Popup_Minigame_Preview::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Popup_Minigame_Preview::Setup(UI_Btn_MiniGame* button) {
  BindButtons();
  // Stored before `SetTexts`, which picks the play label by whether this reference is set.
  _miniGameButton = button;
  // The conditional yields a temporary shared pointer, which the const reference keeps alive to
  // the end of the method; the def therefore stays valid through the calls below.
  const auto& def = button ? button->miniGameDef() : nullptr;
  if (!def) return;
  SetTexts(*def);
  PrepareVideo(*def);
  if (groupWhatsNew) groupWhatsNew->SetActive(def->WhatsNewJournalDef() != nullptr);
  DBG_LOG("#Games# Preview of " + def->defID + (_nameLabel ? " \"" + _nameLabel->text + "\"" : std::string()));
}

void UI_Popup_Minigame_Preview::Setup(UI_PVPGameItem* item) {
  BindButtons();
  // Set before the def is checked, so closing returns to the two-player list even when the entry
  // has no def.
  isPVPGame = true;
  _pvpMiniGame = item;
  const auto& def = item ? item->miniGameDef() : nullptr;
  if (!def) return;
  SetTexts(*def);
  PrepareVideo(*def);
}

void UI_Popup_Minigame_Preview::SetTexts(const MiniGameDef& def) {
  if (_nameLabel) _nameLabel->text = LocalizationChartData::Get(def.localizedNameID);
  if (_infoLabel) _infoLabel->text = LocalizationChartData::Get(def.localizedInfoID);
  // The tile reference makes the choice, not `isPVPGame`: with a tile set the label is "2566",
  // otherwise "69352".
  if (_playBtnLabel) _playBtnLabel->text = LocalizationChartData::Get(_miniGameButton ? "2566" : "69352");
}

void UI_Popup_Minigame_Preview::PrepareVideo(const MiniGameDef& def) {
  if (UI_Btn_TutorialVideo* video = buttonHasVideo.get()) {
    // The reference is written in both cases, but with "-1" the button is hidden, so that value
    // cannot be played from here.
    video->movieRef = def.movieRef;
    video->gameObject()->SetActive(def.movieRef != kPreviewNoMovie);
  }
  ReformatPreview();
}

// Applies one fixed layout with the screen off. No value depends on the def, so running it again
// gives the same result.
void UI_Popup_Minigame_Preview::ReformatPreview() {
  if (_bg) {
    _bg->width = 862;
    _bg->height = 400;
  }
  if (_header) _header->transform()->SetLocalPosition({0, 150, 0});
  if (_body) _body->transform()->SetLocalPosition({0, 5, 0});
  if (_screen) _screen->gameObject()->SetActive(false);
}

void UI_Popup_Minigame_Preview::BtnClicked_Play() {
  // A tile takes precedence over an entry, and this branch leaves the popup open. For a tile that
  // only shows the pet popup, for example, the preview stays.
  if (UI_Btn_MiniGame* button = _miniGameButton.get()) {
    button->BtnClicked_PlayGame();
    return;
  }
  if (UI_PVPGameItem* item = _pvpMiniGame.get()) {
    // The entry's play runs while its list window has not yet been asked to close; this popup
    // closes last.
    item->BtnClicked_Play();
    KVRTWindowManager::CloseWindow(UI_Window_Games::_windowId, true, false);
    KVRTWindowManager::CloseWindow(kPreviewPVPGamesWindow, true, false);
    Close(false, true);
  }
}

void UI_Popup_Minigame_Preview::BtnClicked_Close() {
  if (_videoPlayer) _videoPlayer->Stop();
  if (_renderTexture) _renderTexture->Release();
  if (isPVPGame) KVRTWindowManager::OpenWindow(kPreviewPVPGamesWindow, nullptr);
  Close(false, true);
}

void UI_Popup_Minigame_Preview::BtnCLicked_WhatsNew() {
  // Only a games-list tile is consulted, so a popup opened from a two-player entry does nothing
  // here.
  UI_Btn_MiniGame* button = _miniGameButton.get();
  if (!button || !button->miniGameDef()) return;
  // A game without a news journal returns null, and no journal opens.
  if (const auto journal = button->miniGameDef()->WhatsNewJournalDef()) FeatureWindows::OpenJournal(journal->defID, false);
}
