#pragma once
// The windows of the small server-run room games. The server starts a game with "mgs", feeds it
// with "mgst" and ends it with "mge"; the reply handler calls the class's statics with the whole
// split reply:
//   `OpenWindow` opens the window by its `_windowId` through the window manager's bundled open,
//   run on the global routine runner, and hands the start reply to `Setup` once it is open;
//   `ReceivedStateFromServer` passes a state to the current window's `OnServerState`;
//   `ReceivedCloseFromServer` calls the current window's `OnServerGameOver`.
// Without a current window the last two do nothing. `Setup` makes the window its class's current
// window; the close hook (`OnClose`, also run when a window closes after the server's end) leaves
// it, then runs the game's own end: the requests and clean-up of that window.
//
// The log follows each window: "#Microgame# <window> set up for <def id>", "... takes a state" or
// "... drops a state", "... ends by the server", "... closed".
//
// Each game is still a stand-in named in its own header: a window keeps the start reply, the
// states it accepted and whether its game runs or is over, and closes as its game would.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

class MicrogameWindow : public KVRTWindow {
  KVRT_TYPE(MicrogameWindow, KVRTWindow, "MicrogameWindow")

 public:
  using Fields = std::vector<std::string>;

  MicrogameWindow() = default;
  MicrogameWindow(const MicrogameWindow& other) = default;

  virtual void Setup(const Fields& reply);
  virtual void OnServerState(const Fields& reply);
  virtual void OnServerGameOver() = 0;
  void OnClose() override;

  const Fields& StartReply() const { return startReply_; }
  const std::vector<Fields>& States() const { return states_; }
  bool GameRunning() const { return gameRunning_; }
  bool GameOver() const { return gameOver_; }

 protected:
  // Whether a state reply is taken now (while the game runs, by default).
  virtual bool TakesState() const { return gameRunning_; }
  // The game's end on this client: its requests and clean-up.
  virtual void EndGame() = 0;
  virtual void SetCurrent(bool current) = 0;
  virtual const char* WindowId() const = 0;
  // Closes the window with its animation `seconds` later, waited on the global routine runner.
  void CloseAfter(float seconds);
  void LogEnd() const;
  using Finder = KVRTWindow* (*)(Engine::GameObject*);
  static void OpenBundled(const char* windowId, const Fields& reply, Finder finder);

  bool gameRunning_ = false;
  bool gameOver_ = false;

 private:
  Fields startReply_;
  std::vector<Fields> states_;
};

// The statics every microgame window class has, over its own current window.
template <class W>
class MicrogameWindowOf : public MicrogameWindow {
 public:
  MicrogameWindowOf() = default;
  MicrogameWindowOf(const MicrogameWindowOf& other) = default;

  static W* Current() { return current_.get(); }
  static void OpenWindow(const Fields& reply) { OpenBundled(W::_windowId, reply, &Find); }
  static void ReceivedStateFromServer(const Fields& reply) {
    if (W* window = Current()) window->OnServerState(reply);
  }
  static void ReceivedCloseFromServer() {
    if (W* window = Current()) {
      window->LogEnd();
      window->OnServerGameOver();
    }
  }

 protected:
  static KVRTWindow* Find(Engine::GameObject* go) { return go ? go->GetComponent<W>() : nullptr; }
  const char* WindowId() const override { return W::_windowId; }
  void SetCurrent(bool current) override {
    if (current)
      current_ = static_cast<W*>(this);
    else if (current_.get() == this)
      current_ = nullptr;
  }

 private:
  inline static Engine::Ref<W> current_;
};
