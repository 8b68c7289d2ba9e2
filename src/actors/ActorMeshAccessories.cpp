// ActorMesh: the attach road of a clothing record (data object, options, replacement, pieces,
// quality, colours, special items, jiggle, sets, effect attachment), removal and clearing, the
// accessory sets, effect attachments, look-ups, the three-accessory rule, the player's fit and
// the foot-accessory lift.
#include <algorithm>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Mover_World.h"
#include "actors/DataQuality.h"
#include "actors/fx/FXApplyParentAccessoryColor.h"
#include "content/BundleManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/SpringBone.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/AchievementXtHandler.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using AP = ActorMeshAccessoryAttachPoint;
using Alt = ActorMeshAlternateBackAttachPoint;

namespace {

// New pieces are placed far below the origin because they are still active here. Foot pieces stay
// active while the remaining feet load, and would otherwise show at the origin until
// SetActive(false) runs.
const Vector3 kAccSpawnPosition{0, -10000, 0};

// A bundle id can be missing in two ways, an empty string or the literal "Disable". Both mean that
// no piece is loaded for that slot.
bool AccValid(const std::string& id) { return !id.empty() && id != "Disable"; }

// The player's own clothes and those of other avatars load through separate queues, so each
// accessory load in this file asks here instead of naming a queue.
BundleQueue AccQueue(ActorMesh& mesh) {
  return mesh.IsLocal() ? BundleQueue::AvatarLocalAcc : BundleQueue::AvatarNetworkAcc;
}

// The piece's own renderer, else that of its first skinned-mesh descendant.
Engine::Renderer* AccPieceRenderer(GameObject* piece) {
  if (auto* own = piece->GetComponent<Engine::Renderer>()) return own;
  Transform* skinned = CoreTransformExtensions::FindSkinnedMeshObject(piece->transform(), false);
  return skinned ? skinned->gameObject()->GetComponent<Engine::Renderer>() : nullptr;
}

// Own material copies; a legacy animation stops playing automatically under a disabled animator.
void AccPreparePiece(GameObject* piece, const Engine::Animator* animator) {
  CoreTransformExtensions::SplitAllMaterials(piece->transform());
  if (animator && !animator->enabled())
    if (auto* animation = piece->GetComponent<Engine::Animation>()) animation->playAutomatically = false;
}

GameObject* AccSpawn(GameObject* model) {
  GameObject* piece = GameObject::Instantiate(*model);
  piece->transform()->SetPosition(kAccSpawnPosition);
  return piece;
}

// Ordered from the first to be given up to the last. The index is the rank used by
// IsValidLQAttachPoint, so feet is 0 and head is 5, and moving an entry changes which accessory
// gets dropped.
constexpr AP kLowQualityPriority[] = {AP::feet, AP::neck, AP::face, AP::tail, AP::back, AP::head};

// A point missing from the table ranks -1, below feet. When worn it is dropped first, and as a
// newcomer it can never outrank what is already there.
int LowQualityRank(AP point) {
  const auto* it = std::find(std::begin(kLowQualityPriority), std::end(kLowQualityPriority), point);
  return it == std::end(kLowQualityPriority) ? -1 : static_cast<int>(it - std::begin(kLowQualityPriority));
}

}  // namespace

// --- attaching ---

Engine::Routine ActorMesh::AttachAccessoryWithInfo(std::shared_ptr<ClothingInfo> info,
                                                   std::function<void(ActorMeshAttachedAccessory*)> outResult,
                                                   bool updateMeshNow) {
  // The work is done in a routine that takes a Ref instead of `this`, because the mesh can be
  // destroyed while the routine is suspended. The Ref lets it detect that with Gone after each
  // wait.
  return AttachRoutine(Ref<ActorMesh>(this), std::move(info), std::move(outResult), updateMeshNow);
}

// Works in stages: load the fit data, pick the options for this avatar, remove what is in the way,
// list the record, load and spawn the pieces, bind them, then apply colours, special items and
// effects. Each wait is followed by a Gone check before self is used again. outResult runs only
// when the end is reached, so a caller must not count on it after a refusal or a failed data load.
Engine::Routine ActorMesh::AttachRoutine(Ref<ActorMesh> self, std::shared_ptr<ClothingInfo> info,
                                         std::function<void(ActorMeshAttachedAccessory*)> outResult,
                                         bool updateMeshNow) {
  if (Gone(self)) co_return;
  // A null info and an info whose def is of another type both end up as a null def and are refused
  // together.
  auto def = info ? std::dynamic_pointer_cast<AvatarAccessoryDef>(info->def) : nullptr;
  if (!def) {
    Dbg::LogError("No accessory def in accessory info on attach", self.get());
    co_return;
  }
  ActorBase* actor = self->actorBase();
  // Prize pals wear no accessories. This is an expected case, so it leaves without logging.
  if (actor)
    if (auto pet = actor->petInfo())
      if (PetChartData::IsPrizePal(pet->Def().get())) co_return;
  // A held copy of the avatar def, so the options look-up and the later tail checks use the same
  // animal even if the mesh is given another def during the loads.
  const std::shared_ptr<AvatarDef> animal = self->_avatarDef;
  const std::string bundlePath = def->fullBundleID;
  std::string copyFitPath = bundlePath;
  // Only the first entry of copyFitFrom counts, and it redirects only the data object: the fit
  // comes from the other item's bundle while the models still load from bundlePath. An unknown id
  // leaves the path empty, which skips the load and ends in the error below.
  if (!def->copyFitFrom.empty()) {
    auto from = AvatarAccessoryChartData::GetDefWithDefID(def->copyFitFrom.front(), false);
    copyFitPath = from ? from->fullBundleID : std::string();
  }
  const bool feet = def->attachPoint == AP::feet;
  BundleManager* bundles = BundleManager::instance();

  // Data object.
  auto data = std::make_shared<Ref<AvatarAccessoryDataObject>>();
  auto footData = std::make_shared<Ref<AvatarAccessoryFootDataObject>>();
  if (bundles && !copyFitPath.empty()) {
    // Only one of the two holders is filled, depending on whether the attach point is feet. Later
    // code relies on this: the feet branch reads footOptions and the other branch reads options.
    Engine::Routine load =
        feet ? bundles->LoadBundledAsset<AvatarAccessoryFootDataObject>(
                   copyFitPath + "data/", [footData](AvatarAccessoryFootDataObject* d) { *footData = d; },
                   BundleLoadType::LoadAsset, AccQueue(*self), AssetQualityLevel::None)
             : bundles->LoadBundledAsset<AvatarAccessoryDataObject>(
                   copyFitPath + "data/", [data](AvatarAccessoryDataObject* d) { *data = d; },
                   BundleLoadType::LoadAsset, AccQueue(*self), AssetQualityLevel::None);
    co_yield std::move(load);
  }
  if (Gone(self)) co_return;
  // This check comes before anything is taken off, so a failed data load leaves the avatar wearing
  // its old accessory.
  if (!data->get() && !footData->get()) {
    Dbg::LogError("Unable to load accessory Data Object for def: " + def->defName + " " + copyFitPath + "Data/",
                  self.get());
    co_return;
  }

  // Options.
  std::optional<AvatarAccessoryOptions> options;
  std::optional<AvatarAccessoryFootOptions> footOptions;
  if (feet) {
    if (const auto* found = footData->get()->GetAccessoryOptionsForAvatarDef(animal.get(), true, def->attachPoint))
      footOptions = *found;
  } else if (const auto* found = data->get()->GetAccessoryOptionsForAvatarDef(animal.get(), false, def->attachPoint)) {
    options = *found;
  }

  // Replacement of what the new def occupies.
  std::vector<AttachedAccessory> replaced;
  // Records are gathered first and removed afterwards, because RemoveAttachedAccessory erases from
  // _attachedAccessories and would invalidate the loop over it.
  auto collect = [&replaced](AttachedAccessory record) {
    if (record) replaced.push_back(std::move(record));
  };
  collect(self->GetAttachedAccessoryOnAttachPoint(def->attachPoint));
  if (def->attachPoint2 != AP::none) collect(self->GetAttachedAccessoryOnAttachPoint(def->attachPoint2));
  if (def->attachPoint3 != AP::none) collect(self->GetAttachedAccessoryOnAttachPoint(def->attachPoint3));
  // The look-ups above match only a worn record's main point. This loop catches items that reach
  // the new def's main point through their second or third point, such as a worn head item whose
  // attachPoint2 is face when a face item arrives.
  for (const AttachedAccessory& worn : self->_attachedAccessories)
    if (worn && worn->def && (worn->def->attachPoint2 == def->attachPoint || worn->def->attachPoint3 == def->attachPoint))
      collect(worn);
  for (const AttachedAccessory& record : replaced) self->RemoveAttachedAccessory(record);

  // Reached when the data object has no entry for this avatar def. The defaults ensure that the
  // branches below have options to dereference.
  if (!options && !footOptions) {
    options = AvatarAccessoryOptions::GetDefault(data->get());
    footOptions = AvatarAccessoryFootOptions::GetDefault(footData->get());
  }

  // The record, in the list from now on.
  auto record = std::make_shared<ActorMeshAttachedAccessory>();
  record->def = def;
  record->info = info;
  record->data = data->get();
  record->footData = footData->get();
  record->options = options;
  record->footOptions = footOptions;
  record->attachPoint = def->attachPoint;
  self->_attachedAccessories.push_back(record);
  if (def->attachPoint == AP::neck || feet || def->attachPoint == AP::face) record->useLOD = true;

  // Read once, so that all pieces of this record load at the same quality even if the mesh's
  // quality changes between two loads.
  const AssetQualityLevel meshQuality = self->MeshQuality();
  self->_qualityLevel = meshQuality;
  // This lambda is not a coroutine itself. It only builds the routine, so its reference captures
  // are used at the call, while the callback keeps `out` alive by value.
  auto loadQuality = [&](const std::string& path, std::shared_ptr<Ref<DataQuality>> out) -> Engine::Routine {
    return BundleManager::instance()->LoadBundledAsset<DataQuality>(
        path, [out](DataQuality* q) { *out = q; }, BundleLoadType::LoadAsset, AccQueue(*self), meshQuality);
  };
  // A quality object that never loaded gives null silently, which covers slots without a path.
  // Only one that loaded but holds no model for this quality is logged.
  auto modelOf = [&](const std::string& path, const std::shared_ptr<Ref<DataQuality>>& quality) -> GameObject* {
    if (!quality->get()) return nullptr;
    GameObject* model = SharedUtils::GetModelFromDataQuality(path, quality->get(), meshQuality);
    if (!model) Dbg::LogError(path + " is missing a DataQuality object!", self.get());
    return model;
  };

  if (!feet) {
    record->disableEarLayer = options->disableEarLayer;
    // Slot 0 is the main piece and slots 1 and 2 are the alternates. An empty path means the slot
    // is unused, and its quality holder then stays null.
    std::string paths[3];
    std::shared_ptr<Ref<DataQuality>> qualities[3] = {std::make_shared<Ref<DataQuality>>(),
                                                       std::make_shared<Ref<DataQuality>>(),
                                                       std::make_shared<Ref<DataQuality>>()};
    if (AccValid(options->bundleID)) {
      paths[0] = bundlePath + options->bundleID + "/DataQuality/";
      if (BundleManager::instance()) co_yield loadQuality(paths[0], qualities[0]);
      if (Gone(self)) co_return;
    }
    const Alt alternate = options->alternateAttachPoint;
    // These placements need a second piece, and NeckMulti needs a third as well. Earring, for
    // example, runs the loop below for i = 1 only, while NeckMulti runs it for 1 and 2.
    const bool twoPieces = alternate == Alt::NeckMulti || alternate == Alt::Earring || alternate == Alt::Shoulder ||
                           alternate == Alt::Side || alternate == Alt::MirroredFace || options->comboItem;
    for (int i = 1; i <= 2; ++i) {
      if (i == 1 ? !twoPieces : alternate != Alt::NeckMulti) continue;
      const std::string& id = i == 1 ? options->alternateBundleID1 : options->alternateBundleID2;
      // An empty alternate id means "same model as the main piece", as with a matching pair of
      // earrings, but only if the main one loaded. The id "Disable" passes neither test and leaves
      // the slot empty.
      if (id.empty() && qualities[0]->get()) paths[i] = paths[0];
      else if (AccValid(id)) paths[i] = bundlePath + id + "/DataQuality/";
      if (paths[i].empty()) continue;
      if (BundleManager::instance()) co_yield loadQuality(paths[i], qualities[i]);
      if (Gone(self)) co_return;
    }
    Ref<GameObject>* centred[3] = {&record->accObjCentered, &record->accObjCentered2, &record->accObjCentered3};
    // For this avatar a tail accessory is worn on several tails, so the model is spawned once for
    // each tail.
    const bool multiTail = animal && animal->defID == "99875" && record->attachPoint == AP::tail;
    for (int i = 0; i < 3; ++i) {
      GameObject* model = modelOf(paths[i], qualities[i]);
      if (!model) continue;
      *centred[i] = AccSpawn(model);
      if (!multiTail) continue;
      record->accObjExtras.clear();
      // Nine tails unless the avatar's "100046" attribute gives another count. The centred piece
      // covers the first tail, so 9 tails make 8 extras, named with the suffixes 2 to 9, and a
      // single tail makes none.
      int tails = 9;
      if (ActorBase* owner = self->actorBase(); owner && owner->info()) {
        const auto& attributes = owner->info()->Attributes;
        if (const auto it = attributes.find("100046"); it != attributes.end()) tails = ActorMesh::GetKitsuneTailCount(it->second);
      }
      for (int copy = 0; tails >= 2 && copy < tails - 1; ++copy) {
        GameObject* extra = AccSpawn(model);
        extra->SetName(extra->name() + " " + std::to_string(copy + 2));
        record->accObjExtras.emplace_back(extra);
      }
    }
    for (Ref<GameObject>* piece : centred)
      if (GameObject* found = piece->get()) AccPreparePiece(found, self->_meshAnimator.get());
    for (const Ref<GameObject>& extra : record->accObjExtras)
      if (GameObject* found = extra.get()) AccPreparePiece(found, self->_meshAnimator.get());
  } else {
    const std::string front = bundlePath + footOptions->frontBundleID + "/DataQuality/";
    const std::string back = bundlePath + footOptions->backBundleID + "/DataQuality/";
    // Back pieces are loaded only if the mesh has the matching foot node, so an avatar without
    // that node skips the load altogether. Without a node table, no back piece is wanted.
    const AttachNodeTable* nodes = self->AttachNodes();
    auto hasNode = [nodes](ActorMeshAttachNode node) {
      if (!nodes) return false;
      const auto it = nodes->find(node);
      return it != nodes->end() && it->second;
    };
    struct FootPiece {
      bool wanted;
      const std::string* path;
      Ref<GameObject>* slot;
    };
    // Left and right share a bundle path but have separate slots, so each side gets its own
    // instance. Unlike the back pair, the front pair depends on the options alone.
    const FootPiece pieces[] = {
        {footOptions->frontLeft, &front, &record->accObjFrontLeft},
        {footOptions->frontRight, &front, &record->accObjFrontRight},
        {footOptions->backLeft && hasNode(ActorMeshAttachNode::LFoot_Accessory_Attach), &back, &record->accObjBackLeft},
        {footOptions->backRight && hasNode(ActorMeshAttachNode::RFoot_Accessory_Attach), &back,
         &record->accObjBackRight}};
    // The feet load one after another, with a wait and a Gone check for each. A foot without a
    // model leaves its slot null, and the later loops skip it.
    for (const FootPiece& piece : pieces) {
      if (!piece.wanted || !BundleManager::instance()) continue;
      auto quality = std::make_shared<Ref<DataQuality>>();
      co_yield loadQuality(*piece.path, quality);
      if (Gone(self)) co_return;
      if (GameObject* model = modelOf(*piece.path, quality)) *piece.slot = AccSpawn(model);
    }
    for (const FootPiece& piece : pieces) {
      GameObject* found = piece.slot->get();
      if (!found) continue;
      AccPreparePiece(found, self->_meshAnimator.get());
      // Hidden as soon as all the feet are loaded, before any of them is copied or bound.
      found->SetActive(false);
    }
    // Two more copies of each back foot: with all four pieces present, 4 plus 4 covers eight legs.
    // They are cloned after AccPreparePiece has run on the originals, since the copies do not go
    // through it themselves.
    if (animal && animal->GetLogicBool("eightLegs")) {
      if (GameObject* left = record->accObjBackLeft.get()) {
        record->accObjBackLeft2 = GameObject::Instantiate(*left);
        record->accObjBackLeft3 = GameObject::Instantiate(*left);
      }
      if (GameObject* right = record->accObjBackRight.get()) {
        record->accObjBackRight2 = GameObject::Instantiate(*right);
        record->accObjBackRight3 = GameObject::Instantiate(*right);
      }
    }
  }

  // The pieces are not children of the mesh yet, so the mesh's destruction would not take them
  // along and the record has to destroy them.
  if (Gone(self)) {
    record->Destroy();
    co_return;
  }

  // Bind the pieces under the mesh, inactive.
  struct Binding {
    Ref<GameObject>* object;
    Ref<Transform>* transform;
    Ref<Engine::Renderer>* renderer;
    bool foot;
  };
  // Ties each object slot to the transform and renderer slots that belong to it, so one loop can
  // fill them all. A new kind of piece needs a row here, or it will never be parented to the mesh.
  const Binding bindings[] = {
      {&record->accObjCentered, &record->accTransCentered, &record->accRendererCentered, false},
      {&record->accObjCentered2, &record->accTransCentered2, &record->accRendererCentered2, false},
      {&record->accObjCentered3, &record->accTransCentered3, &record->accRendererCentered3, false},
      {&record->accObjFrontLeft, &record->accTransFrontLeft, &record->accRendererFrontLeft, true},
      {&record->accObjFrontRight, &record->accTransFrontRight, &record->accRendererFrontRight, true},
      {&record->accObjBackLeft, &record->accTransBackLeft, &record->accRendererBackLeft, true},
      {&record->accObjBackRight, &record->accTransBackRight, &record->accRendererBackRight, true}};
  // The piece is parented to the mesh root and hidden, not yet placed on its attach node. The
  // references are Ref slots in the record, so later code can reach the transform and renderer
  // without another search.
  auto bind = [&](GameObject* piece, Ref<Transform>& t, Ref<Engine::Renderer>& r) {
    t = piece->transform();
    piece->transform()->SetParent(self->transform(), true);
    piece->SetActive(false);
    r = AccPieceRenderer(piece);
  };
  for (const Binding& b : bindings) {
    if (GameObject* piece = b.object->get()) bind(piece, *b.transform, *b.renderer);
  }
  // The additional back feet have no row in the table above, so they are only parented and hidden.
  for (Ref<GameObject>* copy :
       {&record->accObjBackLeft2, &record->accObjBackLeft3, &record->accObjBackRight2, &record->accObjBackRight3})
    if (GameObject* piece = copy->get()) {
      piece->transform()->SetParent(self->transform(), true);
      piece->SetActive(false);
    }
  if (!record->accObjExtras.empty()) {
    // A transform and a renderer are pushed even when the extra is null, which keeps the three
    // extras lists the same length and index i on the same tail in each.
    for (const Ref<GameObject>& extra : record->accObjExtras) {
      Ref<Transform> t;
      Ref<Engine::Renderer> r;
      if (GameObject* piece = extra.get()) bind(piece, t, r);
      record->accTransExtras.push_back(t);
      record->accRendererExtras.push_back(r);
    }
  }

  // Runs after binding, once the record's pieces and renderers are in place, and before the effect
  // attachment below, which passes the record's colours on to its effects.
  record->SetQuality(self->_qualityLevel);
  record->SetColorFromDefIDs(info->color1DefID(), info->color2DefID(), info->color3DefID(), std::string());

  GameObject* main = record->GetSceneObject();
  SharedUtils::HandleMasterblockAccessoryItem(info.get(), main, def.get());
  if (GCR* runner = GCR::instance()) {
    Engine::Coroutine upgraded =
        runner->StartCoroutine(SharedUtils::HandlePaintseedLauncherUpgradedItem(info, Ref<GameObject>(main), def));
    // Waits for the upgrade handling to finish, so the steps below do not start on a half-changed
    // item.
    co_yield upgraded;
  }
  if (Gone(self)) {
    record->Destroy();
    co_return;
  }

  // Read before this routine's own set recalculation below. A piece that is just completing a
  // Scale set therefore still gets its normal effect, unless another recalculation has already
  // activated the set during the loads.
  bool standardAttachment = true;
  if (self->_activeAvatarAccessorySetDef &&
      self->_activeAvatarAccessorySetDef->specialPropertyType == SpecialPropertyType::Scale)
    standardAttachment = false;

  // Jiggle on the main piece.
  if ((self->IsLocal() || record->quality() == AssetQualityLevel::High) && record->data && record->data->useJiggle)
    if (GameObject* first = record->accObjCentered.get()) {
      auto* bone = first->AddComponent<Engine::SpringBone>();
      bone->updateRate = 30;
      bone->root = CoreTransformExtensions::FindChildByName(first->transform(), "RootJiggle", true);
    }

  // The new record is now complete, so it can finish a set. This call may start set effects and
  // also rewrites the avatar's scale.
  self->RecalcuateActiveAvatarAccessorySetDef();
  co_yield nullptr;
  if (Gone(self)) {
    record->Destroy();
    co_return;
  }
  // Fetched again because the pointer from the start of the routine may be stale after the waits.
  actor = self->actorBase();
  if (standardAttachment && actor && actor->usesAccessoryFX) co_yield self->AttachAttachment(record, false);
  if (Gone(self)) {
    record->Destroy();
    co_return;
  }
  // The pieces have been inactive since binding. A caller passing false, for instance to attach
  // several items in a row, has to run this update itself afterwards.
  if (updateMeshNow) self->UpdateAttachedAccessoriesForCurrentMesh();
  // Looked up again instead of reusing the earlier pointer, which was taken before several waits.
  main = record->GetSceneObject();
  SharedUtils::HandlePackMerchItem(info.get(), main, def.get());
  SharedUtils::HandleCustomAccessoryItem(info.get(), main, def.get());
  // The callback gets a raw pointer. The list's shared_ptr is what keeps the record alive later,
  // so a caller that stores the pointer must drop it when the accessory is removed.
  if (outResult) outResult(record.get());
  self->AccessoryHeightCheck(*record, true);
  if (animal && animal->defID == "99875" && def->attachPoint == AP::tail) self->ApplyAnimationDelayToKitsuneTailAnimations();
  // Removed by another run meanwhile: its pieces would stay inactive under the mesh.
  if (std::find(self->_attachedAccessories.begin(), self->_attachedAccessories.end(), record) ==
      self->_attachedAccessories.end())
    record->Destroy();
}

// --- removal, clearing and showing ---

void ActorMesh::SafeDestroy(GameObject* object) {
  if (object) Engine::Object::Destroy(object);
}

// Fit pivots are taken away first, since they sit between the piece and its parent and would be
// left behind if only the piece were destroyed. Pass a shared_ptr held outside
// _attachedAccessories: the erase shifts the list's elements, and the record is still read
// afterwards for the height reset. A null record is logged, and the set is still recalculated.
void ActorMesh::RemoveAttachedAccessory(const AttachedAccessory& record) {
  if (!record) {
    Dbg::LogError("-------------------------- Trying to remove a NULL accessory", this);
  } else {
    CleanUpUserFitForAccessory(record.get());
    for (GameObject* piece : record->AllPieces()) SafeDestroy(piece);
    // The record may already be off the list, because replacement can collect the same one twice,
    // once by its main point and once by its second or third. Hence the check before the erase.
    const auto it = std::find(_attachedAccessories.begin(), _attachedAccessories.end(), record);
    if (it != _attachedAccessories.end()) _attachedAccessories.erase(it);
    AccessoryHeightCheck(*record, false);
  }
  RecalcuateActiveAvatarAccessorySetDef();
}

void ActorMesh::ClearAccessories(ActorMeshAccessoryAttachPoint attachPoint) {
  // Walks backwards because each removal shortens the list. The size is tested again in case a
  // removal took out more than one entry, and the local copy keeps the record alive through its
  // own erase.
  for (size_t i = _attachedAccessories.size(); i-- > 0;) {
    if (i >= _attachedAccessories.size()) continue;
    AttachedAccessory record = _attachedAccessories[i];
    if (attachPoint == AP::all || (record && record->attachPoint == attachPoint)) RemoveAttachedAccessory(record);
  }
  RecalcuateActiveAvatarAccessorySetDef();
}

void ActorMesh::ShowAccessories(bool active) {
  for (size_t i = _attachedAccessories.size(); i-- > 0;)
    if (_attachedAccessories[i]) _attachedAccessories[i]->SetActive(active);
}

// Returns false when nothing worn has this inventory id, so the caller can tell a removal from a
// no-op.
bool ActorMesh::RemoveAccessoryForItem(int32_t invId) {
  AttachedAccessory record = GetAttachedAccessoryWithInvId(invId);
  if (!record) return false;
  RemoveAttachedAccessory(record);
  return true;
}

// --- sets ---

void ActorMesh::RecalcuateActiveAvatarAccessorySetDef() {
  _activeAvatarAccessorySetDef = nullptr;
  activeAccessorySetDef = nullptr;
  std::vector<std::pair<std::shared_ptr<AvatarAccessorySetDef>, size_t>> counts;
  for (const AttachedAccessory& record : _attachedAccessories) {
    if (!record) continue;
    // The old effects have to go and the list has to be emptied before new ones start, because
    // AttachAttachmentRoutine leaves at once for a record that still holds set effects.
    for (const Ref<GameObject>& effect : record->setAttachments) SafeDestroy(effect.get());
    record->setAttachments.clear();
    // "-1" marks an accessory that belongs to no set.
    if (!record->def || record->def->belongsToSet == "-1") continue;
    auto set = AvatarAccessorySetChartData::GetDefWithDefID(record->def->belongsToSet, false);
    if (!set) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == set; });
    if (it == counts.end()) counts.emplace_back(set, 1);
    else ++it->second;
  }
  // Counts are in the order the sets were first met in the worn list, and the loop stops at the
  // first complete one, so at most one set is active. A set of four ids needs a count of 4; with 3
  // it is passed over.
  for (const auto& [set, count] : counts) {
    if (count < set->accessoryIDs.size()) continue;
    _activeAvatarAccessorySetDef = set;
    activeAccessorySetDef = set;
    if (set->specialPropertyType == SpecialPropertyType::None) SetAllSetAttachmentsActive(true);
    ActorBase* actor = actorBase();
    auto me = UserInfo::Me::User();
    // Progress is reported only for the player's own actor, not when another avatar on screen
    // completes a set.
    if (actor && me && actor->userInfo == me)
      AchievementXtHandler::RequestAchievementProgress({"44089", "44091"}, set->defID, 1);
    break;
  }
  ActorBase* actor = actorBase();
  if (actor && actor->usesAccessoryFX && _activeAvatarAccessorySetDef)
    if (GCR* runner = GCR::instance())
      for (const AttachedAccessory& record : _attachedAccessories)
        if (record && record->def && record->def->belongsToSet == _activeAvatarAccessorySetDef->defID &&
            record->def->hasSetAttachment)
          runner->StartCoroutine(AttachAttachment(record, true));
  // Computed from the base factors each time instead of scaling the current value, so calls do not
  // add up and leaving a Scale set restores the normal size. With 1 and 1.5 as factors and a set
  // value of 2, the result is 3, and 1.5 again once the set is broken.
  float scale = _avatarScale * _fantasySizeScale;
  if (_activeAvatarAccessorySetDef && _activeAvatarAccessorySetDef->specialPropertyType == SpecialPropertyType::Scale)
    scale *= _activeAvatarAccessorySetDef->specialPropertyFloat;
  if (Transform* base = _baseTransform.get()) base->SetLocalScale(Vector3::one() * scale);
}

void ActorMesh::SetAllSetAttachmentsActive(bool enable) {
  // The flag remembers the last request, so a repeated call with the same value leaves the effects
  // untouched.
  if (enable == specialAvatarAccessorySetActive) return;
  specialAvatarAccessorySetActive = enable;
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record)
      for (const Ref<GameObject>& effect : record->setAttachments)
        if (GameObject* found = effect.get()) found->SetActive(enable);
}

Engine::Routine ActorMesh::AttachAttachment(AttachedAccessory record, bool isSetAttachment) {
  return AttachAttachmentRoutine(Ref<ActorMesh>(this), std::move(record), isSetAttachment);
}

// Loads one effect instance and spreads it over all pieces of the record: the first piece gets the
// instance itself and the others get clones. The same routine serves an item's own effect and its
// set effect, which differ in def flag, bundle folder and where the result is stored.
Engine::Routine ActorMesh::AttachAttachmentRoutine(Ref<ActorMesh> self, AttachedAccessory record,
                                                   bool isSetAttachment) {
  if (Gone(self) || !record || !record->def) co_return;
  if (!(isSetAttachment ? record->def->hasSetAttachment : record->def->hasAttachment)) co_return;
  if (!record->options && !record->footOptions) co_return;
  if (isSetAttachment && !record->setAttachments.empty()) co_return;
  const std::string folder = record->options ? record->options->bundleID : record->footOptions->frontBundleID;
  const AssetQualityLevel quality = self->MeshQuality();
  self->_qualityLevel = quality;
  auto loaded = std::make_shared<Ref<GameObject>>();
  if (BundleManager* bundles = BundleManager::instance()) {
    // InstantiateAsset delivers a live object instead of a shared asset. It belongs to this
    // routine until it is parented, which is why each early exit below destroys it.
    Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
        record->def->fullBundleID + folder + (isSetAttachment ? "/SetAttachment/" : "/Attachment/"),
        [loaded](GameObject* object) { *loaded = object; }, BundleLoadType::InstantiateAsset, AccQueue(*self),
        quality);
    co_yield std::move(load);
  }
  GameObject* effect = loaded->get();
  if (!effect) co_return;
  if (Gone(self)) {
    SafeDestroy(effect);
    co_return;
  }
  // Right-hand feet are marked as mirrored, so that one effect model can serve both sides.
  std::vector<std::pair<GameObject*, bool>> pieces;  // piece, mirrored
  for (const auto& [piece, mirrored] :
       {std::pair{&record->accObjCentered, false}, {&record->accObjCentered2, false}, {&record->accObjCentered3, false},
        {&record->accObjBackLeft, false}, {&record->accObjBackRight, true}, {&record->accObjFrontLeft, false},
        {&record->accObjFrontRight, true}})
    if (GameObject* found = piece->get()) pieces.emplace_back(found, mirrored);
  for (const Ref<GameObject>& extra : record->accObjExtras)
    if (GameObject* found = extra.get()) pieces.emplace_back(found, false);
  // The record may have had no pieces, or lost them while the effect was loading.
  if (pieces.empty()) {
    Dbg::LogError("Destroy " + effect->name() + ". inAttachedAcc is NULL or inAttachedAcc.accObjCentered is NULL");
    SafeDestroy(effect);
    co_return;
  }
  // An accessory's own data decides the node, otherwise the foot data does. An empty name, or one
  // not found in the piece, leaves the effect on the piece's root.
  std::string nodeName;
  if (record->data && !record->data->attachmentNode.empty()) nodeName = record->data->attachmentNode;
  else if (record->footData) nodeName = record->footData->attachmentNode;
  // Evaluated after the load, so it reflects the set as it is now. Set effects start hidden if the
  // set was broken in the meantime, or if its property is Hover.
  const bool setActive = self->_activeAvatarAccessorySetDef &&
                         self->_activeAvatarAccessorySetDef->specialPropertyType != SpecialPropertyType::Hover;
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto [piece, mirrored] = pieces[i];
    // For three pieces this makes one loaded instance and two clones. The clones are taken after
    // the first has been parented and scaled, so scale, position and rotation are all set anew for
    // each copy.
    GameObject* copy = i == 0 ? effect : GameObject::Instantiate(*effect);
    copy->SetName("FX");
    Transform* parent = piece->transform();
    if (!nodeName.empty()) {
      if (Transform* node = CoreTransformExtensions::FindChildByName(piece->transform(), nodeName)) parent = node;
      else Dbg::LogError("Unable to find attachment node " + nodeName);
    }
    // Parent first, then the local values, because those are relative to the new parent. Reversed,
    // re-parenting would overwrite them.
    copy->transform()->SetParent(parent, true);
    copy->transform()->SetLocalScale(mirrored ? Vector3{-1, 1, 1} : Vector3::one());
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalRotation(Engine::Quaternion::identity());
    // The effect takes the piece's layer, so the cameras that draw the piece draw the effect too.
    CoreTransformExtensions::SetLayer(copy->transform(), piece->layer());
    for (auto* tint : CoreTransformExtensions::GetAllComponentsInChildren<FXApplyParentAccessoryColor>(copy->transform()))
      tint->ApplyColorManual(record->colorRed, record->colorGreen, record->colorBlue);
    if (isSetAttachment) {
      copy->SetActive(setActive);
      record->setAttachments.emplace_back(copy);
    }
  }
  // Only the first instance is remembered here. The clones hang under their own pieces.
  if (!isSetAttachment) record->attachment = effect;
}

// --- look-ups ---

ActorMesh::AttachedAccessory ActorMesh::GetAttachedAccessoryOnAttachPoint(ActorMeshAccessoryAttachPoint point) const {
  // Compares the main attach point only. An item that merely reaches this point through
  // attachPoint2 or attachPoint3 is not found.
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record && record->attachPoint == point) return record;
  return nullptr;
}

// Matches by object identity, so another ClothingInfo describing the same item does not match.
ActorMesh::AttachedAccessory ActorMesh::GetAttachedAccessoryWithInfo(const ClothingInfo* info) const {
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record && record->info.get() == info) return record;
  return nullptr;
}

ActorMesh::AttachedAccessory ActorMesh::GetAttachedAccessoryWithDefID(const std::string& defId) const {
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record && record->info && record->info->def && record->info->def->defID == defId) return record;
  return nullptr;
}

ActorMesh::AttachedAccessory ActorMesh::GetAttachedAccessoryWithInvId(int32_t invId) const {
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record && record->info && record->info->invId == invId) return record;
  return nullptr;
}

// The object has to be one of the seven main pieces itself. A child object, a tail extra or an
// additional back foot gives null.
ActorMesh::AttachedAccessory ActorMesh::GetAttachedAccessoryWithSceneObject(const GameObject* object) const {
  for (const AttachedAccessory& record : _attachedAccessories) {
    if (!record || !object) continue;
    for (const Ref<GameObject>* piece : {&record->accObjBackLeft, &record->accObjBackRight, &record->accObjCentered,
                                         &record->accObjCentered2, &record->accObjCentered3, &record->accObjFrontLeft,
                                         &record->accObjFrontRight})
      if (piece->get() == object) return record;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ClothingInfo>> ActorMesh::GetAllAttachedAccessoryInfos() const {
  std::vector<std::shared_ptr<ClothingInfo>> infos;
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record) infos.push_back(record->info);
  return infos;
}

// Can return null, so callers have to check. A mesh without a node table gives null silently,
// while a node missing from an existing table is logged.
Transform* ActorMesh::GetAccessoryAttachNodeTransform(ActorMeshAttachNode node) {
  const AttachNodeTable* nodes = AttachNodes();
  if (!nodes) return nullptr;
  const auto it = nodes->find(node);
  if (it == nodes->end() || !it->second) {
    Dbg::LogError("Unable to find attach node: " + std::string(ToString(node)) + " on: " +
                      (_meshObject ? _meshObject->name() : std::string()),
                  this);
    return nullptr;
  }
  return it->second.get();
}

// Despite its name this can change what is worn: at three or more accessories it removes the
// lowest-ranked one to make room. With feet, neck and head worn, a back item (rank 4) beats feet
// (rank 0), so feet is removed and the answer is true. With neck, back and head worn, a feet item
// is refused.
bool ActorMesh::IsValidLQAttachPoint(ActorMeshAccessoryAttachPoint attachPoint) {
  std::vector<AP> worn;
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record) worn.push_back(record->attachPoint);
  // With fewer than three worn there is room, and a point already in use is allowed because
  // attaching replaces its occupant, so the count does not grow.
  if (worn.size() < 3 || std::find(worn.begin(), worn.end(), attachPoint) != worn.end()) return true;
  AP lowest = worn.front();
  for (AP point : worn)
    if (LowQualityRank(point) < LowQualityRank(lowest)) lowest = point;
  // Equal ranks are refused as well, so a newcomer has to be strictly more important than the item
  // it pushes out.
  if (LowQualityRank(lowest) >= LowQualityRank(attachPoint)) return false;
  RemoveAttachedAccessory(GetAttachedAccessoryOnAttachPoint(lowest));
  return true;
}

// --- player fit ---

void ActorMesh::ApplyUserFitForAccessory(ActorMeshAttachedAccessory& record) {
  ActorBase* actor = actorBase();
  if (!actor) return;
  const std::shared_ptr<UserInfo>& user = actor->userInfo;
  // With a user present, both the feature and a membership are required. An actor without a user
  // passes, so an override can still be shown on it.
  if (user && (!UserFitData::FeatureEnabledForUser(user->userName()) || !user->isMember())) return;
  auto avatar = actor->avatarInfo();
  const std::string animalId = avatar ? avatar->defID() : std::string();
  std::optional<FitOffset> fit;
  if (user && user->userFitData && record.def && record.def->canFitCheck)
    fit = user->userFitData->GetUserFit(animalId, record.def->defID, false);
  if (actor->overrideUserFitData && record.def)
    if (auto over = actor->overrideUserFitData->GetUserFit(animalId, record.def->defID, true)) fit = over;
  if (!fit) return;
  for (GameObject* piece : record.AllPieces()) ApplyUserFitOffsetToAccessoryObject(piece, *fit);
}

// Inserts two parents so the chain becomes parent, Pivot A, Pivot B, piece, and puts the offset on
// the pivots, leaving the piece's own placement recoverable. A sits at the parent's origin and B
// at the piece's position. For a piece at (0, 2, 0) with scale 2, scaling A moves it to (0, 4, 0),
// while scaling B enlarges it in place.
void ActorMesh::ApplyUserFitOffsetToAccessoryObject(GameObject* piece, const FitOffset& fit) {
  if (!piece) return;
  Transform* t = piece->transform();
  GameObject* a = GameObject::Create("Pivot A");
  a->transform()->SetParent(t->parent(), true);
  a->transform()->SetLocalPosition(Vector3::zero());
  a->transform()->SetLocalRotation(Engine::Quaternion::identity());
  a->transform()->SetLocalScale(Vector3::one());
  GameObject* b = GameObject::Create("Pivot B");
  b->transform()->SetParent(a->transform(), true);
  b->transform()->SetLocalPosition(t->localPosition());
  b->transform()->SetLocalRotation(Engine::Quaternion::identity());
  b->transform()->SetLocalScale(Vector3::one());
  // The piece moves in while both pivots are still neutral, so its placement is unchanged. The fit
  // is applied to the pivots only after that.
  t->SetParent(b->transform(), true);
  a->transform()->SetLocalPosition(fit.LocalPosition());
  (fit.UseOptionalScalePivot() ? b : a)->transform()->SetLocalScale(fit.LocalScale());
  (fit.UseOptionalRotPivot() ? b : a)->transform()->SetLocalRotation(fit.LocalRotation());
}

void ActorMesh::CleanUpUserFitForAccessory(ActorMeshAttachedAccessory* record) {
  if (!record) return;
  for (GameObject* piece : record->AllPieces()) CleanUpUserFitOffsetOnAccessoryObject(piece);
}

// Undoes the pivots by finding them through their names, so the names must match those given in
// ApplyUserFitOffsetToAccessoryObject. A piece that was never fitted has other parents and is left
// alone.
void ActorMesh::CleanUpUserFitOffsetOnAccessoryObject(GameObject* piece) {
  if (!piece) return;
  Transform* p = piece->transform()->parent();
  Transform* g = p ? p->parent() : nullptr;
  const bool pivotA = g && g->name() == "Pivot A";
  const bool pivotB = p && p->name() == "Pivot B";
  // The pivots are made neutral while the piece still hangs under them, so it returns to its
  // unfitted place before it is re-parented. Taking it out first would bake the fit into its own
  // transform.
  if (pivotA) {
    g->SetLocalPosition(Vector3::zero());
    g->SetLocalRotation(Engine::Quaternion::identity());
    g->SetLocalScale(Vector3::one());
  }
  if (pivotB) {
    // B's position is kept on purpose: it holds the piece's original offset from its parent, not
    // part of the fit.
    p->SetLocalRotation(Engine::Quaternion::identity());
    p->SetLocalScale(Vector3::one());
  }
  if (pivotA) {
    // The piece has to leave first, since destroying A also destroys everything beneath it,
    // including B.
    piece->transform()->SetParent(g->parent(), true);
    Engine::Object::DestroyImmediate(g->gameObject());
  }
  if (pivotB && !pivotA) Engine::Object::DestroyImmediate(p->gameObject());
}

// --- foot height ---

void ActorMesh::AccessoryHeightCheck(const ActorMeshAttachedAccessory& record, bool adding) {
  // Only foot items change the standing height. Removal passes adding = false and so sets the lift
  // back to 0; in a replacement, the new item's lift is set at the end of its attach.
  if (record.attachPoint != AP::feet) return;
  const float lift = adding && record.def ? record.def->HeightOffset() : 0.0f;
  // An avatar with a world mover gets the lift as an offset there and the mesh itself is not
  // moved. Without a mover, only the "22047" animator gets the glide below.
  if (Actor_Mover_World* mover = Mover()) {
    mover->accessoryYoffset.y = lift;
    return;
  }
  ActorBase* actor = actorBase();
  if (actor && actor->animatorBundleIDDefID == "22047")
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(AdjustCustomizerHeight(lift));
}

Engine::Routine ActorMesh::AdjustCustomizerHeight(float height) {
  return AdjustCustomizerHeightRoutine(Ref<ActorMesh>(this), height);
}

Engine::Routine ActorMesh::AdjustCustomizerHeightRoutine(Ref<ActorMesh> self, float height) {
  // Meshes on the UI layer keep the position they were given.
  if (Gone(self) || self->gameObject()->layer() == Engine::LayerMask::NameToLayer("UI")) co_return;
  const Vector3 start = self->transform()->localPosition();
  const Vector3 target{0, height, 0};
  // Seconds left of a quarter-second glide. Multiplying by 4 turns it into a weight from 1 at the
  // start to 0 at the target: going from 0 to 0.2, after 0.1 s `left` is 0.15, the weight 0.6 and
  // the height 0.08. The target's x and z are 0, so the glide also centres the mesh.
  float left = 0.25f;
  while (!Gone(self)) {
    self->transform()->SetLocalPosition(target + (start - target) * std::clamp(4 * left, 0.0f, 1.0f));
    co_yield nullptr;
    if (Gone(self)) co_return;
    left -= Engine::Time::deltaTime();
    // The last frame usually overshoots the time, so the exact target is written before leaving.
    if (left < 0) {
      self->transform()->SetLocalPosition(target);
      co_return;
    }
  }
}
