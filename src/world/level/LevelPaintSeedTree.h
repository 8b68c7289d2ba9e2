#pragma once
// A level tree that grows paint seeds once a day. At start it hangs one hidden seed (tinted with a
// random colour of list "52235") under every "SeedParent" node, shows its grown pose, loads its
// touch icon ("/UI/PrefabTouch/", image "52856") and asks whether it is ripe ("rpta" with the
// level def id); offline it is ripe at once. A ripe tree pops its seeds up on the next frame; the
// icon grows while the local avatar is within `interactionRange` and shrinks when it leaves.
// `Use` on a ripe tree sends "rptu", harvests the seeds, squashes the tree and shows the currency
// gift of global "52754" paint seeds without waiting for the server; an unripe tree queues the
// OK popup of "52698" and sends nothing. "NewDay" makes it ripe again.
// Threads: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
class Message;
class PaintSeed;
class RoomPaintseedTreeMessage;
class Touchable;
namespace Engine {
class GameObject;
class Tween;
}  // namespace Engine

class LevelPaintSeedTree : public ManagedBehaviour {
  KVRT_TYPE(LevelPaintSeedTree, ManagedBehaviour, "LevelPaintSeedTree")
  KVRT_MEMBERS(LevelPaintSeedTree)

 public:
  static constexpr const char* kColorListId = "52235";
  static constexpr const char* kIconImageId = "52856";
  static constexpr const char* kNotRipeTextId = "52698";
  static constexpr const char* kHarvestAmountId = "52754";
  static constexpr const char* kTouchIconBundle = "/UI/PrefabTouch/";
  static constexpr float kIconScale = 0.005f;
  static constexpr float kIconSeconds = 0.4f;

  LevelPaintSeedTree() = default;
  LevelPaintSeedTree(const LevelPaintSeedTree& other);
  ~LevelPaintSeedTree() override;

  float interactionRange = 5;
  Engine::Ref<Engine::GameObject> seedTemplateHQ, seedTemplateLQ;
  Engine::Ref<CoreAudioSource> audioSource;

  void Use();
  void OnTouched();
  // The tree's own touch target (bound by name): `OnTouched`.
  void TouchTap(Touchable* touched);
  void NewDay(Message& message);
  void OnTreeStateInitialized(RoomPaintseedTreeMessage& message);
  // Developer reset, bound in the editor only: "rptrDEBUG" while online.
  void DEBUG_ResetPaintseedTree();

  const std::string& LevelDefID() const { return levelDefId_; }
  bool SeedsReady() const { return seedsReady_; }
  bool InRange() const { return inRange_; }
  const std::vector<Engine::Ref<PaintSeed>>& Seeds() const { return seeds_; }
  Engine::GameObject* TouchIcon() const { return touchIcon_.get(); }

  // The loaded icon template: made a hidden child of the tree, set up with `OnTouched`.
  void OnTouchIconLoaded(Engine::GameObject* iconTemplate);

  void MStart() override;
  void MUpdate() override;

 private:
  void SpawnSeeds();
  void ShowGrownPose();
  void TweenIcon(float to, bool hideAtEnd);

  std::string levelDefId_;
  bool inRange_ = false;
  std::vector<Engine::Ref<PaintSeed>> seeds_;
  bool seedsReady_ = false;
  bool seedsReadyLastFrame_ = false;
  bool listening_ = false;
  Engine::Ref<Engine::GameObject> touchIcon_;
  std::shared_ptr<Engine::Tween> iconTween_;
};
