#include "minigames/matchthree/Match3Audio.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::Match3 {

namespace {
Match3Audio* live = nullptr;
}

Engine::MemberTable Match3Audio::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3Audio>("MiniGames.Match3.Match3Audio").Build();
}
KVRT_BUNDLE_COMPONENT(Match3Audio);

Match3Audio::~Match3Audio() {
  if (live == this) live = nullptr;
}

void Match3Audio::Awake() { live = this; }

Match3Audio* Match3Audio::instance() { return live; }

void Match3Audio::Record(std::string_view event) {
  if (live) live->played.emplace_back(event);
}

}  // namespace MiniGames::Match3
