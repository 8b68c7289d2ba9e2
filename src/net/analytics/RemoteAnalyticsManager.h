#pragma once
// The remote analytics manager: starts the remote analytics and configuration service, fetches and
// activates the remote configuration, logs named events (optionally once per device, optionally
// with the player's ids) with the common parameters "timestamp", "app_version", "device_type",
// "os_version" first, logs window openings and closings, and answers whether a remote A/B
// setting is active. Events are dropped until the service is initialised; settings answer false
// until the configuration is active. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/RemoteAnalytics.h"

class Message;
struct RemoteTestSetting;

class RemoteAnalyticsManager : public SingletonManagerBase<RemoteAnalyticsManager> {
  KVRT_TYPE(RemoteAnalyticsManager, SingletonManagerBase<RemoteAnalyticsManager>, "RemoteAnalyticsManager")

 public:
  using Parameters = std::vector<Engine::RemoteParameter>;

  // The event names.
  class EventID {
   public:
    static constexpr std::string_view DownloadStarted = "download_started";
    static constexpr std::string_view DownloadFinished = "download_finished";
    static constexpr std::string_view AttributionInitialized = "installattribution_initialized";
    static constexpr std::string_view StartNewClicked = "start_new_clicked";
    static constexpr std::string_view LogInClicked = "log_in_clicked";
    static constexpr std::string_view LoginCompleted = "login_completed";
    static constexpr std::string_view LogoutCompleted = "logout_completed";
    static constexpr std::string_view AvatarSelectionOpened = "avatar_selection_opened";
    static constexpr std::string_view OnboardPetSelectionLever = "onboard_pet_selection_lever";
    static constexpr std::string_view OnboardPetSelectionCompleted = "onboard_pet_selection_completed";
    static constexpr std::string_view AvatarSelectionConfirmed = "avatar_selection_confirmed";
    static constexpr std::string_view AvatarCustomizedInitialized = "avatar_customized_initialized";
    static constexpr std::string_view UsernameCreationOpened = "username_creation_opened";
    static constexpr std::string_view UsernameSet = "username_set";
    static constexpr std::string_view UsernameConfirmed = "username_confirmed";
    static constexpr std::string_view ArchetypeSelected = "archetype_selected";
    static constexpr std::string_view ArchetypeDenLoaded = "archetype_den_loaded";
    static constexpr std::string_view TutorialStarted = "tutorial_started";
    static constexpr std::string_view TutorialStepCompleted = "tutorial_step_completed";
    static constexpr std::string_view TutorialCompleted = "tutorial_completed";
    static constexpr std::string_view TutorialSkipped = "tutorial_skipped";
    static constexpr std::string_view TutorialTipsSkipped = "tutorial_tips_skipped";
    static constexpr std::string_view SafetyQuizStarted = "safety_quiz_started";
    static constexpr std::string_view SafetyQuizCompleted = "safety_quiz_completed";
    static constexpr std::string_view Wish = "wish";
    static constexpr std::string_view WishGrowUp = "wish_grow_up";
    static constexpr std::string_view WishViewOtherWishes = "wish_view_other_wishes";
    static constexpr std::string_view WishViewGrownup = "wish_view_grownup";
    static constexpr std::string_view WishRewish = "wish_rewish";
    static constexpr std::string_view WishRefine = "wish_refine";
    static constexpr std::string_view WishViewRefine = "wish_view_refine";
    static constexpr std::string_view WindowOpened = "window_opened";
    static constexpr std::string_view WindowClosed = "window_closed";
    static constexpr std::string_view FastpassStarted = "fastpass_started";
    static constexpr std::string_view DenEditingCompleted = "den_editing_completed";
    static constexpr std::string_view WorldMapOpened = "world_map_opened";
    static constexpr std::string_view MembershipVideoClicked = "membership_video_clicked";
    static constexpr std::string_view MissionTabOpened = "mission_tab_opened";
    static constexpr std::string_view MissionDetailsOpened = "mission_details_opened";
    static constexpr std::string_view MissionDetailsRewardViewed = "mission_details_reward_viewed";
    static constexpr std::string_view MissionDetailsRewardClaimed = "mission_details_reward_claimed";
    static constexpr std::string_view MissionStart = "mission_start";
    static constexpr std::string_view MissionStop = "mission_stop";
    static constexpr std::string_view MissionProgressed = "mission_progressed";
    static constexpr std::string_view CollectionTabOpened = "collection_tab_opened";
    static constexpr std::string_view CollectionDetailsOpened = "collection_details_opened";
    static constexpr std::string_view CollectionDetailsRewardViewed = "collection_details_reward_viewed";
    static constexpr std::string_view CollectionDetailsRewardClaimed = "collection_details_reward_claimed";
    static constexpr std::string_view HiddenAchievementTabOpened = "hidden_achievement_tab_opened";
    static constexpr std::string_view HiddenAchievementRewardClaimed = "hidden_achievement_reward_claimed";
    static constexpr std::string_view PvPHost = "pvp_host";
    static constexpr std::string_view PvPJoin = "pvp_join";
    static constexpr std::string_view PvPInvite = "pvp_invite";
    static constexpr std::string_view PvPAccept = "pvp_accept";
    static constexpr std::string_view PvPRoundFinished = "pvp_round_finished";
    static constexpr std::string_view PvPRematch = "pvp_rematch";
    static constexpr std::string_view PvPQuit = "pvp_quit";
    static constexpr std::string_view DenClear = "den_clear";
    static constexpr std::string_view DenItemAdded = "den_item_added";
    static constexpr std::string_view DenItemRemoved = "den_item_removed";
    static constexpr std::string_view DenPetAdded = "den_pet_added";
    static constexpr std::string_view DenPetRemoved = "den_pet_removed";
    static constexpr std::string_view DenWallpaperChanged = "den_wallpaper_changed";
    static constexpr std::string_view DenFloorChanged = "den_floor_changed";
    static constexpr std::string_view DenSwitched = "den_switched";
    static constexpr std::string_view DenMusicChanged = "den_music_changed";
    static constexpr std::string_view MpTdTutorialStart = "mptd_tutorial_start";
    static constexpr std::string_view MpTdTutorialGatheredStone = "mptd_tutorial_stone";
    static constexpr std::string_view MpTdTutorialGatheredFlameSeed = "mptd_tutorial_flameseed";
    static constexpr std::string_view MpTdTutorialPingedMinimap = "mptd_tutorial_minimapping";
    static constexpr std::string_view MpTdTutorialCompleted = "mptd_tutorial_completed";
  };

  RemoteAnalyticsManager() = default;
  RemoteAnalyticsManager(const RemoteAnalyticsManager& other);
  ~RemoteAnalyticsManager() override;

  void MStart() override;
  void MOnDestroy() override;

  static void LogEvent(std::string_view eventName, bool logOnce = false, Parameters parameters = {});
  // Adds "uuid" and "session_id" when the session id is above 0; otherwise logs an error and the
  // event without them.
  static void LogEventWithUUID(std::string_view eventName, bool logOnce = false, Parameters parameters = {});
  // As LogEventWithUUID without the error.
  static void LogEventWithUUIDSilent(std::string_view eventName, bool logOnce = false, Parameters parameters = {});
  // Called by every window but popups as it opens: "window_opened" with "window_name" (silent ids
  // variant); notes the open time.
  static void LogWindowOpened(std::string_view windowName);
  // "window_closed" with "window_name" and "duration" (seconds since the noted opening, or -1).
  static void LogWindowClosed(std::string_view windowName);

  // True when the setting exists, reads as JSON and is active; `out` is reset first.
  static bool GetRemoteConfigSetting(std::string_view key, RemoteTestSetting& out);
  static bool RemoteConfigInitialized();
  bool sdkInitialized() const { return _sdkInitialized; }
  // The token goes to `callback` and is never logged; a failure is logged.
  static void GetInstallationToken(std::function<void(const std::string&)> callback);
  static void PrintAllRemoteConfigSettings();
  static void PrintRemoteTestSetting();

 private:
  static void LogEventWithIds(std::string_view eventName, bool logOnce, Parameters parameters, bool silent);
  static Parameters CommonParameters();
  void FetchRemoteConfig();
  void OnLogin(Message& message);
  void OnLogout(Message& message);
  void RemoveLogoutListeners();

  std::map<std::string, double, std::less<>> _windowOpenTimes;
  bool _sdkInitialized = false;
  bool _remoteConfigInitialized = false;
  bool _loggedIn = false;
};
