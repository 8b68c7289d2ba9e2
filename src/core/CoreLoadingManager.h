#pragma once
// Runs every change of level: marks the game as loading, holds server replies back
// (`QueueMessages`), removes the local avatar, closes the open windows (not the HUD,
// "UI_Popup_ConfirmBuddy" or "UI_Window_InputBlocker"), shows the progress screen, saves the
// local store, goes through the scene "Loading" to the level and its additive scenes, unloads the
// old level bundles and ends the loading state. Loading that outlasts the time-out (global
// "21173" seconds, 60 without the entry; 0 never times out) sends "OnLoadingTimeout" and resets
// the game with NONE / LoadingTimeout.
//
// The static flags read as true while no loading manager exists.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreManagerBase.h"

class Message;

class CoreLoadingManager : public CoreManagerBase<CoreLoadingManager> {
  KVRT_TYPE(CoreLoadingManager, CoreManagerBase<CoreLoadingManager>, "CoreLoadingManager")

 public:
  // What the level change asks of the bundle manager and the back-button stack. The lead fills
  // these in as those parties exist; until then no bundle is loaded and the back button is left
  // alone.
  struct Hooks {
    // The bundles loaded for download: name and state, for the log.
    std::function<std::vector<std::pair<std::string, std::string>>()> loadedBundles;
    // Unloads every bundle of load type Level, keeping the objects taken from them.
    std::function<void()> unloadLevelBundles;
    // Puts the empty back-button handler on top of the stack, and takes it off.
    std::function<void()> pushBackButtonBlocker;
    std::function<void()> popBackButtonBlocker;
    // Whether the window manager exists (the start outside "Main" waits for it).
    std::function<bool()> windowManagerExists;
  };
  static Hooks& hooks();

  CoreLoadingManager() = default;
  CoreLoadingManager(const CoreLoadingManager& other) : CoreManagerBase(other) {}

  void Init() override;
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

  // --- flags ---
  static bool IsLoading();
  static bool LoadPending();
  // Logs an error when no loading manager exists.
  static void SetLoadPending(bool value);
  static bool QueueMessages();
  // Does nothing when no loading manager exists.
  static void SetQueueMessages(bool value);
  // A load in progress or not, without the rest of a load's start or finish (tests).
  void SetLoadingForTesting(bool loading) { isLoading_ = loading; }

  // --- progress screen ---
  // Shows the screen when it exists, keeps the callback for "OnLoadingUIOpened", sends
  // "OnLoadingUIOpen". A show without a callback while a show is up (announced, no hide since)
  // is not announced again: the room manager's load and the level change show the screen that
  // their caller's road already showed, and a second "OnLoadingUIOpen" is refused by the fading
  // loading screen during its fade-in, or reopens it after the close. A waiting callback stays.
  static void ShowProgressScreen(std::function<void()> onAnimComplete = {});
  // Hides the screen when it exists; sends "OnLoadingUIClose" when a show is up (a close with no
  // show up would wait in the loading screen and close the next load's screen at once).
  static void HideProgressScreen();
  static bool ProgressScreenIsVisible();
  // Hides a visible screen and announces the close as `HideProgressScreen` does: once.
  static void Close();
  // A show has been announced and no hide since.
  static bool ProgressScreenUp() { return screenUp_; }

  // --- level change ---
  Engine::Routine LoadLevel(std::string scene, std::vector<std::string> additives);
  // Wraps the additive scene in a list and runs the first form on GCR, waiting for it.
  Engine::Routine LoadLevel(std::string scene, std::string additive);

  float loadingTimeout() const { return loadingTimeout_; }
  float loadingTimer() const { return loadingTimer_; }
  const std::string& level() const { return level_; }
  const std::vector<std::string>& levelAdditives() const { return levelAdditives_; }

  // Forgets the stored callback and the hooks (tests).
  static void ResetStatics();

 private:
  void LoadingStart();
  void LoadingFinish();
  static Engine::Routine LoadNextLevel(Engine::Ref<CoreLoadingManager> self);
  Engine::Routine FakeServerLoading();
  void OnLoadingUIOpened(Message& message);
  void OnLoadingUIClosed(Message& message);
  static void CloseAllWindows();
  static void AnnounceClose();

  bool isLoading_ = false;
  bool loadPending_ = false;
  bool queueMessages_ = false;
  float loadingTimer_ = 0;
  float loadingTimeout_ = 0;
  std::string level_;
  std::vector<std::string> levelAdditives_;
  bool listening_ = false;
  inline static std::function<void()> onAnimCompleteCallback_;
  inline static bool screenUp_ = false;
};
