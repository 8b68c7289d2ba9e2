#pragma once
// What the toy machines share: the sound hook of their audio objects, the scene's button bindings
// and their way out. The quit
// popup shows with tween group `popup_QuitConfirmationTweenIn` and hides with
// `popup_QuitConfirmationTweenOut`. The popup's and the framework popup's answers: yes (or red)
// leaves, no (or X) resumes with the close button back, restart (or green) starts over; each
// unpauses the game first and does nothing more without a game. A game manager that owns its
// popup takes `QuitFlow`, whose close button pauses the game and asks.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "core/audio/CoreAudioManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/framework/UIUtils.h"

class CoreAudioSource;

namespace MiniGames::ToyMachines {

// One sound of the live audio object; nothing without the object or the sound.
template <class Audio>
void PlaySound(Engine::Ref<CoreAudioSource> Audio::*source) {
  if (Audio* audio = Audio::instance())
    if (CoreAudioSource* s = (audio->*source).get()) CoreAudioManager::PlaySound(s);
}

// Binds a button of the scene to `action`: the button on `root` (no name) or on its descendant
// named `name`. Answers whether there was one. The scene's buttons are bound this way at start,
// by the names each game's header lists.
bool BindButton(Engine::GameObject* root, const char* name, std::function<void()> action);

// Binds a call of `step` on `self` while it lives.
template <class T, class Step>
bool BindButton(Engine::GameObject* root, const char* name, T* self, Step step) {
  return BindButton(root, name, [ref = Engine::Ref<T>(self), step] {
    if (T* live = ref.get()) (live->*step)();
  });
}

// Shows or hides an object that may be missing.
inline void Show(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

template <class Game>
void Restart(Game* game) {
  if (!game) return;
  game->UnPause();
  game->RestartGame();
}

template <class Game>
void Leave(Game* game) {
  if (!game) return;
  game->UnPause();
  game->ExitGame();
}

template <class Game>
void Resume(Game* game) {
  if (!game) return;
  game->UnPause();
  game->ShowCloseButton();
}

class QuitPopup {
 public:
  Engine::Ref<Engine::GameObject> popup_QuitConfirmation;

  // The popup's "btn_yes", "btn_no" and "btn_restart" to the answers of `owner`.
  template <class Owner>
  void BindQuitButtons(Owner* owner) {
    Engine::GameObject* popup = popup_QuitConfirmation.get();
    BindButton(popup, "btn_yes", owner, &Owner::BtnClicked_QuitConfirmationYes);
    BindButton(popup, "btn_no", owner, &Owner::BtnClicked_QuitConfirmationNo);
    BindButton(popup, "btn_restart", owner, &Owner::BtnClicked_QuitConfirmationRestart);
  }

  int32_t popup_QuitConfirmationTweenIn = 3, popup_QuitConfirmationTweenOut = 4;

  void ShowQuitConfirmation() {
    if (Engine::GameObject* popup = popup_QuitConfirmation.get()) {
      popup->SetActive(true);
      UIUtils::PlayTweenGroup(popup, popup_QuitConfirmationTweenIn, true, true);
    }
  }
  void HideQuitConfirmation() {
    if (Engine::GameObject* popup = popup_QuitConfirmation.get())
      UIUtils::PlayTweenGroup(popup, popup_QuitConfirmationTweenOut, true, true);
  }
};

// The popup's answers for the game `Owner::QuitGame()` names (the owner itself by default).
template <class Owner, class Game = Owner>
class QuitAnswers : public QuitPopup {
 public:
  void BtnClicked_QuitConfirmationYes() { Leave(QuitGame()); }
  void BtnClicked_QuitConfirmationNo() {
    Resume(QuitGame());
    HideQuitConfirmation();
  }
  void BtnClicked_QuitConfirmationRestart() {
    Restart(QuitGame());
    HideQuitConfirmation();
  }

 private:
  Game* QuitGame() {
    if constexpr (std::is_same_v<Owner, Game>)
      return static_cast<Game*>(this);
    else
      return static_cast<Owner*>(this)->QuitGame();
  }
};

template <class Game>
class QuitFlow : public QuitAnswers<Game> {
 public:
  Engine::Ref<Engine::GameObject> closeButton;

  void ShowCloseButton() { Show(closeButton.get(), true); }
  void HideCloseButton() { Show(closeButton.get(), false); }
  void BtnClicked_TryClose() {
    Game* game = static_cast<Game*>(this);
    game->HideCloseButton();
    this->ShowQuitConfirmation();
    if (!game->IsPaused()) game->Pause();
  }
};

}  // namespace MiniGames::ToyMachines
