// The offline fake server's buddy list and mail inbox: the buddy list pushed after log-in, the
// mail list ("el"), the read mark ("er") and the scripted new note ("ep").
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "engine/Routine.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// "name:rest" entries of a setting; an entry without ':' or with an empty name is logged and
// left out.
struct SocialEntry {
  // rest is all the text after the first colon, so it may hold further colons or be empty.
  std::string name, rest;
};

// Reads a setting of entries joined by '&'. "Ann:1&&Bob:0" gives Ann with "1" and Bob with "0";
// the empty entry between them is dropped without a log. Callers that merely re-read a setting
// pass false for logErrors, which keeps a bad entry from being logged again.
std::vector<SocialEntry> SocialEntries(const char* setting, bool logErrors) {
  std::vector<SocialEntry> out;
  const std::string joined = Engine::BuildSettings::GetString(setting, "");
  for (size_t start = 0; start < joined.size();) {
    // With no further '&', find gives npos and min turns it into the size; start then passes the
    // end and the loop stops.
    const size_t end = std::min(joined.find('&', start), joined.size());
    const std::string entry = joined.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    const size_t colon = entry.find(':');
    if (colon == std::string::npos || colon == 0) {
      if (logErrors) Dbg::LogError(std::string("Fake server: ") + setting + " entry \"" + entry + "\" is not name:value");
      continue;
    }
    out.push_back({entry.substr(0, colon), entry.substr(colon + 1)});
  }
  return out;
}

bool AllDigits(const std::string& text) {
  // Empty text is not a number, so AppendNote sends an empty note as a typed line. A sign also
  // makes the result false.
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string SocialId(int64_t value) { return Invariant::ToString(value); }

// The notes' sent time, Unix milliseconds (1 January 2026).
constexpr int64_t kNoteSentMs = 1767225600000;
// Database user ids of the listed buddies, counted from here.
constexpr int32_t kFirstBuddyDbId = 500001;

// The notes of the setting, then those pushed this session.
std::vector<SocialEntry> FakeServerNotes(const std::vector<std::string>& pushed, bool logErrors) {
  std::vector<SocialEntry> notes = SocialEntries(FakeServerManager::MailSetting, logErrors);
  // Pushed notes are split without a check, since PushMailNote stores them as "sender:text".
  // Adding them after the setting's notes keeps the earlier notes at their positions, which serve
  // as their ids.
  for (const std::string& note : pushed) {
    const size_t colon = note.find(':');
    notes.push_back({note.substr(0, colon), note.substr(colon + 1)});
  }
  return notes;
}

// One note's fields as "el" lists them and "ep" pushes it.
void AppendNote(std::vector<std::string>& reply, int32_t id, const SocialEntry& note, bool read) {
  const std::string language = SocialId(static_cast<int32_t>(UserInfo::Me::AccountLanguageId()));
  // A number is a phrase id (kind 0), other text a typed line (kind 1) in the reader's language.
  reply.insert(reply.end(), {SocialId(id), note.name, "0", "0", read ? "1" : "0", note.rest,
                             AllDigits(note.rest) ? "0" : "1", "2", "0", "2", language, SocialId(kNoteSentMs)});
}

}  // namespace

// Sends the online buddies and then the offline ones, each group behind its own count, because
// their records differ in length: six fields online, four offline. "Ann:1&Bob:0" gives "1", Ann's
// six fields, "1" and Bob's four.
void FakeServerManager::BuddyList() {
  const std::vector<SocialEntry> buddies = SocialEntries(BuddiesSetting, true);
  std::vector<std::string> online, offline;
  int32_t onlineCount = 0, offlineCount = 0, dbId = kFirstBuddyDbId;
  for (const SocialEntry& buddy : buddies) {
    // Numbered by place in the setting across both groups, so a buddy keeps the id when switched
    // between online and offline: Ann has 500001 and Bob 500002.
    const std::string db = SocialId(dbId++);
    // Just the exact text "1" means online; other text puts the buddy in the offline group.
    if (buddy.rest == "1") {
      online.insert(online.end(), {buddy.name, "2", "", "0", "2", db});
      ++onlineCount;
    } else {
      offline.insert(offline.end(), {buddy.name, "2", "2", db});
      ++offlineCount;
    }
  }
  std::vector<std::string> reply = {"bul", "-1", SocialId(onlineCount)};
  reply.insert(reply.end(), online.begin(), online.end());
  reply.push_back(SocialId(offlineCount));
  reply.insert(reply.end(), offline.begin(), offline.end());
  Dbg::Log("Fake server: buddy list of " + SocialId(onlineCount + offlineCount) + ", " + SocialId(onlineCount) +
           " online");
  Reply(std::move(reply));
}

void FakeServerManager::MailList() {
  const std::vector<SocialEntry> notes = FakeServerNotes(pushedNotes_, true);
  std::vector<std::string> reply = {"el", "-1", SocialId(static_cast<int64_t>(notes.size()))};
  // Ids are not stored but counted from 1 in list order. MailRead and PushMailNote rely on the
  // same numbering, and readNotes_ holds these numbers.
  int32_t id = 1;
  for (const SocialEntry& note : notes) {
    AppendNote(reply, id, note, std::find(readNotes_.begin(), readNotes_.end(), id) != readNotes_.end());
    ++id;
  }
  Dbg::Log("Fake server: mail list of " + SocialId(static_cast<int64_t>(notes.size())) + " notes");
  Reply(std::move(reply));
}

void FakeServerManager::MailRead(const std::string& idText) {
  int32_t id = 0;
  const size_t notes = FakeServerNotes(pushedNotes_, false).size();
  // The test for id >= 1 has to precede the cast, which would turn a negative id into a huge size.
  // With three notes, "3" is known and "4" is not.
  const bool known = Invariant::TryParseInt32(idText, id) && id >= 1 && static_cast<size_t>(id) <= notes;
  // A note already marked is not added twice, yet its request is still answered as known.
  if (known && std::find(readNotes_.begin(), readNotes_.end(), id) == readNotes_.end()) readNotes_.push_back(id);
  Reply({"er", "-1", known ? "1" : "0", known ? idText : "0"});
}

void FakeServerManager::ScheduleMailPush() {
  // Raised even when no push is set, so a note still waiting from an earlier log-in finds its
  // number outdated and gives up.
  ++mailPushLogin_;
  const std::string setting = Engine::BuildSettings::GetString(MailPushSetting, "");
  if (setting.empty()) return;
  const size_t first = setting.find(':');
  const size_t second = first == std::string::npos ? std::string::npos : setting.find(':', first + 1);
  float seconds = 0;
  // Needs both colons and a non-empty sender, but accepts an empty text. In "30:Ann:Hello" the
  // colons are at 2 and 6, and the wait is 30 seconds.
  if (second == std::string::npos || second == first + 1 ||
      !Invariant::TryParseSingle(setting.substr(0, first), seconds) || seconds < 0) {
    Dbg::LogError(std::string("Fake server: ") + MailPushSetting + " \"" + setting + "\" is not seconds:sender:text");
    return;
  }
  StartCoroutine(PushMailNote(Engine::Ref<FakeServerManager>(this), seconds, mailPushLogin_));
}

// Takes its arguments by value because it goes on after the caller has returned; a reference could
// be dangling after the wait.
Engine::Routine FakeServerManager::PushMailNote(Engine::Ref<FakeServerManager> self, float seconds, int32_t login) {
  co_yield Engine::WaitForSeconds{seconds};
  // Things may have changed during the wait, so the note is dropped if the manager is gone, a
  // newer log-in has begun or the player is logged out.
  if (!self || self->mailPushLogin_ != login || !self->isLoggedIn) co_return;
  const std::string setting = Engine::BuildSettings::GetString(MailPushSetting, "");
  // Cuts off the seconds: "30:Ann:Hello" is stored as "Ann:Hello", the form FakeServerNotes
  // splits.
  self->pushedNotes_.push_back(setting.substr(setting.find(':') + 1));
  const std::vector<SocialEntry> notes = FakeServerNotes(self->pushedNotes_, false);
  // The new note is the last in the combined list, so the list's size is the id MailList will give
  // it: after two notes from the setting, the first pushed one is 3.
  const int32_t id = static_cast<int32_t>(notes.size());
  std::vector<std::string> reply = {"ep", "-1"};
  AppendNote(reply, id, notes.back(), false);
  Dbg::Log("Fake server: mail note " + SocialId(id) + " pushed from " + notes.back().name);
  self->Reply(std::move(reply));
}
