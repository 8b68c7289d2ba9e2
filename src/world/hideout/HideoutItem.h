#pragma once
// The hideout's reward objects, least form: Spawn puts a chest or gem tree of a den item def under
// a parent once the def's data object has loaded (nothing when the parent is unset, the def id is
// empty or "-1", or the den item chart has no such def), with its def id, data object and its
// already-redeemed and not-redeemed sounds, and a copy of the data object's model under it. No
// redeem state, tap, reward request, hop or gem collection; the sounds are kept, not played.
// Threads: main thread only.
#include <string>
#include <string_view>

#include "core/ManagedBehaviour.h"
#include "engine/GameObject.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
class DenAccessoryDataObject;
namespace Engine {
class Transform;
}

class HideoutItem : public ManagedBehaviour {
  KVRT_TYPE(HideoutItem, ManagedBehaviour, "HideoutItem")
  KVRT_MEMBERS(HideoutItem)

 public:
  HideoutItem() = default;
  HideoutItem(const HideoutItem&) = default;

  template <class T>
  static void Spawn(const std::string& defId, Engine::Transform* parent, Engine::Ref<CoreAudioSource> alreadyRedeemed,
                    Engine::Ref<CoreAudioSource> notRedeemed) {
    SpawnAs(defId, parent, std::move(alreadyRedeemed), std::move(notRedeemed), T::StaticType().name,
            [](Engine::GameObject* object) -> HideoutItem* { return object->AddComponent<T>(); });
  }

  std::string defID;
  Engine::Ref<DenAccessoryDataObject> data;
  Engine::Ref<CoreAudioSource> sfxAlreadyRedeemed, sfxNotRedeemed;

 private:
  using Make = HideoutItem* (*)(Engine::GameObject*);
  static void SpawnAs(const std::string& defId, Engine::Transform* parent, Engine::Ref<CoreAudioSource> alreadyRedeemed,
                      Engine::Ref<CoreAudioSource> notRedeemed, std::string_view kind, Make make);
};

class HideoutChest final : public HideoutItem {
  KVRT_TYPE(HideoutChest, HideoutItem, "HideoutChest")
  KVRT_MEMBERS(HideoutChest)

 public:
  HideoutChest() = default;
  HideoutChest(const HideoutChest&) = default;
};

class HideoutGemTree final : public HideoutItem {
  KVRT_TYPE(HideoutGemTree, HideoutItem, "HideoutGemTree")
  KVRT_MEMBERS(HideoutGemTree)

 public:
  HideoutGemTree() = default;
  HideoutGemTree(const HideoutGemTree&) = default;
};
