/*
 * Keeps the set of granted permissions and matches requests with the answers passed to Answer. A
 * request first takes what is already granted, then answers that were waiting, and stays pending
 * until Answer supplies the rest. OnFrame delivers the finished ones, so a callback never runs
 * inside Request or Answer, even when everything was granted beforehand.
 */
#include "engine/DevicePermissions.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct PendingRequest {
  std::vector<std::string> permissions;
  std::map<std::string, PermissionAnswer> answers;
  DevicePermissions::Callback callback;
  // Answers are keyed by name, so repeats count once: a request for a, a and b is complete with
  // two answers. An empty request is complete at once.
  bool Complete() const { return answers.size() == std::set<std::string>(permissions.begin(), permissions.end()).size(); }
};

struct PermissionState final : RuntimeService<PermissionState> {
  std::set<std::string> granted;
  std::map<std::string, PermissionAnswer> waitingAnswers;  // given before a request asked
  std::vector<PendingRequest> pending;
  std::vector<std::vector<std::string>> requests;
  std::vector<std::string> settingsScreens;

  void Note(const std::string& permission, PermissionAnswer answer) {
    if (answer == PermissionAnswer::Granted)
      granted.insert(permission);
    else
      granted.erase(permission);
  }

  // Answered requests call back here, in the order they were made.
  void OnFrame() override {
    // Finished requests leave `pending` before any callback runs, because a callback may call
    // Request, which appends to that vector and would invalidate the iterator. Such a new request
    // is looked at on the next OnFrame.
    std::vector<PendingRequest> done;
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->Complete()) {
        done.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    for (PendingRequest& r : done) {
      std::vector<DevicePermissions::Result> results;
      // Results follow the order asked, repeats included. at() finds every name because the
      // request was complete.
      for (const std::string& p : r.permissions) results.push_back({p, r.answers.at(p)});
      if (r.callback) CallGuarded([&] { r.callback(results); });
    }
  }
};

}  // namespace

bool DevicePermissions::Has(const std::string& permission) { return PermissionState::Get().granted.count(permission) > 0; }

void DevicePermissions::Request(std::vector<std::string> permissions, Callback callback) {
  PermissionState& s = PermissionState::Get();
  s.requests.push_back(permissions);
  PendingRequest r{std::move(permissions), {}, std::move(callback)};
  for (const std::string& p : r.permissions) {
    if (s.granted.count(p)) {
      r.answers[p] = PermissionAnswer::Granted;
    } else if (auto w = s.waitingAnswers.find(p); w != s.waitingAnswers.end()) {
      r.answers[p] = w->second;
      // A waiting answer is used up by the request that takes it.
      s.waitingAnswers.erase(w);
    }
  }
  s.pending.push_back(std::move(r));
}

void DevicePermissions::OpenSettingsScreen(const std::string& action) { PermissionState::Get().settingsScreens.push_back(action); }

// Changes the granted set only; requests already pending still wait for Answer.
void DevicePermissions::SetGranted(const std::string& permission, bool granted) {
  PermissionState::Get().Note(permission, granted ? PermissionAnswer::Granted : PermissionAnswer::Denied);
}

void DevicePermissions::Answer(const std::string& permission, PermissionAnswer answer) {
  PermissionState& s = PermissionState::Get();
  s.Note(permission, answer);
  // One call answers one request, the oldest that asks for the permission and still lacks it. Two
  // pending requests for the same permission need two calls.
  for (PendingRequest& r : s.pending) {
    const bool asks = std::find(r.permissions.begin(), r.permissions.end(), permission) != r.permissions.end();
    if (asks && !r.answers.count(permission)) {
      r.answers[permission] = answer;
      return;
    }
  }
  // Nobody was asking, so the answer is kept for a later Request; a second one for the same
  // permission replaces it.
  s.waitingAnswers[permission] = answer;
}

const std::vector<std::vector<std::string>>& DevicePermissions::Requests() { return PermissionState::Get().requests; }

size_t DevicePermissions::PendingCount() { return PermissionState::Get().pending.size(); }

const std::vector<std::string>& DevicePermissions::OpenedSettingsScreens() { return PermissionState::Get().settingsScreens; }

}  // namespace Engine
