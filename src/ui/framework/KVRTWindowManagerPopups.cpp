// The popup queue of KVRTWindowManager: one popup (or queued window) shown at a time, the next
// 0.1 s of game time after the shown one finished closing.
#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessages.h"
#include "core/routines/GCR.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/IHud.h"
#include "ui/framework/UIWindowId.h"
#include "util/TextUtf16.h"

namespace {

// A YesNo message of 71 or more, as TextUtf16::Length counts it, gets the large window: 70 still
// opens YesNo, 71 opens YesNoLarge.
constexpr size_t kLargeYesNoLength = 71;
constexpr float kPopupPause = 0.1f;
// Frames, not seconds: at 60 frames a second, KillAllGameInvites keeps watching for about 1.7 s.
constexpr int kInviteCloseFrames = 100;

// Leaves `onOpened` and `window` unset: QueueWindow fills in the first, and the second follows
// once the entry is shown.
QueuedPopupPtr MakeEntry(std::string id, std::string title, std::string message,
                         KVRTWindowManager::ButtonResult callback, std::vector<std::string> buttons) {
  auto e = std::make_shared<QueuedPopup>();
  e->windowId = std::move(id);
  e->title = std::move(title);
  e->message = std::move(message);
  e->onClosed = std::move(callback);
  e->buttons = std::move(buttons);
  return e;
}

// An empty label gives an empty list rather than a list holding one empty string, so UIPopup::Open
// can tell that no label was passed.
std::vector<std::string> OkLabels(const std::string& ok) {
  return ok.empty() ? std::vector<std::string>{} : std::vector<std::string>{ok};
}

}  // namespace

// The list is empty only when both labels are. With just one given, say "Go" and "", it is {"Go",
// ""}, so yes stays at index 0 and no at index 1.
std::vector<std::string> KVRTWindowManager::YesNoLabels(const std::string& yes, const std::string& no) {
  if (yes.empty() && no.empty()) return {};
  return {yes, no};
}

KVRTWindow* KVRTWindowManager::CurrentPopup() {
  KVRTWindowManager* m = instance();
  return m ? m->currentPopup_.get() : nullptr;
}

// The caller and the queue share the same entry, so `entry->window` on the returned pointer is
// filled in later, when a waiting popup gets its turn. Without a manager the entry comes back
// unshown.
QueuedPopupPtr KVRTWindowManager::Enqueue(QueuedPopupPtr entry) {
  KVRTWindowManager* m = instance();
  if (!m) return entry;
  // Both tests are needed: while a popup is being loaded `currentPopup_` is empty, and only
  // `downloadingPopupId_` shows that the place is taken.
  if (m->currentPopup_ || !m->downloadingPopupId_.empty())
    m->mQueuedPopups.push_back(entry);
  else
    entry->window = ShowEntry(entry);
  return entry;
}

QueuedPopupPtr KVRTWindowManager::QueuePopup(std::string id, std::string title, std::string message,
                                             ButtonResult callback, std::vector<std::string> buttons) {
  return Enqueue(MakeEntry(std::move(id), std::move(title), std::move(message), std::move(callback), std::move(buttons)));
}

// Takes the message before the title, while QueuePopup takes the title first; both are strings, so
// the compiler does not catch a swap.
QueuedPopupPtr KVRTWindowManager::QueuePopupOK(std::string message, std::string title, ButtonResult callback,
                                               std::string okButtonText) {
  return QueuePopup(std::string(UIWindowId::OK), std::move(title), std::move(message), std::move(callback),
                    OkLabels(okButtonText));
}

QueuedPopupPtr KVRTWindowManager::QueuePopupYesNo(std::string message, std::string title, ButtonResult callback,
                                                  std::string yesButtonText, std::string noButtonText) {
  // Measured before `message` is moved into the entry below; afterwards its length would no longer
  // be reliable.
  const bool large = TextUtf16::Length(message) >= kLargeYesNoLength;
  return QueuePopup(std::string(large ? UIWindowId::YesNoLarge : UIWindowId::YesNo), std::move(title),
                    std::move(message), std::move(callback), YesNoLabels(yesButtonText, noButtonText));
}

QueuedPopupPtr KVRTWindowManager::QueuePopupSendAnim(std::string message, std::string title, ButtonResult callback,
                                                     std::string yesButtonText, std::string noButtonText) {
  // Runs when the popup is queued, not when it is shown, so the HUD gets this call even if the
  // popup has to wait behind others.
  if (IHud* hud = IHud::instance()) hud->Loading(true);
  return QueuePopup(std::string(UIWindowId::SendAnim), std::move(title), std::move(message), std::move(callback),
                    YesNoLabels(yesButtonText, noButtonText));
}

QueuedPopupPtr KVRTWindowManager::QueuePopupAcceptedBuddyRequest(std::string message, std::string title,
                                                                 ButtonResult callback, std::string yesButtonText,
                                                                 std::string noButtonText) {
  return QueuePopup(std::string(UIWindowId::AcceptedBuddyRequest), std::move(title), std::move(message),
                    std::move(callback), YesNoLabels(yesButtonText, noButtonText));
}

QueuedPopupPtr KVRTWindowManager::QueuePopupNeedSapphires(std::string message, std::string title) {
  return QueuePopup(std::string(UIWindowId::NeedSapphires), std::move(title), std::move(message), nullptr, {});
}
QueuedPopupPtr KVRTWindowManager::QueuePopupNeedTickets(std::string message, std::string title) {
  return QueuePopup(std::string(UIWindowId::NeedTickets), std::move(title), std::move(message), nullptr, {});
}
QueuedPopupPtr KVRTWindowManager::QueuePopupNeedGems(std::string message, std::string title) {
  return QueuePopup(std::string(UIWindowId::NeedGems), std::move(title), std::move(message), nullptr, {});
}
// Title first, then message, unlike the other QueuePopup helpers that take both.
QueuedPopupPtr KVRTWindowManager::QueuePopupCodeRedemptionMoreGifts(std::string title, std::string message,
                                                                    ButtonResult callback) {
  return QueuePopup(std::string(UIWindowId::CodeRedemptionMoreGifts), std::move(title), std::move(message),
                    std::move(callback), {});
}
// The text travels as the title and the message stays empty.
QueuedPopupPtr KVRTWindowManager::QueuePopupMessage(std::string text) {
  return QueuePopup(std::string(UIWindowId::Message), std::move(text), "", nullptr, {});
}

// The callback goes to `onOpened`, so it receives the window right after it opens, not when it
// closes. If the load fails, it is not called.
QueuedPopupPtr KVRTWindowManager::QueueWindow(std::string inWindowId, WindowResult inResultCallback) {
  auto e = MakeEntry(std::move(inWindowId), "", "", nullptr, {});
  e->onOpened = std::move(inResultCallback);
  return Enqueue(std::move(e));
}

// Skips the queue: the window becomes the current popup at once, even over one already shown.
// Returns nullptr when the window must first be loaded, though it may still appear later.
KVRTWindow* KVRTWindowManager::ShowPopup(std::string id, std::string title, std::string message, ButtonResult callback,
                                         std::vector<std::string> buttons) {
  auto e = MakeEntry(std::move(id), std::move(title), std::move(message), std::move(callback), std::move(buttons));
  KVRTWindow* w = ShowEntry(e);
  e->window = w;
  return w;
}

KVRTWindow* KVRTWindowManager::ShowPopupNowOK(std::string message, std::string title, ButtonResult callback,
                                              std::string okButtonText) {
  return ShowPopup(std::string(UIWindowId::OK), std::move(title), std::move(message), std::move(callback),
                   OkLabels(okButtonText));
}

// Uses the normal YesNo window whatever the message length, unlike QueuePopupYesNo.
KVRTWindow* KVRTWindowManager::ShowPopupNowYesNo(std::string message, std::string title, ButtonResult callback,
                                                 std::string yesButtonText, std::string noButtonText) {
  return ShowPopup(std::string(UIWindowId::YesNo), std::move(title), std::move(message), std::move(callback),
                   YesNoLabels(yesButtonText, noButtonText));
}

// Works in one or two passes. A registered window is opened at once. Otherwise it is loaded and
// nullptr returned, and the load's callback calls this method again with the same entry. That
// second pass looks the window up by id, so it relies on the load having registered it under
// `windowId`.
KVRTWindow* KVRTWindowManager::ShowEntry(const QueuedPopupPtr& entry) {
  KVRTWindowManager* m = instance();
  if (!m) return nullptr;
  KVRTWindow* w = GetWindow(entry->windowId);
  entry->window = w;
  m->currentPopup_ = w;
  if (auto* popup = dynamic_cast<UIPopup*>(w)) {
    popup->Open(entry->title, entry->message, entry->buttons);
    // Despite its name, `onClosed` is attached to the confirm event, not to the end of closing.
    if (entry->onClosed) popup->OnConfirmEvent.Add(entry->onClosed);
  } else if (!w) {
    // Set before the load starts, so that popups queued in the meantime wait in Enqueue.
    m->downloadingPopupId_ = entry->windowId;
    if (GCR* runner = GCR::instance())
      runner->StartCoroutine(LoadBundledWindow(entry->windowId, [entry](KVRTWindow* loaded) {
        // Fetched again because the manager may have gone while the window was loading.
        KVRTWindowManager* mm = instance();
        if (!mm) return;
        // Cleared before the result is examined, so a failed load does not leave Enqueue believing
        // that a popup is still on its way.
        mm->downloadingPopupId_.clear();
        if (loaded)
          entry->window = ShowEntry(entry);
        else
          Dbg::LogError("Window download failed - Does not exist! " + entry->windowId);
      }));
    return nullptr;
  } else {
    w->Open(false);
  }
  // OnPopupClosed removes this handler again, so a window that is reused is not subscribed twice.
  // The queue moves on only through it.
  w->OnCloseCompleteEvent.Add(m, &KVRTWindowManager::OnPopupClosed);
  if (entry->onOpened) entry->onOpened(w);
  return w;
}

// A null window is reported, but the queue still advances, so one bad call does not block the
// popups behind it.
void KVRTWindowManager::OnPopupClosed(KVRTWindow* window) {
  if (!window)
    Dbg::Report("Window is NULL!");
  else
    window->OnCloseCompleteEvent.Remove(this, &KVRTWindowManager::OnPopupClosed);
  // With another popup still open, for instance one put on top by ShowPopup, nothing happens here;
  // the queue moves on when the last one closes.
  if (CurrentOpenPopupCount() == 0) {
    if (mQueuedPopups.empty()) {
      // Cleared only when nothing is waiting. Otherwise it is left as it is until ShowEntry
      // replaces it, so while the closed window exists, popups queued during the pause line up
      // behind the next one.
      currentPopup_ = nullptr;
      if (_currentOpenWindowCount < 1) Engine::WidgetKit::SetSelectedObject(nullptr);
    } else {
      // Copied before the erase, which destroys the queue's own pointer. From here the entry is no
      // longer in the queue, so IsInPopupQueue does not report it during the pause.
      QueuedPopupPtr next = mQueuedPopups.front();
      mQueuedPopups.erase(mQueuedPopups.begin());
      if (GCR* runner = GCR::instance()) runner->StartCoroutine(WaitThenPopup(std::move(next)));
    }
  }
  UpdateOpenWindowCount();
}

// Takes the entry by value so that the routine keeps it alive through the wait, after the queue
// has let go of it.
Engine::Routine KVRTWindowManager::WaitThenPopup(QueuedPopupPtr entry) {
  co_yield Engine::WaitForSeconds{kPopupPause};
  entry->window = ShowEntry(entry);
}

// The queue is emptied before the current popup is closed, so OnPopupClosed finds nothing to show
// next. A popup whose CanClose is false stays open.
void KVRTWindowManager::ClearPopupQueue() {
  KVRTWindowManager* m = instance();
  if (!m) return;
  m->mQueuedPopups.clear();
  if (KVRTWindow* current = m->currentPopup_.get(); current && current->CanClose()) current->Close();
}

// Looks at waiting entries only: a popup that is shown or still loading does not count.
bool KVRTWindowManager::IsInPopupQueue(std::string_view inWindowId) {
  KVRTWindowManager* m = instance();
  if (!m) return false;
  return std::any_of(m->mQueuedPopups.begin(), m->mQueuedPopups.end(),
                     [&](const QueuedPopupPtr& e) { return e->windowId == inWindowId; });
}

// Drops the waiting invites at once, then checks every frame for 100 frames and closes an invite
// window that is registered. This also catches one whose load was already under way when the
// routine began.
Engine::Routine KVRTWindowManager::KillAllGameInvites() {
  if (KVRTWindowManager* m = instance())
    std::erase_if(m->mQueuedPopups, [](const QueuedPopupPtr& e) { return e->windowId == UIWindowId::GameInvite; });
  for (int frame = 0; frame < kInviteCloseFrames; ++frame) {
    if (KVRTWindow* invite = GetWindow(UIWindowId::GameInvite)) invite->Close(true, false);
    co_yield nullptr;
  }
}

// Replaces whatever is queued with this message. If the current popup is still closing or cannot
// close, the message waits behind it.
void KVRTWindowManager::OnPopupAndCallback(PopupAndCallbackMessage& message) {
  ClearPopupQueue();
  QueuePopupOK(message.message, message.title, message.callback, "");
}
