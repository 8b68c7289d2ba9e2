#pragma once
// A player picture turned into a den item: its id in the player-art service, moderation state,
// likes hash id, the small and full textures with reference counts, and its creator's name.
//
// Textures: a download routine that finds the texture present adds a reference; one started
// while a download runs waits for it; otherwise it asks MasterpieceDownloadManager and waits for
// the texture. A release drops a reference and, at 0, destroys the texture.
// Creator name: one request ("dMc") is out at a time across all pictures, so the untagged
// answer belongs to the picture that asked; another picture waits for its turn. A request ends
// with the answer or after 5 s of device time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "model/DenAccessoryInfo.h"
#include "net/wire/UsernameInfo.h"
#include "util/DateTime.h"

namespace Engine {
class Texture2D;
}
class CreateNewLikeMasterpieceHashIdMessage;
class MasterpieceCreatorInfoMessage;
class UI_Btn_LikeCounter;

class MasterpieceItemInfo : public DenAccessoryInfo, public std::enable_shared_from_this<MasterpieceItemInfo> {
 public:
  using UsernameCallback = std::function<void(const UsernameInfo&)>;
  using DenAccessoryInfo::DenAccessoryInfo;
  ~MasterpieceItemInfo() override;

  void Parse(XtReader& reader) override;
  // No approval field in a den-state entry: approved exactly when there is an image id.
  void ParseDenStateResponseData(XtReader& reader) override;

  bool isFlooring() const;
  bool isWallpaper() const;
  bool IsFlooringOrWallpaper() const { return isFlooring() || isWallpaper(); }
  std::string GetLocalizedNameForUI() const;

  bool HasCreatorInfo() const { return creator_.has_value(); }
  void SetUsernameInfo(const UsernameInfo& info) { creator_ = info; }
  void GetUsernameInfo(const std::string& ownerUserName, UsernameCallback callback);
  void StopWaitingForCreatorUsername();
  bool IsRequestingUsername() const { return requestingUsername_; }

  Engine::Routine DownloadSmallImage();
  Engine::Routine DownloadImage();
  void ReleaseSmallImage();
  void ReleaseFullImage();
  int32_t SmallReferences() const { return smallRefs_; }
  int32_t FullReferences() const { return fullRefs_; }
  Engine::Texture2D* smallTexture() const;
  Engine::Texture2D* texture() const;
  // The download manager stores what it fetched.
  void SetSmallTexture(Engine::Texture2D* tex);
  void SetTexture(Engine::Texture2D* tex);

  Engine::Routine SetUpLikeButton(UI_Btn_LikeCounter* button);
  void CreateHash(UI_Btn_LikeCounter* button);

  std::string imageUUID;
  DateTime createdTime;
  bool isApproved = false;
  std::string hashId;

 private:
  Engine::Routine Download(bool full);
  void Release(bool full);
  void OnCreatorInfo(const UsernameInfo& info);
  friend struct CreatorRequest;
  static Engine::Routine WaitForCreatorUserName(std::shared_ptr<MasterpieceItemInfo> self, UsernameCallback callback);
  static Engine::Routine WaitForTurn(std::shared_ptr<MasterpieceItemInfo> self, std::string owner, UsernameCallback callback);
  static Engine::Routine TimeoutRoutine(std::weak_ptr<MasterpieceItemInfo> self);

  UsernameCallback creatorCallback_;
  std::optional<UsernameInfo> creator_;
  int32_t smallRefs_ = 0;
  int32_t fullRefs_ = 0;
  bool requestingUsername_ = false;
  Engine::Ref<Engine::Object> smallTexture_;
  Engine::Ref<Engine::Object> texture_;
  bool downloadingSmall_ = false;
  bool downloadingFull_ = false;
};
