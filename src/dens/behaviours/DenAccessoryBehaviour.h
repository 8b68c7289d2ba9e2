#pragma once
// Den item behaviour plug-ins: a data record of the item kind's content (one record serves every
// item of its kind) and the behaviour component it adds to an item object each time it is set up.
// `Setup` adds a new component of the record's behaviour class (a record listed twice adds two),
// keeps the item record and the two host flags as the most recent set-up, and hands the record
// to the new behaviour, which copies the record, the item record and the flags into its own
// fields and from then on uses only its copies.
//
// Hosts walk a data object's records in order (`SetupOn`): a placed item and a world object set
// up every record (not a preview, not in a shop), an item tile or a shop preview only those whose
// `UseInUI` is true, the item-received popup every record as a preview. A kind without a data
// object or without records gets no behaviour.
//
// The plug-ins themselves are listed in DenAccessoryBehaviourPlugins.h.
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "world/DenAccessoryDataObject.h"
#include "engine/GameObject.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DenAccessoryInfo;

class DenAccessoryBehaviour : public ManagedBehaviour {
  KVRT_TYPE(DenAccessoryBehaviour, ManagedBehaviour, "DenAccessoryBehaviour")

 public:
  DenAccessoryBehaviour() = default;
  DenAccessoryBehaviour(const DenAccessoryBehaviour& other) = default;

  // Copies the record and the set-up's item record and flags.
  virtual void Setup(DenAccessoryBehaviourData& record, std::shared_ptr<DenAccessoryInfo> item, bool inUI, bool inShop);

  Engine::Ref<DenAccessoryBehaviourData> data;
  std::shared_ptr<DenAccessoryInfo> info;
  bool isUI = false;
  bool isInShop = false;
};

// The record of one plug-in, with its behaviour class T.
template <class T>
class DenAccessoryBehaviourDataFor : public DenAccessoryBehaviourData {
 public:
  DenAccessoryBehaviourDataFor() = default;
  DenAccessoryBehaviourDataFor(const DenAccessoryBehaviourDataFor&) = default;

  void Setup(Engine::GameObject* item, const std::shared_ptr<DenAccessoryInfo>& record, bool inUI,
             bool inShop) override {
    if (!item) return;
    _behaviour = item->AddComponent<T>();
    _info = record;
    _isUI = inUI;
    _isInShop = inShop;
    SetupBehaviour();
  }
  virtual void SetupBehaviour() {
    if (T* behaviour = _behaviour.get()) behaviour->Setup(*this, _info, _isUI, _isInShop);
  }

  const std::shared_ptr<DenAccessoryInfo>& Info() const { return _info; }
  bool IsUI() const { return _isUI; }
  bool IsInShop() const { return _isInShop; }
  T* behaviour() const { return _behaviour.get(); }

 protected:
  Engine::Ref<T> _behaviour;
  std::shared_ptr<DenAccessoryInfo> _info;
  bool _isUI = false;
  bool _isInShop = false;
};

struct DenAccessoryBehaviours {
  // Sets up the data object's records on `item` in order; with `previewsOnly` only those whose
  // UseInUI is true. Nothing without a data object.
  static void SetupOn(const DenAccessoryDataObject* data, Engine::GameObject* item,
                      const std::shared_ptr<DenAccessoryInfo>& record, bool isUI, bool isInShop, bool previewsOnly);
};
