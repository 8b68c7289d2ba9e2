#pragma once
// The den replies' hand-over: a core manager that holds every den reply until the manager that
// handles it exists and no level load is pending or running, then hands it over, each in its
// own routine on this object.
//   "Network.ds", "Network.dsERR", "Network.dms", "Network.dpa": three frames, then until the den
//     item manager exists and no load is pending or running;
//   "Network.dos": that long, then until the hot-spot manager exists and no load runs;
//   "Network.dse": three frames, then until the den manager and the player camera exist and no
//     load runs.
// The item record reply of the current den owner's den room becomes DenManager's denInfo and
// CachedDenInfo once no den switch is pending; from then on a metadata reply tagged with that
// record (owner, "DenRoom", inventory id joined by '.') reaches OnMetaData, one listener per
// record. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"

class DenAssignedPetsMessage;
class DenAudioSwitchMessage;
class DenHotspotStateMessage;
class DenStateErrorMessage;
class DenStateMessage;
class DenStatusEffectMessage;
class ItemInfoMessage;
class ItemMetaDataValueMessage;

class DenEventManager : public SingletonManagerBase<DenEventManager> {
  KVRT_TYPE(DenEventManager, SingletonManagerBase<DenEventManager>, "DenEventManager")

 public:
  DenEventManager() = default;
  DenEventManager(const DenEventManager& other) : SingletonManagerBase(other) {}
  ~DenEventManager() override;

  void MStart() override;
  void MOnDestroy() override;

  void OnDenState(DenStateMessage& message);
  void OnDenStateError(DenStateErrorMessage& message);
  void OnDenAudioSwitched(DenAudioSwitchMessage& message);
  void OnDenAssignedPets(DenAssignedPetsMessage& message);
  void OnHotSpotState(DenHotspotStateMessage& message);
  void OnDenStatusEffect(DenStatusEffectMessage& message);
  void OnItemInfo(ItemInfoMessage& message);
  void OnMetaData(ItemMetaDataValueMessage& message);

  // Tags of the metadata listeners added, one per den record.
  const std::vector<std::string>& metaDataTags() const { return metaDataTags_; }

 private:
  void Listen(bool on);
  bool listening_ = false;
  std::vector<std::string> metaDataTags_;
};
