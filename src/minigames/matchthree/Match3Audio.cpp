/*
 * One file-level pointer names the live instance: Awake sets it and the destructor clears it.
 * Record appends to that instance's list, or drops the event when none is live.
 */
#include "minigames/matchthree/Match3Audio.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::Match3 {

namespace {
Match3Audio* liveAudio = nullptr;
}

Engine::MemberTable Match3Audio::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3Audio>("MiniGames.Match3.Match3Audio").Build();
}
KVRT_BUNDLE_COMPONENT(Match3Audio);

Match3Audio::~Match3Audio() {
  // A later instance may have replaced this one, so only the current holder clears the pointer.
  if (liveAudio == this) liveAudio = nullptr;
}

void Match3Audio::Awake() { liveAudio = this; }

Match3Audio* Match3Audio::instance() { return liveAudio; }

void Match3Audio::Record(std::string_view event) {
  if (liveAudio) liveAudio->played.emplace_back(event);
}

}  // namespace MiniGames::Match3
