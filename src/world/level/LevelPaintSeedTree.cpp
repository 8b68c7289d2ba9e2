/*
 * Runs a harvestable tree around one ripeness flag: the server's answer and the day change set it,
 * the frame update turns its rise into seeds popping up, and a touch in range spends it. Touches
 * on the tree and on its icon meet in the same range check. The icon arrives asynchronously, so
 * the code that uses it copes with its absence. Callbacks that may outlive the tree hold a
 * reference and test it, while the message listeners are removed in the destructor.
 */
#include "world/level/LevelPaintSeedTree.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "content/BundleEnums.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/CorePlatformManager.h"
#include "core/DeviceQualityLevel.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/ColorDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TypeRegistry.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "net/requests/RoomXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/CoreListExtensions.h"
#include "util/InvariantNumber.h"
#include "data/defs/LevelDef.h"
#include "world/RoomManager.h"
// The seeds are the den items' paint seeds, the range is the local avatar's and the icon is the
// HUD's world touch icon: all three live in layers above the world.
#include "actors/Avatar_Local.h"
#include "dens/PaintSeed.h"
#include "ui/hud/UI_Touch.h"

namespace {

using Engine::Vector3;

// Matches in any letter case and anywhere in the name, so "SeedParent_03" counts. The lambda takes
// unsigned char because `tolower` is undefined for negative values.
bool NamesSeedParent(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("seedparent") != std::string::npos;
}

// Walks depth first, parent before children, starting with the node itself; the search continues
// below a match, so nested matches are collected too.
void CollectSeedParents(Engine::Transform* node, std::vector<Engine::Transform*>& out) {
  if (NamesSeedParent(node->gameObject()->name())) out.push_back(node);
  for (int i = 0; i < node->childCount(); ++i) CollectSeedParents(node->GetChild(i), out);
}

// Starts from the given `from`, whatever scale the transform has at that moment. Only three of the
// four tween channels are used. The setter tests its reference, so the tween may outlive the
// transform.
std::shared_ptr<Engine::Tween> ScaleTween(Engine::Transform* t, Vector3 from, Vector3 to, float seconds) {
  const Engine::Ref<Engine::Transform> target(t);
  return Engine::Tween::To([from] { return Engine::TweenValue{{from.x, from.y, from.z, 0}}; },
                           [target](const Engine::TweenValue& v) {
                             if (target) target->SetLocalScale({v.v[0], v.v[1], v.v[2]});
                           },
                           Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, seconds);
}

// Runs on the shared runner and not on the tree, so the tree can be destroyed while the load is
// pending. The reference is therefore taken by value and tested again when the asset arrives.
Engine::Routine LoadTouchIcon(Engine::Ref<LevelPaintSeedTree> tree) {
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!cache || !tree) co_return;
  // The answer is handled in the callback: nothing of this frame is used once the load is asked.
  Engine::Routine load = cache->GetCachedObject<Engine::GameObject>(
      LevelPaintSeedTree::kTouchIconBundle, tree->gameObject(), BundleLoadType::LoadAsset, BundleQueue::Default,
      [tree](Engine::GameObject* asset) {
        if (!tree) return;
        if (!asset) {
          Dbg::LogError("LevelPaintSeedTree: no touch icon at " + std::string(LevelPaintSeedTree::kTouchIconBundle));
          return;
        }
        tree->OnTouchIconLoaded(asset);
      });
  co_yield std::move(load);
}

}  // namespace

Engine::MemberTable LevelPaintSeedTree::MakeMemberTable() {
  using C = LevelPaintSeedTree;
  return Engine::MemberTableBuilder<C>("LevelPaintSeedTree")
      .Field("interactionRange", &C::interactionRange)
      .Field("seedTemplateHQ", &C::seedTemplateHQ)
      .Field("seedTemplateLQ", &C::seedTemplateLQ)
      .Field("audioSource", &C::audioSource)
      .Method("TouchTap", &C::TouchTap)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelPaintSeedTree);
KVRT_REGISTER_TYPE(LevelPaintSeedTree);

// Copies only the authored fields. Seeds, icon, tween and the listening flag start fresh, so a
// copy does not share the source's seeds or try to remove listeners it never added.
LevelPaintSeedTree::LevelPaintSeedTree(const LevelPaintSeedTree& other)
    : ManagedBehaviour(other),
      interactionRange(other.interactionRange),
      seedTemplateHQ(other.seedTemplateHQ),
      seedTemplateLQ(other.seedTemplateLQ),
      audioSource(other.audioSource) {}

LevelPaintSeedTree::~LevelPaintSeedTree() {
  if (iconTween_) iconTween_->Kill();
  // A tree that never started has registered no listeners, so there is nothing to remove.
  if (!listening_) return;
  CoreMessageManager::RemoveListener(EventID::NewDay, this, &LevelPaintSeedTree::NewDay);
  CoreMessageManager::RemoveListener(this, &LevelPaintSeedTree::OnTreeStateInitialized);
}

void LevelPaintSeedTree::MStart() {
  ManagedBehaviour::MStart();
  if (RoomManager::currentLevelDef) levelDefId_ = RoomManager::currentLevelDef->defID;
  seedsReady_ = NetworkManager::IsFakeServerMode();
  SpawnSeeds();
  ShowGrownPose();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoadTouchIcon(Engine::Ref<LevelPaintSeedTree>(this)));
  if (!listening_) {
    CoreMessageManager::AddListener(EventID::NewDay, this, &LevelPaintSeedTree::NewDay);
    CoreMessageManager::AddListener(this, &LevelPaintSeedTree::OnTreeStateInitialized);
    listening_ = true;
  }
  // Sent only once the listeners are in place, so the answer finds its handler.
  RoomXtHandler::RequestRoomPaintseedTreeAvailable(levelDefId_);
  Dbg::Log("#PaintTree# " + levelDefId_ + " starts with " + Invariant::ToString(static_cast<int64_t>(seeds_.size())) +
          " seeds" + (seedsReady_ ? ", ripe" : ""));
}

void LevelPaintSeedTree::SpawnSeeds() {
  const DeviceQualityLevel quality = CorePlatformManager::DeviceQuality();
  const bool high = quality == DeviceQualityLevel::Highest || quality == DeviceQualityLevel::High;
  const Engine::GameObject* seedTemplate = high ? seedTemplateHQ.get() : seedTemplateLQ.get();
  if (!seedTemplate) return;
  std::vector<Engine::Color> colors;
  // The cast drops entries that are missing or are not colours, so the list may end up shorter
  // than the chart's or empty.
  for (const std::shared_ptr<BaseDef>& def : ListChartData::GetGenericListWithDefID(
           [](const std::string& id) { return std::static_pointer_cast<BaseDef>(ColorChartData::GetDefWithDefID(id, false)); },
           kColorListId))
    if (auto* color = dynamic_cast<ColorDef*>(def.get())) colors.push_back(color->primaryColor());
  std::vector<Engine::Transform*> parents;
  // The parents are all collected before the first seed is made, so nodes inside the new seeds are
  // not searched.
  CollectSeedParents(transform(), parents);
  for (Engine::Transform* parent : parents) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(*seedTemplate, parent, false);
    PaintSeed* seed = made ? made->GetComponent<PaintSeed>() : nullptr;
    if (!seed) {
      Dbg::LogError("LevelPaintSeedTree: the seed template carries no paint seed");
      if (made) Engine::Object::Destroy(made);
      // The same template serves each parent, so the first failure ends the spawning instead of
      // logging once per parent.
      return;
    }
    // White stands in when no colour was found, which also avoids indexing an empty list. The
    // index relies on `Range` leaving out its upper bound: for 3 colours it must stay within 0 to
    // 2.
    const Engine::Color color =
        colors.empty() ? Engine::Color::white() : colors[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))];
    seed->Setup(color, "", false, false);
    seeds_.emplace_back(seed);
  }
  // From here on, the order of the seeds no longer follows the hierarchy.
  CoreListExtensions::Shuffle(seeds_);
}

// Samples the clip at its full length to pose the tree, then disables the state and the component
// so that playback does not move it out of that pose. A tree without an animation keeps its pose.
void LevelPaintSeedTree::ShowGrownPose() {
  Engine::Animation* animation = gameObject()->GetComponentInChildren<Engine::Animation>(true);
  if (!animation) return;
  if (animation->clip) animation->clip->SampleAnimation(*animation->gameObject(), animation->clip->length());
  if (Engine::AnimationState* state = animation->FirstState()) state->enabled = false;
  animation->SetEnabled(false);
}

void LevelPaintSeedTree::OnTouchIconLoaded(Engine::GameObject* iconTemplate) {
  Engine::GameObject* made = Engine::GameObject::Instantiate(*iconTemplate);
  if (!made) return;
  made->transform()->SetPositionAndRotation(transform()->position(), Engine::Quaternion::identity());
  UI_Touch* icon = made->GetComponent<UI_Touch>();
  if (!icon) {
    Dbg::LogError("LevelPaintSeedTree: the touch icon template carries no touch icon");
    Engine::Object::Destroy(made);
    return;
  }
  made->transform()->SetParent(transform(), false);
  made->transform()->SetLocalPositionAndRotation({0, 2, 0}, Engine::Quaternion::identity());
  // The zero scale matters beyond looks: the frame update reads it as an icon that has yet to
  // grow.
  made->transform()->SetLocalScale(Vector3::zero());
  made->SetActive(false);
  const Engine::Ref<LevelPaintSeedTree> self(this);
  icon->Setup(kIconImageId, [self] { if (self) self->OnTouched(); }, false, false, false);
  touchIcon_ = made;
}

void LevelPaintSeedTree::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Compares with the previous frame so the seeds are activated on the change to ripe, not on
  // every ripe frame.
  if (seedsReady_ && !seedsReadyLastFrame_)
    for (const Engine::Ref<PaintSeed>& seed : seeds_)
      if (PaintSeed* s = seed.get()) s->Activate();
  seedsReadyLastFrame_ = seedsReady_;

  Engine::GameObject* icon = touchIcon_.get();
  const Avatar_Local* avatar = Avatar_Local::instance();
  // Until both icon and avatar exist, `inRange_` is not updated. It starts false, so even a tap on
  // the tree itself does nothing before the icon has loaded.
  if (!icon || !avatar) return;
  const float d = Vector3::Distance(avatar->transform()->position(), transform()->position());
  if (d <= interactionRange) {
    // Growth starts on entering the range, and again while the scale is still exactly zero. Once
    // the icon has some size, the tween is left to run; restarting it each frame would keep it
    // from finishing.
    if (!(inRange_ && icon->transform()->localScale() != Vector3::zero())) {
      icon->SetActive(true);
      TweenIcon(kIconScale, false);
    }
    inRange_ = true;
  } else if (inRange_) {
    TweenIcon(0, true);
    inRange_ = false;
  }
}

// Starts from the current scale, so turning back midway causes no jump: an icon at 0.003 shrinks
// from 0.003 to 0, still over the full 0.4 s. The earlier tween is killed first, or a half-done
// shrink would work against the new growth.
void LevelPaintSeedTree::TweenIcon(float to, bool hideAtEnd) {
  Engine::GameObject* icon = touchIcon_.get();
  if (!icon) return;
  if (iconTween_) iconTween_->Kill();
  Engine::Transform* t = icon->transform();
  iconTween_ = ScaleTween(t, t->localScale(), Vector3::one() * to, kIconSeconds);
  iconTween_->SetEase(hideAtEnd ? Engine::Ease::InBack : Engine::Ease::OutBack).SetTarget(t);
  if (hideAtEnd) {
    // The icon may be destroyed before the shrink ends, so the callback keeps a tested reference,
    // not the raw pointer.
    const Engine::Ref<Engine::GameObject> held(icon);
    iconTween_->callbacks().onComplete = [held] {
      if (held) held->SetActive(false);
    };
  }
}

void LevelPaintSeedTree::TouchTap(Touchable*) { OnTouched(); }

// The range test sits here and not in `Use`, so a direct call to `Use` works from any distance.
void LevelPaintSeedTree::OnTouched() {
  if (inRange_) Use();
}

void LevelPaintSeedTree::Use() {
  if (!seedsReady_) {
    Dbg::Log("#PaintTree# " + levelDefId_ + " is not ripe");
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(kNotRipeTextId), "");
    return;
  }
  if (CoreAudioSource* sound = audioSource.get()) CoreAudioManager::PlayUISound(sound);
  RoomXtHandler::RequestRoomPaintseedTreeUse(levelDefId_);
  // Cleared in the same call as the request, so a second tap gets the not-ripe popup and sends no
  // second request.
  seedsReady_ = false;
  for (const Engine::Ref<PaintSeed>& seed : seeds_)
    if (PaintSeed* s = seed.get()) s->Harvest();
  Engine::Transform* t = transform();
  // Goes from wide and low to narrow and tall; an eased value of 0.5 gives a scale of exactly (1,
  // 1, 1).
  const std::shared_ptr<Engine::Tween> squash = ScaleTween(t, {1.05f, 0.95f, 1}, {0.95f, 1.05f, 1}, 1);
  squash->SetEase(GameUIManager::squiggle).SetTarget(t);
  const int32_t amount = GlobalChartData::GetIntWithDefID(kHarvestAmountId);
  Dbg::Log("#PaintTree# " + levelDefId_ + " harvested for " + Invariant::ToString(amount) + " paint seeds");
  FeatureWindows::ShowCurrencyGift(CurrencyType::PaintSeeds, amount);
}

// Only raises the flag; the seeds follow in the next frame update.
void LevelPaintSeedTree::NewDay(Message&) { seedsReady_ = true; }

// Overwrites the flag in both directions, so an answer of "not available" also cancels ripeness
// set earlier by the day change.
void LevelPaintSeedTree::OnTreeStateInitialized(RoomPaintseedTreeMessage& message) {
  seedsReady_ = message.AvailableToHarvest;
  Dbg::Log("#PaintTree# " + levelDefId_ + (seedsReady_ ? " is ripe" : " is not ripe yet"));
}

// Leaves the local flag alone: ripeness changes here only when a message comes in.
void LevelPaintSeedTree::DEBUG_ResetPaintseedTree() {
  if (NetworkManager::IsFakeServerMode()) return;
  RoomXtHandler::RequestRoomPaintseedTreeReset_DEBUG(levelDefId_);
}
