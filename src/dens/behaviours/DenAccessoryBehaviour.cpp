/*
 * Turns the data records of a den item kind into live behaviour components, and generates most
 * plug-in classes from one list. `SetupOn` walks the records, each record's `Setup` adds its
 * behaviour to the item object, and the behaviour then stores what it was handed. The plug-in list
 * is expanded twice, once to define and register classes and once to build the name table, so a
 * new entry reaches both from a single line.
 */
#include "dens/behaviours/DenAccessoryBehaviour.h"

#include <string_view>
#include <utility>
#include <vector>

#include "dens/behaviours/DenAccessoryBehaviourPlugins.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
#include "model/DenAccessoryInfo.h"

// Called from the record's `SetupBehaviour`, after the component has been added to the item
// object. An override that reads `data` has to call this base version first, as the tappable pet
// interaction does.
void DenAccessoryBehaviour::Setup(DenAccessoryBehaviourData& record, std::shared_ptr<DenAccessoryInfo> item, bool inUI,
                                  bool inShop) {
  // Keeps a reference to the record object, not a copy of its fields. One record serves all items
  // of its kind, so a field changed through `data` changes for the other items too.
  data = &record;
  // Shares ownership, so the item record stays alive while this behaviour holds it. It may be
  // null, because `SetupOn` passes it on unchecked.
  info = std::move(item);
  isUI = inUI;
  isInShop = inShop;
}

// `isUI` and `previewsOnly` are independent: the first is merely handed on to the behaviours, the
// second alone decides which records are skipped. For the phantom portal record, whose `UseInUI`
// is false, `isUI` true with `previewsOnly` false still adds the behaviour, while `previewsOnly`
// true leaves it out.
void DenAccessoryBehaviours::SetupOn(const DenAccessoryDataObject* data, Engine::GameObject* item,
                                     const std::shared_ptr<DenAccessoryInfo>& record, bool isUI, bool isInShop,
                                     bool previewsOnly) {
  if (!data || !item) return;
  // Null entries are skipped. Nothing here looks for behaviours added earlier, so calling this
  // twice on the same object adds a second set of components.
  for (const auto& entry : data->behaviourData)
    if (entry && (!previewsOnly || entry->UseInUI())) entry->Setup(item, record, isUI, isInShop);
}

// Each plug-in: its behaviour (which keeps its copies until its own files land) and its record,
// a data asset of the content, answering whether it is wanted on previews.
#define KVRT_DEN_PLUGIN(Behaviour, Record, Previews)                                                   \
  class Behaviour final : public DenAccessoryBehaviour {                                               \
    KVRT_TYPE(Behaviour, DenAccessoryBehaviour, #Behaviour)                                            \
    KVRT_MEMBERS(Behaviour)                                                                            \
                                                                                                       \
   public:                                                                                             \
    Behaviour() = default;                                                                             \
    Behaviour(const Behaviour&) = default;                                                             \
  };                                                                                                   \
  Engine::MemberTable Behaviour::MakeMemberTable() { return Engine::MemberTableBuilder<Behaviour>(#Behaviour).Build(); } \
  KVRT_REGISTER_TYPE(Behaviour);                                                                       \
  class Record final : public DenAccessoryBehaviourDataFor<Behaviour> {                                \
    KVRT_TYPE(Record, DenAccessoryBehaviourData, #Record)                                              \
    KVRT_MEMBERS(Record)                                                                               \
                                                                                                       \
   public:                                                                                             \
    Record() = default;                                                                                \
    Record(const Record&) = default;                                                                   \
    bool UseInUI() const override { return Previews; }                                                 \
  };                                                                                                   \
  Engine::MemberTable Record::MakeMemberTable() { return Engine::MemberTableBuilder<Record>(#Record).Build(); } \
  KVRT_BUNDLE_DATA_ASSET(Record);                                                                      \
  KVRT_REGISTER_TYPE(Record);

// X: a least form made here; B: a plug-in built in its own files (its name listed only).
#define KVRT_DEN_PLUGINS(X, B)                                                                         \
  X(DenAccessoryBehaviour_AlphaItemChest, DenAccessoryBehaviourData_AlphaItemChest, true)              \
  X(DenAccessoryBehaviour_LuckyDayChest, DenAccessoryBehaviourData_LuckyDayChest, true)                \
  X(DenAccessoryBehaviour_AnimalToken, DenAccessoryBehaviourData_AnimalToken, true)                    \
  X(DenAccessoryBehaviour_MembershipToken, DenAccessoryBehaviourData_MembershipToken, true)            \
  X(DenAccessoryBehaviour_AutoPetNurturer, DenAccessoryBehaviourData_AutoPetNurturer, true)            \
  X(DenAccessoryBehaviour_DiceGame, DenAccessoryBehaviourData_DiceGame, true)                          \
  X(DenAccessoryBehaviour_DNAorIncubator, DenAccessoryBehaviourData_DNAorIncubator, true)              \
  X(DenAccessoryBehaviour_EcoItem, DenAccessoryBehaviourData_EcoItem, true)                            \
  X(DenAccessoryBehaviour_GenericInteractable, DenAccessoryBehaviourData_GenericInteractable, true)    \
  X(DenAccessoryBehaviour_GiftStation, DenAccessoryBehaviourData_GiftStation, true)                    \
  X(DenAccessoryBehaviour_Growable, DenAccessoryBehaviourData_Growable, true)                          \
  X(DenAccessoryBehaviour_ItemHighlight, DenAccessoryBehaviourData_ItemHighlight, true)                \
  X(DenAccessoryBehaviour_Masterblock, DenAccessoryBehaviourData_Masterblock, true)                    \
  X(DenAccessoryBehaviour_Masterpiece, DenAccessoryBehaviourData_Masterpiece, true)                    \
  X(DenAccessoryBehaviour_Masterpiece_Wall_Floor, DenAccessoryBehaviourData_Masterpiece_Wall_Floor, true) \
  X(DenAccessoryBehaviour_MyPet, DenAccessoryBehaviourData_MyPet, true)                                \
  X(DenAccessoryBehaviour_MyShop, DenAccessoryBehaviourData_MyShop, true)                              \
  X(DenAccessoryBehaviour_PaintSeedTree, DenAccessoryBehaviourData_PaintSeedTree, true)                \
  X(DenAccessoryBehaviour_PetStation, DenAccessoryBehaviourData_PetStation, true)                      \
  X(DenAccessoryBehaviour_PhantomPortal, DenAccessoryBehaviourData_PhantomPortal, false)               \
  X(DenAccessoryBehaviour_RiftContribution, DenAccessoryBehaviourData_RiftContribution, true)          \
  X(DenAccessoryBehaviour_Spin, DenAccessoryBehaviourData_Spin, true)                                  \
  X(DenAccessoryBehaviour_StatusEffect, DenAccessoryBehaviourData_StatusEffect, false)                 \
  B(DenAccessoryBehaviour_TappablePetInteraction, DenAccessoryBehaviourData_TappablePetInteraction, true) \
  X(DenAccessoryBehaviour_TappableTimeline, DenAccessoryBehaviourData_TappableTimeline, true)          \
  X(DenAccessoryBehaviour_TappableTimeline_SuperDisco, DenAccessoryBehaviourData_TappableTimeline_SuperDisco, true) \
  X(DenAccessoryBehavior_DenExchangeShop, DenAccessoryBehaviorData_DenExchangeShop, true)              \
  X(DenAccessoryBehavior_ScrapNotes, DenAccessoryBehaviorData_ScrapNotes, true)                        \
  X(DenAccessoryBehavior_Teleporter, DenAccessoryBehaviorData_Teleporter, true)

// B entries expand to nothing here, because their own source file defines and registers both
// classes. When a plug-in gets its own files, its entry must change from X to B, or the same
// classes would be defined twice; the entry itself has to stay so that `Names` still lists it.
#define KVRT_DEN_PLUGIN_BUILT(Behaviour, Record, Previews)
// Each X entry becomes two classes with their member tables and registrations. The StatusEffect
// entry, for example, gives an empty behaviour that inherits the base `Setup`, and a record whose
// `UseInUI` returns false. Only the record is also registered as a bundle data asset. Type and
// member table names are made from the class names in the list, so renaming a class there changes
// those names as well.
KVRT_DEN_PLUGINS(KVRT_DEN_PLUGIN, KVRT_DEN_PLUGIN_BUILT)
#undef KVRT_DEN_PLUGIN_BUILT

const std::vector<std::string_view>& DenAccessoryBehaviourPlugins::Names() {
// Uses the record name alone and ignores the other two arguments. The comma after the last name is
// allowed in a braced list, so the final entry needs no special case.
#define KVRT_DEN_PLUGIN_NAME(Behaviour, Record, Previews) #Record,
  // The same macro is passed for X and B, so plug-ins built in their own files are listed too. The
  // list is built on the first call and lives until the program ends, and its views point at
  // string literals, so callers may keep the reference. The last three names are spelt
  // `DenAccessoryBehaviorData_`, which a search for the `Behaviour` prefix would miss.
  static const std::vector<std::string_view> names = {KVRT_DEN_PLUGINS(KVRT_DEN_PLUGIN_NAME, KVRT_DEN_PLUGIN_NAME)};
#undef KVRT_DEN_PLUGIN_NAME
  return names;
}
