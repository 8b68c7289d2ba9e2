/*
 * Keeps the requests made of the adventure's display and sound as plain data: a challenge's texts
 * and callback are stored on opening, and the sound calls go through one static helper that
 * appends to the live audio object's list.
 */
#include "minigames/phantomadventure/PhDPresentation.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/phantomadventure/PhDEnemyPhantom.h"
#include "util/InvariantNumber.h"

namespace MiniGames::PhD {

Engine::MemberTable PhDUI::MakeMemberTable() { return Engine::MemberTableBuilder<PhDUI>("MiniGames.PhD.PhDUI").Build(); }
KVRT_BUNDLE_COMPONENT(PhDUI);

Engine::MemberTable PhDAudio::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDAudio>("MiniGames.PhD.PhDAudio").Build();
}
KVRT_BUNDLE_COMPONENT(PhDAudio);

Engine::MemberTable PhDPostProcessingController::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDPostProcessingController>("MiniGames.PhD.PhDPostProcessingController").Build();
}
KVRT_BUNDLE_COMPONENT(PhDPostProcessingController);

void PhDUI::ShowMinigame(std::string top, std::string bottom, std::function<void(float)> submit) {
  challengeOpen = true;
  challengeTop = std::move(top);
  challengeBottom = std::move(bottom);
  // A second challenge replaces the stored callback without calling it.
  challengeSubmit = std::move(submit);
}

void PhDUI::ClearPhlobChallenge() {
  challengeOpen = false;
  // Frees whatever the callback captured; the two texts stay, so `challengeOpen` tells whether
  // they are current.
  challengeSubmit = nullptr;
}

void PhDAudio::Cue(std::string cue) {
  if (PhDAudio* audio = instance()) audio->cues.push_back(std::move(cue));
}

// The type is written as its number: a type of value 2 records "PlayerAttack 2".
void PhDAudio::PlayPlayerAttack(PhantomType type) { Cue("PlayerAttack " + Invariant::ToString(static_cast<int32_t>(type))); }
void PhDAudio::PlayPhantomAttack(PhantomType type) { Cue("PhantomAttack " + Invariant::ToString(static_cast<int32_t>(type))); }
void PhDAudio::PlayPhantomDeath(PhantomType type) { Cue("PhantomDeath " + Invariant::ToString(static_cast<int32_t>(type))); }

}  // namespace MiniGames::PhD
