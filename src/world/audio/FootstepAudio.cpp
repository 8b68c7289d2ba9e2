/*
 * Turns foot contacts into sound. InitializeAudioForScene fills the list of sound group copies
 * that PlayFootstepSound searches, so it has to run for each level before its surfaces can be
 * matched. A step passes the time gate, plays the shoes' custom sound if there is one, sets up the
 * emitter again if the surface changed, then moves and plays the emitter. Custom sounds take their
 * own path: a coroutine fetches a player template through Loader(), and the copy made from it is
 * kept for later steps until shoes with another def id replace it.
 */
#include "world/audio/FootstepAudio.h"

#include <algorithm>

#include "content/CoreBundleManager.h"
#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioRandom.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/AudioMixer.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "util/InvariantNumber.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "world/audio/FootstepSoundGroup.h"
#include "world/audio/RandomAudioPlayer.h"

namespace {

constexpr std::string_view kSurfacePrefix = "collision_";

std::string LowerSurface(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const char* FootstepTypeName(FootstepSoundType type) {
  switch (type) {
    case FootstepSoundType::None: return "None";
    case FootstepSoundType::Paws: return "Paws";
    case FootstepSoundType::Hooves: return "Hooves";
    case FootstepSoundType::Insect: return "Insect";
    case FootstepSoundType::Sticky: return "Sticky";
    case FootstepSoundType::Claws: return "Claws";
  }
  return "None";
}

// The default loader. The asset may arrive as a game object or as the component itself, so the
// handler tries both. The callback gets null when neither yields a player, and also when there is
// no bundle manager.
Engine::Routine LoadCustomSoundsFromBundles(std::string path, std::function<void(RandomAudioPlayer*)> done) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) {
    done(nullptr);
    co_return;
  }
  auto handler = [done](Engine::Object* found) {
    auto* go = dynamic_cast<Engine::GameObject*>(found);
    done(go ? go->GetComponent<RandomAudioPlayer>() : dynamic_cast<RandomAudioPlayer*>(found));
  };
  co_yield bundles->LoadBundledAssetOfType(std::move(path), Engine::GameObject::StaticType(), handler,
                                           BundleLoadType::LoadAsset, BundleQueue::Default, AssetQualityLevel::Low,
                                           false, false);
}

}  // namespace

// The static is returned by reference, so assigning to the result replaces the loader for every
// FootstepAudio.
FootstepAudio::CustomSoundsLoader& FootstepAudio::Loader() {
  static CustomSoundsLoader loader = LoadCustomSoundsFromBundles;
  return loader;
}

// Tries the values 0 to 5 and accepts either the exact name or the decimal number. Other text,
// including a name in different letter case, becomes None, for which GetFootstepSound returns no
// sound. A new foot type needs both this bound and FootstepTypeName extended.
FootstepSoundType FootstepAudio::ParseFootType(const std::string& text) {
  for (int i = 0; i <= 5; ++i) {
    const auto type = static_cast<FootstepSoundType>(i);
    if (text == FootstepTypeName(type) || text == std::to_string(i)) return type;
  }
  return FootstepSoundType::None;
}

// The prefix may stand anywhere in the lowered object name and is the only part cut out:
// "Collision_Grass" gives "grass", "low_collision_snow" gives "low_snow". Objects that are
// inactive in the hierarchy are left out, and a name shared by several colliders is listed once.
std::vector<std::string> FootstepAudio::GetCollisionNamesInScene() const {
  std::vector<std::string> names;
  for (Engine::Collider* collider : Engine::FindObjectsOfType<Engine::Collider>()) {
    Engine::GameObject* go = collider->gameObject();
    if (!go || !go->activeInHierarchy()) continue;
    std::string name = LowerSurface(go->name());
    const size_t at = name.find(kSurfacePrefix);
    if (at == std::string::npos) continue;
    name.erase(at, kSurfacePrefix.size());
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

// Rebuilds the copies for the current scene. The old copies are destroyed before the list is
// cleared, since the list is how they are found; then the groups whose surface occurs in the scene
// are instantiated under this transform.
void FootstepAudio::InitializeAudioForScene() {
  const std::vector<std::string> surfaces = GetCollisionNamesInScene();
  for (size_t i = _soundGroupInstances.size(); i-- > 0;)
    if (FootstepSoundGroup* copy = _soundGroupInstances[i].get()) Engine::Object::Destroy(copy->gameObject());
  _soundGroupInstances.clear();
  for (const Engine::Ref<FootstepSoundGroup>& group : soundGroups) {
    if (!group || std::find(surfaces.begin(), surfaces.end(), LowerSurface(group->CollisionName)) == surfaces.end()) continue;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*group->gameObject(), transform());
    if (auto* made = copy ? copy->GetComponent<FootstepSoundGroup>() : nullptr) {
      // Marking depends on the clips and the mixer group alone, so doing it here as well as in
      // Awake gives the same result and makes the copy ready at once.
      made->MarkUsableSounds();
      _soundGroupInstances.push_back(made);
    }
  }
}

// Looked up on the emitter's object at first need and then kept; a lookup that found nothing is
// tried again at the next call.
CoreAudioRandom* FootstepAudio::MyRandomSound() {
  if (!_randomSound && myCoreAudioSource) _randomSound = myCoreAudioSource->gameObject()->GetComponent<CoreAudioRandom>();
  return _randomSound.get();
}

void FootstepAudio::MUpdate() {
  if (_delayTimeCur > 0) _delayTimeCur -= Engine::Time::deltaTime();
}

void FootstepAudio::PlayFootstepSound(const std::string& footType, const std::string& surfaceType,
                                      const Engine::Vector3& position) {
  PlayFootstepSound(ParseFootType(footType), surfaceType, position);
}

// The surface is expected in lower case: only the group's name is lowered for the comparison, so a
// surface passed with capitals matches no group.
void FootstepAudio::PlayFootstepSound(FootstepSoundType footType, const std::string& surfaceType,
                                      const Engine::Vector3& position) {
  // This gate covers custom and surface sounds alike. With a delay of 0.1 s and frames of 0.04 s
  // the rest runs 0.06, 0.02, -0.02, so a step is accepted again after the third update.
  if (_delayTimeCur > 0) return;
  _delayTimeCur = MinTimeBetweenSteps;
  PlayCustomSound(position);
  if (surfaceType != _lastSurfaceType) {
    FootstepSoundGroup* group = nullptr;
    for (const Engine::Ref<FootstepSoundGroup>& copy : _soundGroupInstances)
      if (copy && LowerSurface(copy->CollisionName) == surfaceType) {
        group = copy.get();
        break;
      }
    if (group) {
      const std::string typeName = FootstepTypeName(footType);
      if (const FootstepSound* sound = group->GetFootstepSound(footType)) {
        Engine::AudioMixerGroup* mixerGroup = sound->myMixerGroup.get();
        // MarkUsableSounds asks for a mixer group, so this fallback serves sounds it did not
        // judge, such as one without clips whose flag was already set, or a mixer group gone
        // since.
        if (!mixerGroup) {
          CoreAudioManager::LogWithManager("Footstep group " + group->gameObject()->name() +
                                           " does not have a mixerGroup assigned for " + typeName);
          mixerGroup = defaultMixerGroup.get();
          if (!mixerGroup)
            CoreAudioManager::LogWithManager("FootstepAudio " + gameObject()->name() +
                                             " does not have a default mixerGroup assigned.");
        }
        CoreAudioSource* emitter = myCoreAudioSource.get();
        // With no mixer group at all the emitter keeps its former routing, while the clips below
        // are still replaced.
        if (emitter && mixerGroup) {
          emitter->outputAudioMixerGroupName = mixerGroup->name();
          emitter->audioMixerName = mixerGroup->audioMixer ? mixerGroup->audioMixer->name() : std::string();
        }
        if (!sound->myClips.empty())
          if (CoreAudioRandom* random = MyRandomSound()) {
            random->Reset(sound->myClips);
            Dbg::Log("#Audio# Footsteps on " + surfaceType + " (" + typeName + "): " +
                     std::to_string(sound->myClips.size()) + " clips from " + sound->myClips.front()->bundledAssetsAudioClipPath);
          }
      } else {
        CoreAudioManager::LogWithManager("Footstep group " + group->gameObject()->name() +
                                         " contains a null entry for foot type " + typeName);
      }
    }
    // Stored even when no group or sound was found, so the emitter setup is not tried again on
    // each further step on that surface.
    _lastSurfaceType = surfaceType;
  }
  // Steps on a surface of this level's groups are logged with their spacing.
  const float now = Engine::Time::time();
  for (const Engine::Ref<FootstepSoundGroup>& copy : _soundGroupInstances)
    if (copy && LowerSurface(copy->CollisionName) == surfaceType) {
      std::string line = "#Audio# Footstep on " + surfaceType;
      // The spacing counts from the last accepted step on any surface, because _lastStepTime is
      // set for each of them; it is negative before the first one.
      if (_lastStepTime >= 0) line += ", " + Invariant::ToString(now - _lastStepTime, "F3") + " s after the last";
      Dbg::Log(line);
      break;
    }
  _lastStepTime = now;
  Play(position);
}

void FootstepAudio::Play(const Engine::Vector3& position) {
  CoreAudioSource* emitter = myCoreAudioSource.get();
  if (!emitter) return;
  emitter->transform()->SetPosition(position);
  emitter->Play(0, "", "", "", 1, {});
}

// The first equipped accessory at the feet decides, even when it names no custom sounds. A held
// player for the same def plays at once; otherwise a load is started, and the sound for this step
// follows when the load is done.
void FootstepAudio::PlayCustomSound(const Engine::Vector3& position) {
  std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (!me || !me->CurrentAvInfo) return;
  std::shared_ptr<AvatarAccessoryDef> shoes;
  for (const auto& def : me->CurrentAvInfo->GetEquippedAccessoryDefs())
    if (auto accessory = std::dynamic_pointer_cast<AvatarAccessoryDef>(def);
        accessory && accessory->attachPoint == ActorMeshAccessoryAttachPoint::feet) {
      shoes = accessory;
      break;
    }
  if (!shoes || !shoes->customSounds || shoes->customSounds->empty()) return;
  // The held player belongs to previousCustomDef. For other shoes its object is destroyed and the
  // reference cleared, which leads on to the loading below.
  if (customAudioPlayer && previousCustomDef != shoes->defID) {
    Engine::Object::Destroy(customAudioPlayer->gameObject());
    customAudioPlayer = nullptr;
  }
  if (RandomAudioPlayer* player = customAudioPlayer.get()) {
    RandomAudioPlayer::PlaySoundAtPosition(player->SampleSound(), position, 0);
    return;
  }
  // One load at a time: without this flag every step taken during a load would start another and
  // leave extra players under this transform. Steps in that time get no custom sound.
  if (isDownloadingAudio) return;
  isDownloadingAudio = true;
  // Started on GCR and not on this component, so LoadCustomSounds takes its strings by value and a
  // Ref to this object that it tests after the load.
  GCR::instance()->StartCoroutine(LoadCustomSounds(this, shoes->defID, *shoes->customSounds, position));
}

Engine::Routine FootstepAudio::LoadCustomSounds(Engine::Ref<FootstepAudio> self, std::string defId,
                                                std::string customSounds, Engine::Vector3 position) {
  Engine::Ref<RandomAudioPlayer> found;
  bool arrived = false;
  // The callback writes to this coroutine's locals by reference, so a loader must call it before
  // its own routine ends and not keep it for later.
  co_yield Loader()(kCustomSoundsPath + customSounds, [&found, &arrived](RandomAudioPlayer* player) {
    found = player;
    arrived = true;
  });
  FootstepAudio* me = self.get();
  if (!me) co_return;
  // Cleared before the result is judged, so that after a failed load the next step can try again.
  me->isDownloadingAudio = false;
  if (!arrived || !found) {
    Dbg::LogError("Unable to find custom sounds for feet item! Path: " + customSounds);
    co_return;
  }
  // Recorded together with the copy, as PlayCustomSound compares this id to tell whether the held
  // player fits the shoes worn. The sound below is played where the step that began the load was
  // taken.
  me->previousCustomDef = defId;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*found->gameObject(), me->transform());
  me->customAudioPlayer = copy ? copy->GetComponent<RandomAudioPlayer>() : nullptr;
  if (RandomAudioPlayer* player = me->customAudioPlayer.get())
    RandomAudioPlayer::PlaySoundAtPosition(player->SampleSound(), position, 0);
}
