// Models of catalogue defs framed for the interface: the core routine over the def kinds, its
// wrappers, the purchasable-def selector, quality variants and den item models with behaviours.
#include <array>
#include <memory>
#include <string>

#include "actors/DataQuality.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ImageDef.h"
#include "data/features/BookDefs.h"
#include "data/features/InterfaceDefs.h"
#include "data/features/SocialEventDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfoMe.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "world/Interactable.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using ModelColors = SharedUtils::ModelColors;
using ModelFlags = SharedUtils::ModelFlags;

// Scale that Classify starts from when useUIScale is set. Kinds that bring their own uiScale
// overwrite it, so 200 remains for a book, for example, or for a den item placed with ar set.
constexpr float kUIScale = 200;
// Subtracted from z for den items and clothing, and just when the UI position is asked for: a
// uiPosition.z of 20 becomes -480.
constexpr float kUIDepthOffset = 500;

// Where and how big a model sits in its frame, and which asset holds it.
struct Placement {
  // Empty means that this def has no model to load, which sends the core routine to the picture
  // instead.
  std::string assetPath;
  Vector3 position{};
  Vector3 rotation{};
  float scale = 1;
};

// The id is tested before the lookup, so an invalid id never reaches the chart. Classify uses the
// result to prefer a picture over a model for rooms and packs.
bool HasValidImage(const std::string& imageDefID) {
  return BaseDef::isValidDefID(imageDefID) && ImageChartData::GetDefWithDefID(imageDefID, false) != nullptr;
}

// The def's own pose where the flags ask for it; else y of position and rotation from the def.
void PlaceByDef(Placement& p, const PurchasableDef& def, ModelFlags flags, bool useUIScale) {
  // Without a flag, x and z keep the zeros of a fresh Placement. A uiPosition of (10, 20, 30)
  // gives (10, 20, 30) with useUIPosition and (0, 20, 0) without it; rotation follows the same
  // rule.
  if (flags.useUIPosition)
    p.position = def.uiPosition;
  else
    p.position.y = def.uiPosition.y;
  if (flags.useUIRotation)
    p.rotation = def.uiRotation;
  else
    p.rotation.y = def.uiRotation.y;
  if (useUIScale) p.scale = def.uiScale;
}

// Den items differ from PlaceByDef in two ways: they get the depth offset, and ar holds back most
// of the def's pose. With ar set, a requested UI position still applies, but rotation stays zero
// and the scale stays at what Classify put in before the call.
void PlaceDenItem(Placement& p, const DenAccessoryDef& def, ModelFlags flags, bool useUIScale, bool ar) {
  p.assetPath = "DenAccessories" + SharedUtils::GetProperBundleID(def.bundleID) + "/Data";
  if (flags.useUIPosition) {
    p.position = def.uiPosition;
    p.position.z -= kUIDepthOffset;
  } else if (!ar) {
    p.position.y = def.uiPosition.y;
  }
  if (flags.useUIRotation) {
    if (!ar) p.rotation = def.uiRotation;
  } else if (def.itemLocation != DenAccessoryDef::EItemLocation::GROUND && !ar) {
    // An item whose location is not GROUND is tipped a quarter turn about x when no UI rotation is
    // asked for; a GROUND item stays upright.
    p.rotation.x += 90;
  }
  if (useUIScale && !ar) p.scale = def.uiScale;
}

// Asset path and pose by def kind (the first kind that matches).
Placement Classify(const BaseDef* def, ModelFlags flags, bool useUIScale, bool ar) {
  Placement p;
  // Set before the branches so that a kind without its own scale still has one. The branches then
  // fill in the path, and a kind that leaves it empty, such as a potion, is shown by its picture.
  p.scale = useUIScale ? kUIScale : 1;
  if (const auto* currency = dynamic_cast<const CurrencyDef*>(def)) {
    p.assetPath = currency->bundleID + "/Model";
    // Unlike the kinds that go through PlaceByDef, currency takes nothing from its def's pose
    // without the flags: position and rotation stay zero, y included.
    if (flags.useUIPosition) p.position = currency->uiPosition;
    if (flags.useUIRotation) p.rotation = currency->uiRotation;
    if (useUIScale) p.scale = currency->uiScale;
  } else if (const auto* den = dynamic_cast<const DenAccessoryDef*>(def)) {
    PlaceDenItem(p, *den, flags, useUIScale, ar);
  } else if (const auto* clothing = dynamic_cast<const AvatarAccessoryDef*>(def)) {
    // The "DataQuality" ending matters beyond naming the asset: LoadDefTemplate looks for that
    // word in the path to decide that it must load a DataQuality and pick a model out of it.
    p.assetPath = "AvatarAccessories" + SharedUtils::GetProperBundleID(clothing->bundleID) + "/Model1/DataQuality";
    PlaceByDef(p, *clothing, flags, useUIScale);
    if (flags.useUIPosition) p.position.z -= kUIDepthOffset;
  } else if (dynamic_cast<const PotionDef*>(def)) {
  } else if (const auto* room = dynamic_cast<const DenDef*>(def)) {
    // A room with a valid image leaves the path empty on purpose of the test: no maquette is
    // loaded and ShowFallbackImage draws the image. The pack branch below works the same way.
    if (!HasValidImage(room->imageChartRef)) {
      p.assetPath = "DenMaquettes" + SharedUtils::GetProperBundleID(room->bundleID) + "/Model/";
      PlaceByDef(p, *room, flags, useUIScale);
    }
  } else if (const auto* pack = dynamic_cast<const PackStatusDef*>(def)) {
    if (!HasValidImage(pack->imageChartRef)) {
      p.assetPath = SharedUtils::GetProperBundleID(pack->bundleID);
      PlaceByDef(p, *pack, flags, useUIScale);
    }
  } else if (const auto* book = dynamic_cast<const EBookDef*>(def)) {
    p.assetPath = book->bundleID;
  } else if (const auto* exchange = dynamic_cast<const CurrencyExchangeDef*>(def)) {
    p.assetPath = exchange->bundleID + "/Model";
    PlaceByDef(p, *exchange, flags, useUIScale);
  }
  return p;
}

// The image of the picture fallback and whether it is shown pixel-perfect; no id for kinds
// without one.
struct FallbackImage {
  std::string id;
  bool pixelPerfect = false;
  // Whether the id must also pass isValidDefID before it is looked up. An empty id is refused
  // either way.
  bool checked = true;
};

// Den accessories have no branch here because ShowFallbackImage takes their picture from a data
// object before it asks for an image. An unmatched or null def gives an empty id, which ends the
// fallback quietly.
FallbackImage ChooseImage(const BaseDef* def) {
  if (const auto* d = dynamic_cast<const CurrencyDef*>(def)) return {d->imageChartRef, true};
  if (const auto* d = dynamic_cast<const DenDef*>(def)) return {d->imageChartRef, false};
  if (const auto* d = dynamic_cast<const PotionDef*>(def)) return {d->imageChartRef, true};
  if (const auto* d = dynamic_cast<const PackStatusDef*>(def)) return {d->imageChartRef, false};
  if (const auto* d = dynamic_cast<const DenAudioDef*>(def)) return {d->imageDefId, false};
  if (const auto* d = dynamic_cast<const PrizeDef*>(def)) return {d->imageRef, false};
  if (const auto* d = dynamic_cast<const UserVarDef*>(def)) return {d->ImageDefID(), false, false};
  return {};
}

// Runs a routine on GCR and waits for it by its handle.
Engine::Routine RunOnGCR(Engine::Routine routine) {
  GCR* runner = GCR::instance();
  // Without a runner the routine is dropped unstarted, so callbacks inside it do not fire. Callers
  // therefore start with empty result slots and test them after the wait.
  if (!runner) co_return;
  Engine::Coroutine started = runner->StartCoroutine(std::move(routine));
  co_yield started;
}

// The template of a placement's asset through the object cache for the target.
Engine::Routine LoadDefTemplate(std::string path, Ref<GameObject> target, std::shared_ptr<Ref<GameObject>> out) {
  // The result is delivered through out, which stays null on every failure here; the core reads
  // null as "show the picture". The slot is shared so that the load callback and the waiting
  // routine see the same object.
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!cache || !target) co_return;
  if (CoreSharedUtils::CaseInsensitiveContains(path, "dataquality")) {
    auto data = std::make_shared<Ref<DataQuality>>();
    {
      Engine::Routine step = RunOnGCR(cache->GetCachedObject<DataQuality>(path, target.get(), BundleLoadType::LoadAsset,
                                                         BundleQueue::Default,
                                                         [data](DataQuality* loaded) { *data = loaded; }));
      co_yield std::move(step);
    }
    // The error is logged here, but the core still carries on to the picture, since out was left
    // untouched.
    if (!data->get()) {
      Dbg::LogError("DataQuality is null for " + path);
      co_return;
    }
    *out = SharedUtils::GetModelFromDataQuality(path, data->get(), AssetQualityLevel::None);
    co_return;
  }
  {
    Engine::Routine step = RunOnGCR(cache->GetCachedObject<GameObject>(path, target.get(), BundleLoadType::LoadAsset,
                                                      BundleQueue::Default,
                                                      [out](GameObject* loaded) { *out = loaded; }));
    co_yield std::move(step);
  }
}

// One missing colour is enough to skip recolouring altogether: "12", "7", "3", "-1" leaves the
// model in the colours it was loaded with.
bool AnyNoColor(const ModelColors& c) { return c.c1 == "-1" || c.c2 == "-1" || c.c3 == "-1" || c.c4 == "-1"; }

ModelColors ColorsOf(const IColoredItemInfo& record) {
  return {record.color1DefID(), record.color2DefID(), record.color3DefID(), record.color4DefID()};
}

// Ids 0 to 3 of the first colour variant; the ones it lacks (or no variant) count as "-1".
ModelColors FirstVariantColors(const std::vector<std::vector<std::string>>& variants) {
  ModelColors c;
  if (variants.empty()) return c;
  std::array<std::string*, 4> slots{&c.c1, &c.c2, &c.c3, &c.c4};
  // Bounded by both sizes: ids past the fourth are ignored, and a short variant leaves the rest at
  // their defaults. With {"12", "7"}, c1 and c2 are set while c3 and c4 stay "-1", so AnyNoColor
  // then keeps the core from recolouring the model.
  for (size_t i = 0; i < slots.size() && i < variants[0].size(); ++i) *slots[i] = variants[0][i];
  return c;
}

// Steps 7.3 to 7.14 of a placed copy.
Engine::Routine FinishCopy(GameObject* copy, Ref<GameObject> target, const Placement& place,
                           std::shared_ptr<BaseDef> def, ModelColors colors, ModelFlags flags,
                           std::shared_ptr<PurchasedItemInfo> item) {
  // Tracks the copy across the wait below, where the raw pointer alone could not tell that the
  // object has gone. The place reference stays valid because GetModel keeps its Placement alive
  // while it waits for this routine.
  const Ref<GameObject> placed(copy);
  copy->transform()->SetParent(target->transform());
  auto* currency = dynamic_cast<CurrencyDef*>(def.get());
  // The attachment is spawned just for a currency shown in neither UI position nor UI rotation.
  if (currency && currency->hasAttachment && !flags.useUIPosition && !flags.useUIRotation)
    {
      Engine::Routine step = RunOnGCR(currency->SpawnAttachment(copy));
      co_yield std::move(step);
    }
  // Either object may have been destroyed while the attachment was spawning, so both are tested
  // again before the raw copy pointer is used further.
  if (!placed || !target) co_return;
  const auto* den = dynamic_cast<const DenAccessoryDef*>(def.get());
  const bool climbable = den && den->canClimb;
  // The loaded mesh collider is kept for climbable den items alone; clothing, rooms and other
  // kinds lose it here.
  if (!climbable)
    if (auto* mesh = copy->GetComponent<Engine::MeshCollider>()) Engine::Object::Destroy(mesh);
  SharedUtils::TransformForUI(copy, place.position, place.rotation, place.scale);
  CoreTransformExtensions::SetLayer(copy->transform(), target->layer());
  // A hot spot item ends with neither collider, even when it is climbable and its mesh collider
  // survived the step above. Other den items get both kinds from Interactable.
  if (den && den->hotSpotItem) {
    Interactable::DestroyBoxCollider(copy);
    Interactable::DestroyMeshCollider(copy);
  } else if (den) {
    Interactable::CreateMeshCollider(copy, den, false);
    Interactable::CreateBoxCollider(copy, false);
  }
  const bool clothing = dynamic_cast<const AvatarAccessoryDef*>(def.get()) != nullptr;
  if ((den || clothing) && !AnyNoColor(colors)) SharedUtils::ChangeColor(copy, colors.c1, colors.c2, colors.c3, colors.c4);
  const SharedUtils::ModelEnvironment& env = SharedUtils::ModelEnv();
  // The item is null when a bare def is shown rather than an owned item, and then there is no
  // upgrade to apply. The hook itself may also be unset.
  if (clothing && item && env.applyUpgradeMaterial) env.applyUpgradeMaterial(item.get(), copy);
  // Any one of the three flags is enough to drop the child shaders to the low level.
  if (flags.useUIPosition || flags.useUIRotation || flags.useIconShader)
    CoreTransformExtensions::SetAllChildMultiShaderQuality(copy->transform(), static_cast<int32_t>(AssetQualityLevel::Low));
  const auto* purchasable = dynamic_cast<const PurchasableDef*>(def.get());
  // The user is tested before the pack hook is called. Both this hook and the custom accessory
  // hook below receive item.get(), which is null for a bare def, so an implementation has to
  // accept a null item.
  if (purchasable && UserInfo::Me::User() && env.localPlayerHasPack && env.localPlayerHasPack() &&
      env.handlePackMerchItem)
    env.handlePackMerchItem(item.get(), copy, purchasable);
  if ((den || clothing) && env.handleCustomAccessoryItem) env.handleCustomAccessoryItem(item.get(), copy, purchasable);
  if (den) den->AttachBundleID(copy->transform());
}

// Step 8: the def's picture on the icon.
Engine::Routine ShowFallbackImage(Ref<GameObject> target, Ref<Engine::UITexture> icon, std::shared_ptr<BaseDef> def,
                                  ModelColors colors) {
  if (dynamic_cast<EBookDef*>(def.get())) {
    Dbg::LogError("EBook shouldn't be trying to download as a texture.");
    co_return;
  }
  // A den item's picture comes from its data object together with the four colours, so it must be
  // handled before ChooseImage, which knows nothing of this kind.
  if (auto den = std::dynamic_pointer_cast<DenAccessoryDef>(def)) {
    auto data = std::make_shared<Ref<DenAccessoryDataObject>>();
    {
      Engine::Routine step = RunOnGCR(Interactable::GetDenAccessoryDataObject(den, target, [data](DenAccessoryDataObject* d) { *data = d; }));
      co_yield std::move(step);
    }
    if (data->get() && data->get()->asset)
      SharedUtils::SetIconFromDataObject(icon.get(), data->get(), colors.c1, colors.c2, colors.c3, colors.c4);
    else
      Dbg::LogError("Invalid DenAccessoryDataObject, bundle doesn't exist or data object asset is NULL! - " +
                    den->defName + "(" + den->defID + ")");
    co_return;
  }
  const FallbackImage image = ChooseImage(def.get());
  // Kinds without an image stop here, and so does a checked id that is not valid. The icon then
  // stays blank, as the core cleared it earlier.
  if (image.id.empty() || (image.checked && !BaseDef::isValidDefID(image.id))) co_return;
  if (auto found = ImageChartData::GetDefWithDefID(image.id, true))
    SharedUtils::SetIconUsingImageDef(std::move(found), icon.get(), SharedUtils::EImageQuality::DeviceLow, nullptr,
                                      image.pixelPerfect, true);
}

// Step 2: animals as display actors; false when the routine is to end without the callback.
Engine::Routine SpawnAnimal(Ref<GameObject> target, std::shared_ptr<AvatarDef> def, ModelColors colors, ModelFlags flags,
                            std::shared_ptr<ActorInfo> actor, std::shared_ptr<bool> finish) {
  *finish = false;
  // finish is false from the start and turns true at the very end, so leaving early here tells the
  // core not to run its callback.
  if (!target) co_return;
  const SharedUtils::ModelEnvironment& env = SharedUtils::ModelEnv();
  auto spawned = std::make_shared<Ref<GameObject>>();
  // Remembers the spawned actor so that it can be destroyed below if the target disappears during
  // the spawn.
  auto keep = [spawned](GameObject* a) { *spawned = a; };
  if (def->isPet()) {
    std::shared_ptr<PetInfo> pet;
    // With an actor's pet record, a copy is displayed and the colours passed in are not used.
    // Without one, a default pet takes the four colours.
    if (actor && actor->petInfo()) {
      pet = std::make_shared<PetInfo>();
      actor->petInfo()->CopyInto(*pet);
    } else {
      pet = PetInfo::CreateDefault(def);
      pet->setColorBody1DefID(colors.c1);
      pet->setColorBody2DefID(colors.c2);
      // For pets the third colour is the pattern and the fourth the eyes. The avatar branch below
      // reads them the other way round, so a caller must order the colours by the kind of animal.
      pet->setColorPatternDefID(colors.c3);
      pet->setColorEyeDefID(colors.c4);
    }
    co_yield nullptr;
    // The target may have gone during the wait just above, and its transform is needed next.
    if (!target) co_return;
    if (env.spawnPet)
      {
        Engine::Routine step = RunOnGCR(env.spawnPet(pet, target->transform(), flags.useUIRotation, flags.useUIPosition, keep));
        co_yield std::move(step);
      }
  } else {
    std::shared_ptr<AvatarInfo> avatar = actor && actor->avatarInfo() ? actor->avatarInfo()->Clone()
                                                                       : AvatarInfo::CreateDefault(def);
    // With no avatar record nothing is spawned, yet finish still becomes true while the target
    // exists, so the caller's callback runs.
    if (avatar) {
      avatar->setColorBody1DefID(colors.c1);
      avatar->setColorBody2DefID(colors.c2);
      avatar->setColorEyeDefID(colors.c3);
      // The second eye colour is not among the four passed in, so it is taken from the actor.
      if (actor && actor->isHeterochromatic()) avatar->setColorEye2DefID(actor->colorEye2DefID());
      avatar->setColorPatternDefID(colors.c4);
      if (env.spawnAvatar)
        {
          Engine::Routine step = RunOnGCR(env.spawnAvatar(avatar, target->transform(), flags.useUIRotation, flags.useUIPosition, keep));
          co_yield std::move(step);
        }
    }
  }
  if (!target) {
    if (GameObject* a = spawned->get()) Engine::Object::Destroy(a);
    co_return;
  }
  *finish = true;
}

// The new child of the wrappers: named, at the target's origin.
GameObject* MakeModelChild(GameObject* target, const std::string& name) {
  GameObject* child = GameObject::Create(name);
  Engine::Transform* t = child->transform();
  t->SetParent(target->transform());
  // The local pose is set after parenting, so it is measured from the target: zero offset, no
  // turn, and a scale of 1.
  t->SetLocalPosition(Vector3{});
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Vector3{1, 1, 1});
  return child;
}

// Runs the core on a new child and reports it (destroyed when the target went meanwhile).
Engine::Routine ModelOnChild(Ref<GameObject> target, std::string name, std::shared_ptr<BaseDef> def, ModelColors colors,
                             std::shared_ptr<PurchasedItemInfo> item, std::function<void(GameObject*)> onModel) {
  if (!target) co_return;
  // This child, not the model copy beneath it, is what onModel receives, so a caller gets an
  // object even when the core found no model to put in it.
  GameObject* child = MakeModelChild(target.get(), name);
  const Ref<GameObject> holder(child);
  {
    // useUIScale is false, so the model keeps a scale of 1 rather than the def's uiScale. There is
    // no icon either, as these wrappers deliver scene objects.
    Engine::Routine step = SharedUtils::GetModel(holder, nullptr, std::move(def), std::move(colors), ModelFlags{}, false, nullptr,
                                 std::move(item), false, nullptr);
    co_yield std::move(step);
  }
  if (!target && holder) Engine::Object::Destroy(holder.get());
  if (onModel) onModel(child);
}

}  // namespace

SharedUtils::ModelEnvironment& SharedUtils::ModelEnv() {
  // Built on the first call and shared from then on. The reference is mutable, so a hook replaced
  // through it affects every later model.
  static ModelEnvironment env = DefaultModelEnvironment();
  return env;
}

// Gives exactly the separator the path builders need: "chair" becomes "/chair", "/chair" is
// unchanged, and an empty id becomes "/". A path built with it is therefore never empty.
std::string SharedUtils::GetProperBundleID(std::string_view bundleID) {
  if (!bundleID.empty() && bundleID.front() == '/') return std::string(bundleID);
  return "/" + std::string(bundleID);
}

// Tries the requested level first, then high, medium and low in that order. With level Low and no
// lq model, hq is returned if present; None goes straight to the fallback order. A variant that is
// not a GameObject counts as missing.
GameObject* SharedUtils::GetModelFromDataQuality(std::string_view path, const DataQuality* data, AssetQualityLevel level) {
  if (!data) return nullptr;
  auto asModel = [](const Ref<Engine::Object>& variant) { return dynamic_cast<GameObject*>(variant.get()); };
  GameObject* preferred = nullptr;
  switch (level) {
    case AssetQualityLevel::Low: preferred = asModel(data->lq); break;
    case AssetQualityLevel::Medium: preferred = asModel(data->mq); break;
    case AssetQualityLevel::High: preferred = asModel(data->hq); break;
    default: break;
  }
  if (preferred) return preferred;
  for (const Ref<Engine::Object>* variant : {&data->hq, &data->mq, &data->lq})
    if (GameObject* model = asModel(*variant)) return model;
  Dbg::LogError("Unable to GetModelFromDataQuality: " + std::string(path));
  return nullptr;
}

// The core that the other overloads lead to. Animals go to SpawnAnimal; other defs are classified,
// their template loaded and copied, or their picture shown when no template came back. The
// callback marks the end, not success: it also runs after a failed load, and is held back just
// when an animal's target has gone. A null def clears the icon and runs the callback.
Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon, std::shared_ptr<BaseDef> def,
                                      ModelColors colors, ModelFlags flags, bool useUIScale,
                                      std::shared_ptr<ActorInfo> actor, std::shared_ptr<PurchasedItemInfo> item, bool ar,
                                      std::function<void()> callback) {
  if (auto animal = std::dynamic_pointer_cast<AvatarDef>(def)) {
    auto finish = std::make_shared<bool>(false);
    {
      Engine::Routine step = SpawnAnimal(target, animal, colors, flags, actor, finish);
      co_yield std::move(step);
    }
    if (*finish && callback) callback();
    co_return;
  }
  // Cleared before any loading, so a reused icon does not keep showing the previous picture while
  // the new model loads or when a model replaces it.
  if (Engine::UITexture* shown = icon.get()) shown->SetMainTexture(nullptr);
  const Placement place = Classify(def.get(), flags, useUIScale, ar);
  if (auto* bundled = dynamic_cast<BundledDef*>(def.get())) {
    if (!target) {
      if (callback) callback();
      co_return;
    }
    target->SetName(bundled->defName);
  }
  auto model = std::make_shared<Ref<GameObject>>();
  if (!place.assetPath.empty()) {
    if (auto den = std::dynamic_pointer_cast<DenAccessoryDef>(def)) {
      // Wallpaper and flooring skip the load, which leaves the model null and leads to the picture
      // from their data object.
      if (!den->IsWallaperOrFlooring())
        {
          // Den items load by def through Interactable. Their asset path serves here just as the
          // sign that a model is expected.
          Engine::Routine step = Interactable::GetDenAccessoryModel(den, target, [model](GameObject* m) { *model = m; });
          co_yield std::move(step);
        }
    } else {
      {
        Engine::Routine step = LoadDefTemplate(place.assetPath, target, model);
        co_yield std::move(step);
      }
    }
  }
  if (GameObject* templ = model->get()) {
    // The copy starts far below the scene and stays there until FinishCopy parents and poses it.
    GameObject* copy = Instance(templ, Vector3{0, -10000, 0}, Engine::Quaternion::identity());
    // The target may have vanished during the load; the copy has no parent yet, so nothing else
    // would remove it.
    if (copy && !target) Engine::Object::Destroy(copy);
    if (copy && target) {
      Engine::Routine step = FinishCopy(copy, target, place, def, colors, flags, item);
      co_yield std::move(step);
    }
  } else {
    {
      Engine::Routine step = ShowFallbackImage(target, icon, def, colors);
      co_yield std::move(step);
    }
  }
  if (callback) callback();
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon, std::shared_ptr<BaseDef> def,
                                      ModelColors colors, ModelFlags flags, std::shared_ptr<ActorInfo> actor,
                                      std::shared_ptr<PurchasedItemInfo> item, bool ar, std::function<void()> callback) {
  // Same as the core with useUIScale fixed to true, so defs appear at their own uiScale.
  return GetModel(std::move(target), std::move(icon), std::move(def), std::move(colors), flags, true, std::move(actor),
                  std::move(item), ar, std::move(callback));
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, std::shared_ptr<PetInfo> pet,
                                      std::function<void(GameObject*)> onModel) {
  if (!pet) co_return;
  const std::string name = pet->def ? pet->def->defName : std::string();
  {
    // The order, pattern before eyes, matches what SpawnAnimal expects for pets. No actor is
    // passed on, so the display pet is a default one of this def wearing these four colours.
    Engine::Routine step = ModelOnChild(std::move(target), name, pet->def,
                        {pet->colorBody1DefID(), pet->colorBody2DefID(), pet->colorPatternDefID(), pet->colorEyeDefID()},
                        nullptr, std::move(onModel));
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, std::shared_ptr<DenAccessoryDef> def,
                                      std::function<void(GameObject*)> onModel) {
  if (!def) co_return;
  {
    Engine::Routine step = ModelOnChild(std::move(target), def->defName, def, FirstVariantColors(def->colorDefIDs), nullptr,
                        std::move(onModel));
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, std::shared_ptr<AvatarAccessoryDef> def,
                                      std::function<void(GameObject*)> onModel, std::shared_ptr<PurchasedItemInfo> item) {
  if (!def) co_return;
  {
    // The item goes along so that FinishCopy can apply its upgrade material; the colours still
    // come from the def's first variant, not from the item.
    Engine::Routine step = ModelOnChild(std::move(target), def->defName, def, FirstVariantColors(def->colorDefIDs), std::move(item),
                        std::move(onModel));
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon,
                                      std::shared_ptr<InventoryItemInfo> item, std::function<void(GameObject*)> onModel) {
  // Items that are not purchased ones load nothing, but onModel is still called. It receives the
  // target itself, not the model placed under it.
  auto purchased = std::dynamic_pointer_cast<PurchasedItemInfo>(item);
  auto actor = std::dynamic_pointer_cast<PetInfo>(item);
  if (purchased)
    {
      Engine::Routine step = GetModel(target, std::move(icon), purchased, ModelFlags{true, true, false}, std::move(actor), false);
      co_yield std::move(step);
    }
  if (onModel) onModel(target.get());
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon,
                                      std::shared_ptr<HotspotItemInfo> item, ModelFlags flags) {
  if (!item) co_return;
  auto den = std::dynamic_pointer_cast<DenAccessoryDef>(item->def);
  {
    // The colours come from the placed item's record instead of the def's first variant. A def of
    // another kind turns into null in the cast above, and the core then merely clears the icon.
    Engine::Routine step = GetModel(std::move(target), std::move(icon), den, ColorsOf(*item), flags, nullptr, nullptr, false, nullptr);
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon,
                                      std::shared_ptr<IPurchasable> entry, ModelFlags flags,
                                      std::shared_ptr<ActorInfo> /*actor*/, bool ar) {
  {
    Engine::Routine step = GetModel(std::move(target), std::move(icon), std::dynamic_pointer_cast<PurchasableDef>(entry), flags, ar,
                    nullptr);
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon,
                                      std::shared_ptr<PurchasableDef> def, ModelFlags flags, bool ar) {
  {
    // The explicit empty function selects the overload with a callback. Without that last argument
    // the call would resolve to this same overload and recurse without end.
    Engine::Routine step = GetModel(std::move(target), std::move(icon), std::move(def), flags, ar, std::function<void()>());
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon,
                                      std::shared_ptr<PurchasedItemInfo> item, ModelFlags flags,
                                      std::shared_ptr<ActorInfo> actor, bool ar) {
  if (!item) co_return;
  // A coloured item is shown in its own colours and passed along for the item hooks. Any other
  // item is shown by its def alone, through the selector for purchasable defs.
  if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(item.get())) {
    {
      Engine::Routine step = GetModel(std::move(target), std::move(icon), item->def, ColorsOf(*colored), flags, std::move(actor), item,
                      ar, nullptr);
      co_yield std::move(step);
    }
    co_return;
  }
  {
    Engine::Routine step = GetModel(std::move(target), std::move(icon), std::dynamic_pointer_cast<PurchasableDef>(item->def), flags, ar,
                    std::function<void()>());
    co_yield std::move(step);
  }
}

Engine::Routine SharedUtils::GetModel(Ref<GameObject> target, Ref<Engine::UITexture> icon,
                                      std::shared_ptr<PurchasableDef> def, ModelFlags flags, bool ar,
                                      std::function<void()> callback) {
  // A null def or a missing target is reported and ends the routine without the callback, so a
  // caller must not rely on the callback to learn of these cases.
  if (!def) {
    Dbg::LogError("inPurchasableDef is NULL");
    co_return;
  }
  if (!target) {
    Dbg::Report("GetModel was asked for " + def->defID + " without a target scene object");
    co_return;
  }
  const ModelColors none;
  if (auto den = std::dynamic_pointer_cast<DenAccessoryDef>(def)) {
    {
      // Hot spot items ignore ar and are posed as in the ordinary interface.
      Engine::Routine step = GetModel(target, icon, den, FirstVariantColors(den->colorDefIDs), flags, nullptr, nullptr,
                      den->hotSpotItem ? false : ar, std::move(callback));
      co_yield std::move(step);
    }
  } else if (auto clothing = std::dynamic_pointer_cast<AvatarAccessoryDef>(def)) {
    {
      Engine::Routine step = GetModel(target, icon, clothing, FirstVariantColors(clothing->colorDefIDs), flags, nullptr, nullptr, false,
                      std::move(callback));
      co_yield std::move(step);
    }
  } else if (auto animal = std::dynamic_pointer_cast<AvatarDef>(def)) {
    const ModelEnvironment& env = ModelEnv();
    // The spawn hooks report the actor they made, while this overload's callback takes nothing, so
    // the adapter drops the argument. Animals are spawned here directly as defaults, without the
    // core and without colours; if the matching hook is unset, neither a spawn nor a callback
    // happens.
    auto report = [callback](GameObject*) {
      if (callback) callback();
    };
    if (animal->isPet() && env.spawnPet)
      {
        Engine::Routine step = RunOnGCR(env.spawnPet(PetInfo::CreateDefault(animal), target->transform(), flags.useUIRotation,
                                     flags.useUIPosition, report));
        co_yield std::move(step);
      }
    else if (!animal->isPet() && env.spawnAvatar)
      {
        Engine::Routine step = RunOnGCR(env.spawnAvatar(AvatarInfo::CreateDefault(animal), target->transform(),
                                        flags.useUIRotation, flags.useUIPosition, report));
        co_yield std::move(step);
      }
  } else if (dynamic_cast<DenDef*>(def.get()) || dynamic_cast<PotionDef*>(def.get()) ||
             dynamic_cast<DenAudioDef*>(def.get()) || dynamic_cast<PackStatusDef*>(def.get()) ||
             dynamic_cast<CurrencyExchangeDef*>(def.get()) || dynamic_cast<PrizeDef*>(def.get()) ||
             dynamic_cast<UserVarDef*>(def.get())) {
    {
      // These kinds carry no colours to choose, so the defaults are passed, and ar is off because
      // Classify uses it for den items alone.
      Engine::Routine step = GetModel(target, icon, def, none, flags, nullptr, nullptr, false, std::move(callback));
      co_yield std::move(step);
    }
  }
}

Engine::Routine SharedUtils::GetDenModelWithBehaviour(Ref<GameObject> parent, std::shared_ptr<DenAccessoryDef> def,
                                                      bool isInUI, bool isInShop,
                                                      std::function<void(GameObject*)> onModel) {
  if (!def) co_return;
  auto model = std::make_shared<Ref<GameObject>>();
  {
    // The model received here is the wrapping child made by ModelOnChild. It has to exist first,
    // as the data object below is requested on its behalf.
    Engine::Routine step = GetModel(parent, def, [model](GameObject* m) { *model = m; });
    co_yield std::move(step);
  }
  auto data = std::make_shared<Ref<DenAccessoryDataObject>>();
  {
    Engine::Routine step = RunOnGCR(Interactable::GetDenAccessoryDataObject(def, *model, [data](DenAccessoryDataObject* d) { *data = d; }));
    co_yield std::move(step);
  }
  // Without a data object the routine ends before onModel, although the child has already been
  // placed under the parent.
  if (!data->get()) co_return;
  // Empty entries are skipped. Setup runs before onModel, so the caller receives a model whose
  // behaviours are already in place; no den item record is given to them, just a null one.
  for (const Ref<DenAccessoryBehaviourData>& behaviour : data->get()->behaviourData)
    if (DenAccessoryBehaviourData* b = behaviour.get()) b->Setup(model->get(), std::shared_ptr<DenAccessoryInfo>(), isInUI, isInShop);
  if (onModel) onModel(model->get());
}
