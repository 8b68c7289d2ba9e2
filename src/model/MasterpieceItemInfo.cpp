/*
 * Loads one player picture record, counts the users of its two textures, fetches its creator's
 * name and ties the picture to a like button. Waiting is done by routines that yield and poll
 * flags on the record: downloadingSmall_, downloadingFull_ and requestingUsername_. The download
 * flags concern one picture, whereas name requests go through CreatorRequest, whose static pointer
 * names the picture now being answered. A like button for a picture without a hash id first needs
 * the small texture, because the hash is requested with its raw data.
 */
#include "model/MasterpieceItemInfo.h"

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/defs/BaseDef.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "model/ItemDefs.h"
#include "model/RecordDens.h"
#include "model/RecordRequests.h"
#include "model/RecordWindows.h"
#include "net/wire/XtReader.h"

// The one creator-name request out, across all pictures, and its bus listener.
struct CreatorRequest {
  // Weak, so a pending request does not keep its picture alive. Once that picture is gone the lock
  // fails, Busy turns false and another picture can ask.
  static std::weak_ptr<MasterpieceItemInfo>& asker() {
    static std::weak_ptr<MasterpieceItemInfo> who;
    return who;
  }
  static bool Busy() {
    const auto who = asker().lock();
    return who && who->requestingUsername_;
  }
  // A new callback for every request: a removal queued during a delivery must not take away the
  // next request's listener.
  static void Listen() {
    // The listener captures nothing and looks up the asker on delivery, so an answer that arrives
    // after the picture is gone is dropped.
    RecordRequests::ListenForMasterpieceCreatorInfo([](const UsernameInfo& info) {
      if (const auto who = asker().lock()) who->OnCreatorInfo(info);
    });
  }
};

namespace {

constexpr float kCreatorTimeout = 5;

// Without a GCR instance the routine is dropped unrun, and a callback it carries is not called.
void RunOnGlobalRunner(Engine::Routine routine) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(routine));
}

// The reference is cleared as well as the object destroyed, because Download takes a set reference
// to mean that the texture is present.
void DestroyTexture(Engine::Ref<Engine::Object>& tex) {
  if (tex) Engine::Object::Destroy(tex.get());
  tex = nullptr;
}

}  // namespace

MasterpieceItemInfo::~MasterpieceItemInfo() = default;

void MasterpieceItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  imageUUID = reader.ReadString();
  createdTime = reader.ReadVelmoraTimeSeconds();
  isApproved = reader.ReadBool();
  hashId = reader.ReadString();
}

// Unlike Parse, this reads no base class fields, and the hash id follows the time directly. The
// reads must stay in stream order.
void MasterpieceItemInfo::ParseDenStateResponseData(XtReader& reader) {
  imageUUID = reader.ReadString();
  createdTime = reader.ReadVelmoraTimeSeconds();
  hashId = reader.ReadString();
  isApproved = !imageUUID.empty();
}

bool MasterpieceItemInfo::isFlooring() const { return def && def->defID == "74049"; }
bool MasterpieceItemInfo::isWallpaper() const { return def && def->defID == "74050"; }

// Without a def both tests are false, so the name falls back to "53630".
std::string MasterpieceItemInfo::GetLocalizedNameForUI() const {
  return ItemDefs::LocalizedString(isFlooring() ? "74056" : isWallpaper() ? "74057" : "53630");
}

// --- creator name ---

void MasterpieceItemInfo::GetUsernameInfo(const std::string& ownerUserName, UsernameCallback callback) {
  // A known name is delivered before this call returns, not through a routine.
  if (creator_) {
    if (callback) callback(*creator_);
    return;
  }
  // Covers a second caller for the same picture, who shares the running request. With no image id
  // and no request out, the routine finds nothing to wait for and ends without calling back unless
  // a name has been set.
  if (requestingUsername_ || imageUUID.empty()) {
    RunOnGlobalRunner(WaitForCreatorUserName(shared_from_this(), std::move(callback)));
    return;
  }
  // This picture's own request was ruled out above, so Busy here means that another picture is
  // asking.
  if (CreatorRequest::Busy()) {
    RunOnGlobalRunner(WaitForTurn(shared_from_this(), ownerUserName, std::move(callback)));
    return;
  }
  RecordRequests::RequestMasterpieceCreatorUsername(ownerUserName, imageUUID);
  requestingUsername_ = true;
  CreatorRequest::asker() = weak_from_this();
  CreatorRequest::Listen();
  creatorCallback_ = std::move(callback);
  RunOnGlobalRunner(TimeoutRoutine(weak_from_this()));
}

// The name is stored before the callback runs, so a GetUsernameInfo call made from inside it is
// answered at once.
void MasterpieceItemInfo::OnCreatorInfo(const UsernameInfo& info) {
  creator_ = info;
  if (creatorCallback_) creatorCallback_(info);
  StopWaitingForCreatorUsername();
}

// Only the current asker removes the shared listener; a call on another picture clears just its
// own state and leaves the running request alone. The callback is dropped uncalled, and routines
// polling requestingUsername_ are let go.
void MasterpieceItemInfo::StopWaitingForCreatorUsername() {
  if (CreatorRequest::asker().lock().get() == this) {
    RecordRequests::StopListeningForMasterpieceCreatorInfo();
    CreatorRequest::asker().reset();
  }
  requestingUsername_ = false;
  creatorCallback_ = nullptr;
}

Engine::Routine MasterpieceItemInfo::WaitForCreatorUserName(std::shared_ptr<MasterpieceItemInfo> self, UsernameCallback callback) {
  while (self->requestingUsername_) co_yield nullptr;
  // The wait also ends on a timeout; creator_ is then still empty and the callback is skipped.
  if (self->creator_ && callback) callback(*self->creator_);
}

Engine::Routine MasterpieceItemInfo::WaitForTurn(std::shared_ptr<MasterpieceItemInfo> self, std::string owner,
                                                 UsernameCallback callback) {
  while (CreatorRequest::Busy()) co_yield nullptr;
  // Nothing yields between the last Busy check and this call, so the first waiter to resume takes
  // the turn and the others keep looping. Going through GetUsernameInfo also covers a name that
  // was set during the wait.
  self->GetUsernameInfo(owner, std::move(callback));
}

Engine::Routine MasterpieceItemInfo::TimeoutRoutine(std::weak_ptr<MasterpieceItemInfo> self) {
  const float deadline = Engine::Time::realtimeSinceStartup() + kCreatorTimeout;
  for (;;) {
    // The strong pointer is released and taken anew on each pass, so a picture that nobody else
    // holds ends at the next resume, and this routine with it.
    const auto me = self.lock();
    if (!me || !me->requestingUsername_) co_return;
    // A request timed from 12.0 s is ended by the first pass at or after 17.0 s.
    if (Engine::Time::realtimeSinceStartup() >= deadline) {
      me->StopWaitingForCreatorUsername();
      co_return;
    }
    co_yield nullptr;
  }
}

// --- textures ---

Engine::Texture2D* MasterpieceItemInfo::smallTexture() const { return static_cast<Engine::Texture2D*>(smallTexture_.get()); }
Engine::Texture2D* MasterpieceItemInfo::texture() const { return static_cast<Engine::Texture2D*>(texture_.get()); }
void MasterpieceItemInfo::SetSmallTexture(Engine::Texture2D* tex) { smallTexture_ = tex; }
void MasterpieceItemInfo::SetTexture(Engine::Texture2D* tex) { texture_ = tex; }

Engine::Routine MasterpieceItemInfo::DownloadSmallImage() { return Download(false); }
Engine::Routine MasterpieceItemInfo::DownloadImage() { return Download(true); }

Engine::Routine MasterpieceItemInfo::Download(bool full) {
  // The routine holds the record: a download outlives no one who waits for it.
  const std::shared_ptr<MasterpieceItemInfo> self = shared_from_this();
  // These references point into the record and are used across yields, which is sound only because
  // self keeps the record alive.
  int32_t& refs = full ? self->fullRefs_ : self->smallRefs_;
  bool& downloading = full ? self->downloadingFull_ : self->downloadingSmall_;
  Engine::Ref<Engine::Object>& tex = full ? self->texture_ : self->smallTexture_;
  // Each path out of this routine adds one reference, even when no download could be started, so
  // each finished call is to be matched by one release. Two finished calls give a count of 2; the
  // first release leaves 1, and the second destroys the texture.
  if (tex) {
    ++refs;
    co_return;
  }
  if (downloading) {
    while (downloading) co_yield nullptr;
    ++refs;
    co_return;
  }
  refs = 0;
  downloading = true;
  if (!RecordDens::HasMasterpieceDownloader()) {
    RecordDens::CreateMasterpieceDownloader();
    while (!RecordDens::HasMasterpieceDownloader()) co_yield nullptr;
  }
  if (!RecordDens::DownloadMasterpiece(self, full)) {
    // Clearing the flag lets routines waiting on this download finish too, without a texture.
    downloading = false;
    ++refs;
    co_return;
  }
  while (!tex) co_yield nullptr;
  downloading = false;
  ++refs;
}

void MasterpieceItemInfo::Release(bool full) {
  int32_t& refs = full ? fullRefs_ : smallRefs_;
  if (--refs > 0) return;
  // A surplus release would take the count to -1; it is set back to 0 so that the next reference
  // counts as 1.
  refs = 0;
  (full ? downloadingFull_ : downloadingSmall_) = false;
  DestroyTexture(full ? texture_ : smallTexture_);
}

void MasterpieceItemInfo::ReleaseSmallImage() { Release(false); }
void MasterpieceItemInfo::ReleaseFullImage() { Release(true); }

// --- likes ---

Engine::Routine MasterpieceItemInfo::SetUpLikeButton(UI_Btn_LikeCounter* button) {
  const std::shared_ptr<MasterpieceItemInfo> self = shared_from_this();
  if (self->hashId.empty()) {
    if (button) RecordWindows::EnableLikeButton(*button, false);
    if (!self->smallTexture_) {
      // The download runs as its own routine. The yield after it gives it a chance to set
      // downloadingSmall_ before that flag is polled.
      RunOnGlobalRunner(self->DownloadSmallImage());
      co_yield nullptr;
      while (self->downloadingSmall_) co_yield nullptr;
    }
    // Reached after a failed download too; CreateHash then finds no texture and registers nothing.
    self->CreateHash(button);
    co_return;
  }
  if (button) RecordWindows::SetUpLikeButton(*button, self->hashId, InventoryType::DenAccessory, self->invId, self->userName());
}

void MasterpieceItemInfo::CreateHash(UI_Btn_LikeCounter* button) {
  const Engine::Texture2D* small = smallTexture();
  if (!small) {
    // The hash is of the picture's pixels: without them nothing can be registered.
    Dbg::LogError("MasterpieceItemInfo CreateHash: no small picture for " + imageUUID + "; not registered for likes");
    return;
  }
  std::weak_ptr<MasterpieceItemInfo> self = weak_from_this();
  // The listener is set before the request goes out, so the answer finds it in place. It holds the
  // picture weakly, and an answer for a picture that is gone is ignored.
  RecordRequests::OnNewMasterpieceHashId([self, button](const std::string& newHashId) {
    const auto me = self.lock();
    if (!me) return;
    me->hashId = newHashId;
    if (button) RecordWindows::SetUpLikeButton(*button, me->hashId, InventoryType::DenAccessory, me->invId, me->userName());
  });
  RecordRequests::CreateNewMasterpieceHashId(userName(), invId, small->GetRawTextureData());
}
