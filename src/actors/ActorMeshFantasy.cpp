// ActorMesh: fantasy attributes. Every build switches the model's trait nodes to the record's
// chosen traits, scales the animal by its size trait, shows the kitsune's counted tails and keeps
// the switched nodes in FantasyNodes for the trait highlighter.
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "data/catalogue/WishDefs.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/ItemDefs.h"
#include "util/CoreTransformExtensions.h"

using Engine::Transform;
using AP = ActorMeshAccessoryAttachPoint;

namespace {

// An id that resolves to another kind of def gives null through the cast, so callers have to test
// the result.
std::shared_ptr<WishTraitDef> TraitDef(std::string_view defId) {
  return std::dynamic_pointer_cast<WishTraitDef>(ItemDefs::GetDef(InventoryType::Unknown, defId));
}

std::shared_ptr<WishAttributeDef> AttributeDef(std::string_view defId) {
  return std::dynamic_pointer_cast<WishAttributeDef>(ItemDefs::GetDef(InventoryType::Unknown, defId));
}

// Every node under (and including) the root whose name contains the text, ignoring case.
std::vector<Transform*> NodesContaining(Transform* root, const std::string& text) {
  // A null root gives an empty list, which lets callers pass a parent transform without testing it
  // first.
  if (!root) return {};
  const std::array<std::string, 1> names{text};
  return CoreTransformExtensions::FindChildrenByName(root, names);
}

enum class Species { None, Unicorn, Dragon, Griffin, Jackalope, Phoenix, Kitsune };

// The first species test of the record that holds, in the fixed order.
Species SpeciesOf(const ActorInfo& record) {
  // The order decides when a record answers to more than one test, because the first one that
  // holds wins.
  if (record.IsUnicorn()) return Species::Unicorn;
  if (record.IsDragon()) return Species::Dragon;
  if (record.isGriffin()) return Species::Griffin;
  if (record.IsJackalope()) return Species::Jackalope;
  if (record.IsPhoenix()) return Species::Phoenix;
  if (record.IsKitsune()) return Species::Kitsune;
  return Species::None;
}

bool OneOf(const std::string& id, std::initializer_list<std::string_view> ids) {
  for (std::string_view candidate : ids)
    if (id == candidate) return true;
  return false;
}

// The attribute ids whose traits switch nodes, by species.
bool SwitchesNodes(Species species, const std::string& attributeId) {
  // The horn length ("85376") and the tail count ("100046") are left out on purpose. SetAttributes
  // asks this function first, so listing them here would keep them from reaching their own
  // branches.
  switch (species) {
    case Species::Unicorn: return OneOf(attributeId, {"85375", "85377", "85378"});
    case Species::Dragon: return OneOf(attributeId, {"88239", "88240", "88241", "88243", "88400"});
    case Species::Griffin: return OneOf(attributeId, {"91846", "91847", "91848"});
    case Species::Jackalope: return OneOf(attributeId, {"94431", "94432", "94433", "94434", "94468"});
    case Species::Phoenix: return OneOf(attributeId, {"97520", "97521", "97522", "97523", "97524"});
    case Species::Kitsune: return OneOf(attributeId, {"100040", "100041", "100042", "100043"});
    case Species::None: return false;
  }
  return false;
}

// The chosen trait def of an attribute of the record; none when unchosen or missing.
std::shared_ptr<WishTraitDef> ChosenTrait(const ActorInfo& record, const char* attributeId) {
  const auto it = record.Attributes.find(attributeId);
  return it == record.Attributes.end() ? nullptr : TraitDef(it->second);
}

}  // namespace

// Walks the record's attribute-to-trait pairs and hands each to the updater that fits its species
// and id. Pairs whose trait or attribute def can't be resolved are passed over.
void ActorMesh::SetAttributes() {
  // The updaters only append to this list, so without the clear a second build would keep nodes
  // from the first.
  _fantasyNodes.clear();
  const std::shared_ptr<ActorInfo> record = ShownRecord();
  // The reset comes before the early return, so a record without attributes doesn't keep the size
  // of the one shown before.
  SetFantasySizeScale(1);
  if (!record || record->Attributes.empty()) return;
  const Species species = SpeciesOf(*record);
  const std::shared_ptr<::AvatarDef> def = record->Def() ? record->Def() : _avatarDef;
  // The loop runs over a copy, so its iterators stay valid whatever the calls in the body do to
  // the record.
  const ActorInfo::AttributeMap attributes = record->Attributes;
  for (const auto& [attributeId, traitId] : attributes) {
    const std::shared_ptr<WishTraitDef> trait = TraitDef(traitId);
    if (!trait) continue;
    // The size needs only the trait def, so it is applied before the attribute def is looked up
    // and works even when that lookup fails.
    if (attributeId == "85374" && def) SetFantasySizeScale(def->GetSizeTraitValue(trait->defID));
    const std::shared_ptr<WishAttributeDef> attribute = AttributeDef(attributeId);
    if (!attribute) continue;
    if (SwitchesNodes(species, attributeId)) {
      UpdateMeshNodeForAttribute(*attribute, *trait, species == Species::Unicorn && attributeId == "85375");
    } else if (species == Species::Unicorn && attributeId == "85376") {
      // A length means nothing without a horn type. The type is read from the record, not from an
      // earlier pass of the loop, so the order of the pairs doesn't matter.
      if (const auto hornType = ChosenTrait(*record, "85375"))
        UpdateUnicornHornLengthNodeForAttribute(*hornType, *attribute, *trait);
    } else if (species == Species::Kitsune && attributeId == "100046") {
      if (const auto tailType = ChosenTrait(*record, "100043"))
        UpdateKitsuneTailCountForAttribute(*tailType, *attribute, *trait);
    }
  }
}

// Goes through every trait the attribute offers, not just the chosen one, so the nodes of the
// other traits are switched off in the same pass. Nodes are recorded whether they end up on or
// off.
void ActorMesh::UpdateMeshNodeForAttribute(const WishAttributeDef& attribute, const WishTraitDef& chosen,
                                           bool withEffectNodes) {
  Transform* model = _meshObject ? _meshObject->transform() : nullptr;
  if (!model) return;
  for (const std::string& traitId : attribute.wishTraits) {
    const std::shared_ptr<WishTraitDef> trait = TraitDef(traitId);
    if (!trait || trait->meshNodeName.empty()) continue;
    const std::string& nodeName = trait->meshNodeName;
    const bool on = trait->defID == chosen.defID;
    for (Transform* node : NodesContaining(model, nodeName)) {
      // The search matches parts of names and ignores case, so looking for "Horn" also returns
      // "HornLong". The exact comparison keeps such nodes untouched.
      if (node->gameObject()->name() != nodeName) continue;
      node->gameObject()->SetActive(on);
      _fantasyNodes.emplace_back(node);
    }
    if (!withEffectNodes) continue;
    const std::string effectName = "FX_" + nodeName;
    // Effect nodes are searched from the model's parent, so ones placed beside the model are found
    // too. They are switched but not added to the recorded nodes.
    for (Transform* node : NodesContaining(model->parent(), effectName))
      if (node->gameObject()->name() == effectName) node->gameObject()->SetActive(on);
  }
}

void ActorMesh::UpdateUnicornHornLengthNodeForAttribute(const WishTraitDef& hornType, const WishAttributeDef& lengths,
                                                        const WishTraitDef& chosen) {
  Transform* model = _meshObject ? _meshObject->transform() : nullptr;
  if (!model) return;
  // Node names join type and length: with type "A" and lengths "B" and "C", choosing "C" turns
  // "AC" nodes on and "AB" nodes off. Nodes of other horn types aren't touched here.
  const std::string wanted = hornType.meshNodeName + chosen.meshNodeName;
  for (const std::string& traitId : lengths.wishTraits) {
    const std::shared_ptr<WishTraitDef> trait = TraitDef(traitId);
    if (!trait || trait->meshNodeName.empty()) continue;
    const std::string candidate = hornType.meshNodeName + trait->meshNodeName;
    // There is no exact-name test here, so nodes with longer names that contain the candidate are
    // switched as well.
    for (Transform* node : NodesContaining(model, candidate)) {
      _fantasyNodes.emplace_back(node);
      node->gameObject()->SetActive(candidate == wanted);
    }
  }
}

void ActorMesh::UpdateKitsuneTailCountForAttribute(const WishTraitDef& tailType, const WishAttributeDef&,
                                                   const WishTraitDef& chosen) {
  Transform* model = _meshObject ? _meshObject->transform() : nullptr;
  if (!model) return;
  const int count = ActorMesh::GetKitsuneTailCount(chosen.defID);
  for (Transform* tail : NodesContaining(model, tailType.meshNodeName)) {
    for (int i = 0; i < tail->childCount(); ++i) {
      Transform* child = tail->GetChild(i);
      const std::string& name = child->gameObject()->name();
      // Only the last character is read as the tail's number, and children without a digit there
      // are left alone. With a count of 3, children ending in 1 to 3 show and those ending in 4 to
      // 9 are hidden.
      if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) continue;
      if (name.back() - '0' > count) {
        child->gameObject()->SetActive(false);
      } else {
        child->gameObject()->SetActive(true);
        // Only the tails left showing are recorded, unlike the horn and trait updaters, which
        // record hidden nodes too.
        _fantasyNodes.emplace_back(child);
      }
    }
  }
}

void ActorMesh::ApplyAnimationDelayToKitsuneTailAnimations() {
  const AttachedAccessory tail = GetAttachedAccessoryOnAttachPoint(AP::tail);
  if (!tail) return;
  for (size_t k = 0; k < tail->accObjExtras.size(); ++k) {
    Engine::GameObject* piece = tail->accObjExtras[k].get();
    Engine::Animation* animation = piece ? piece->GetComponentInChildren<Engine::Animation>(true) : nullptr;
    if (!animation) continue;
    const int n = static_cast<int>(k);
    // Integer division gives neighbouring pieces the same delay, rising and then falling: pieces 0
    // and 1 get 0.1, 2 and 3 get 0.2, 4 gets 0.3, 5 and 6 get 0.2, 7 and 8 get 0.1. The negative
    // time below places each state that far before its start.
    const double delay = n <= 3 ? 0.1 * ((n + 2) / 2) : 0.3 - 0.1 * ((n - 3) / 2);
    for (Engine::AnimationState* state : animation->states()) state->time = -delay;
  }
}
