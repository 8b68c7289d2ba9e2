/*
 * Lets battle code announce a sound by calling a static function, without holding a reference to
 * the audio object. Each such function passes a fixed text to Record, which appends it to the
 * `played` list of the instance that woke last. Calls made before Awake, or after that instance is
 * destroyed, leave no trace.
 */
#pragma once
// The match-three battle's sound map, least form: every sound event is one static operation that,
// while an instance is live, records its name in `played` (in order). No source is played.
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "minigames/matchthree/Match3Types.h"

namespace MiniGames::Match3 {

class Match3Audio : public SceneBehaviour {
  KVRT_TYPE(Match3Audio, SceneBehaviour, "MiniGames.Match3.Match3Audio")
  KVRT_MEMBERS(Match3Audio)

 public:
  Match3Audio() = default;
  // Copies the base part alone: the new object starts with an empty `played` list, whatever the
  // source had recorded.
  Match3Audio(const Match3Audio& other) : SceneBehaviour(other) {}
  ~Match3Audio() override;

  static Match3Audio* instance();
  std::vector<std::string> played;

  static void Record(std::string_view event);
// `#Name` turns the function's own name into the recorded text, so the two cannot drift apart;
// renaming an entry also changes what a reader of `played` must look for.
#define KVRT_MATCH3_SOUND(Name) \
  static void Name() { Record(#Name); }
  KVRT_MATCH3_SOUND(PlayTileSelected)
  KVRT_MATCH3_SOUND(PlayTileDeselected)
  KVRT_MATCH3_SOUND(PlayTileDetached)
  KVRT_MATCH3_SOUND(PlayTileCollected)
  KVRT_MATCH3_SOUND(PlayTilePowerupCollected)
  KVRT_MATCH3_SOUND(PlayTileFallIntoView)
  KVRT_MATCH3_SOUND(PlayTileSettled)
  KVRT_MATCH3_SOUND(PlayTileHeartSelected)
  KVRT_MATCH3_SOUND(PlayTileHeartDeselected)
  KVRT_MATCH3_SOUND(PlayTileBoomseedSelected)
  KVRT_MATCH3_SOUND(PlayTileBoomseedDeselected)
  KVRT_MATCH3_SOUND(PlayTileLinkSelected)
  KVRT_MATCH3_SOUND(PlayTileLinkDeselected)
  KVRT_MATCH3_SOUND(PlayTileBoomseedExplode)
  KVRT_MATCH3_SOUND(PlayTileHint)
  KVRT_MATCH3_SOUND(PlayPlayerPoweredUp)
  KVRT_MATCH3_SOUND(PlayPlayerAttackBasicJump)
  KVRT_MATCH3_SOUND(PlayPlayerAttackBasicPound)
  KVRT_MATCH3_SOUND(PlayPlayerAttackSuperJump)
  KVRT_MATCH3_SOUND(PlayPlayerAttackSuperWindBlast)
  KVRT_MATCH3_SOUND(PlayPlayerDeath)
  KVRT_MATCH3_SOUND(PlayPhantomHit)
  KVRT_MATCH3_SOUND(PlayPhantomSpin)
  KVRT_MATCH3_SOUND(PlayPhantomStandardAttack)
  KVRT_MATCH3_SOUND(PlayPhantomSpikyAttack)
  KVRT_MATCH3_SOUND(PlayPhantomHeavyAttack)
  KVRT_MATCH3_SOUND(PlayAvatarHitByStandard)
  KVRT_MATCH3_SOUND(PlayAvatarHitBySpiky)
  KVRT_MATCH3_SOUND(PlayAvatarHitByHeavy)
  KVRT_MATCH3_SOUND(PlayEnemyHealthFlashup)
  KVRT_MATCH3_SOUND(PlayEnemyPowerUpFill)
  KVRT_MATCH3_SOUND(PlayEnemyPowerUpFull)
  KVRT_MATCH3_SOUND(PlayPlayerPowerUpFull)
  KVRT_MATCH3_SOUND(PlayGameFailStinger)
  KVRT_MATCH3_SOUND(PlayGameSuccessStinger)
#undef KVRT_MATCH3_SOUND
  static void PlayPhantomDeath(PhantomType kind) {
    // Heavy has its own entry; the remaining kinds share the plain one.
    Record(kind == PhantomType::Heavy ? "PlayPhantomDeath Heavy" : "PlayPhantomDeath");
  }
  // The avatar animal's mega-attack sound; the table of animals is not held here.
  static void PlayMegaAttackForAvatar(const std::string& defId) { Record("PlayMegaAttackForAvatar " + defId); }

 protected:
  // Takes over as the target of Record, even if another instance held that place.
  void Awake() override;
};

}  // namespace MiniGames::Match3
