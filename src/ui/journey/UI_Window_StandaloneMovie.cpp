/*
 * Shows one movie window at a time around a player, sound source and texture that the caller
 * supplies. Opening builds a new object, fills its fields and then makes it the static instance.
 * Closing clears that instance first and runs the callback last.
 */
#include "ui/journey/UI_Window_StandaloneMovie.h"

#include <utility>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/VideoPlayer.h"

UI_Window_StandaloneMovie::~UI_Window_StandaloneMovie() {
  if (_instance.get() == this) _instance = nullptr;
}

UI_Window_StandaloneMovie* UI_Window_StandaloneMovie::OpenExternal(Engine::VideoPlayer* player,
                                                                   Engine::AudioSource* audio,
                                                                   Engine::RenderTexture* texture,
                                                                   bool forceBlackBackground, CloseCallback onClosed) {
  // The old window's callback runs here, before the new window exists.
  if (UI_Window_StandaloneMovie* open = _instance.get()) open->Close(false);
  auto* window = Engine::GameObject::Create("UI_Window_StandaloneMovie")->AddComponent<UI_Window_StandaloneMovie>();
  window->player_ = player;
  window->audio_ = audio;
  window->texture_ = texture;
  window->forceBlack_ = forceBlackBackground;
  window->onClosed_ = std::move(onClosed);
  _instance = window;
  return window;
}

void UI_Window_StandaloneMovie::Close(bool videoEnded) {
  if (_instance.get() == this) _instance = nullptr;
  // Moved to a local so that it outlives the window, and emptied so that a second close reports
  // nothing.
  CloseCallback callback = std::move(onClosed_);
  onClosed_ = nullptr;
  if (gameObject()) Engine::Object::Destroy(gameObject());
  if (callback) callback(videoEnded);
}
