// ActorMesh: eyes, eyelashes and the body pattern; the five colour slots and their shader
// properties; material looks; probe colours and the animated fake lights; dirt, glow, alpha and
// the silhouette.
#include <algorithm>
#include <cctype>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/ActorMesh_ShaderOverride.h"
#include "actors/Actor_Pet.h"
#include "actors/fx/FX_Colorize.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/CorePlatformManager.h"
#include "core/DeviceQualityLevel.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/ColorDef.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "util/CoreTransformExtensions.h"
#include "world/lights/Actor_FakeLight.h"
// The expedition flag and the colour-copying effects belong to higher layers; only read here.
#include "economy/ExpeditionManager.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Ref;
using Engine::Renderer;
using Engine::Transform;

namespace {

// Roughly (0.96, 0.88, 0.83), a warm off-white. It goes into the red channel colour of the eyes
// unless the def brings its own eye whites.
constexpr Color kLookEyeWhite{244 / 255.0f, 224 / 255.0f, 211 / 255.0f, 1};

// Compares lower-case copies, so "Horn_L" contains "horn". An empty part is found in every text.
bool LookContains(std::string_view text, std::string_view part) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

bool LookContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return LookContains(text, p); });
}

// Both an empty id and "-1" mean that nothing is chosen. For the eye mesh id this test picks
// between the pet eye path and the avatar eye path.
bool LookValidId(const std::string& id) { return !id.empty() && id != "-1"; }

// A path column that is set ("Missing" is what a chart without the column gives).
bool LookHasPath(const std::string& path) { return !path.empty() && path != "Missing"; }

// "_MainTex" cleared, then set, on every non-empty material of the renderer.
void LookPutMainTexture(Renderer* renderer, Engine::Texture* texture) {
  if (!renderer) return;
  for (Material* material : renderer->materials())
    if (material) material->SetTexture("_MainTex", nullptr);
  for (Material* material : renderer->materials())
    if (material) material->SetTexture("_MainTex", texture);
}

Renderer* LookRendererOf(GameObject* object) { return object ? object->GetComponent<Renderer>() : nullptr; }

// The species whose fantasy parts keep their own pattern and colours.
bool ElementSpecies(const ActorInfo* record) {
  // Unicorns, griffins and kitsunes are not in this list: SkipsPattern spares some of their parts
  // from the pattern, yet UpdateBodyColors still tints those parts.
  return record && (record->IsDragon() || record->IsJackalope() || record->IsPhoenix());
}

// Renderers whose object names mark a fantasy part that keeps its own pattern.
bool SkipsPattern(const ActorInfo* record, const Renderer& renderer) {
  if (!record) return false;
  const std::string& name = renderer.gameObject()->name();
  const Transform* parent = renderer.transform()->parent();
  // The parent's name counts only for dragons, jackalopes and phoenixes below; the other species
  // are judged by the renderer's own name alone.
  const bool elementParent = parent && LookContains(parent->name(), "element");
  if (record->IsUnicorn()) return LookContains(name, "horn");
  if (record->IsDragon()) return LookContainsAny(name, {"horns", "spines", "wings", "tail"}) || elementParent;
  if (record->isGriffin()) return LookContainsAny(name, {"wings", "tail", "crest"});
  if (record->IsJackalope()) return LookContainsAny(name, {"ears", "antlers", "tail", "wings"}) || elementParent;
  if (record->IsPhoenix()) return LookContainsAny(name, {"beak", "tail", "crest", "wings"}) || elementParent;
  if (record->IsKitsune()) return LookContainsAny(name, {"tail", "ruff", "mask", "ears"});
  return false;
}

}  // namespace

// Gives the record that matches the model on screen: the user's current pet while playing as it,
// otherwise the actor's own record. It is null without an actor, or without user info in the pet
// case, so callers must test it.
std::shared_ptr<ActorInfo> ActorMesh::ShownRecord() {
  ActorBase* actor = actorBase();
  if (!actor) return nullptr;
  if (actor->UsePetModelInsteadOfAvatar())
    return actor->userInfo ? std::shared_ptr<ActorInfo>(actor->userInfo->CurrentPetInfoAnySlot()) : nullptr;
  return actor->info();
}

// --- eyes ---

const std::vector<Ref<Transform>>& ActorMesh::EyeMeshes() {
  // A filled list is returned as it is, so the search runs once per model. An empty result is not
  // remembered, and the next call searches again.
  if (!_eyeMeshes.empty() || !_meshObject) return _eyeMeshes;
  AvatarEyeChartData* eyes = AvatarEyeChartData::instance();
  if (!eyes) return _eyeMeshes;
  ActorBase* actor = actorBase();
  auto dinoOrFantasy = [](const std::shared_ptr<PetInfo>& pet) { return pet && (pet->isDino() || pet->IsFantasy()); };
  bool dino = IsPet() && actor && dinoOrFantasy(actor->petInfo());
  // The pet record is asked first, then the model currently shown, so a player seen as a dinosaur
  // or fantasy pet also gets the dino eye list.
  if (!dino && actor) dino = dinoOrFantasy(std::dynamic_pointer_cast<PetInfo>(actor->CurrentModelInfo()));
  // Hatchable defs leave before the search, which keeps the missing-eye errors below from being
  // logged for them.
  if (PetChartData::IsHatchable(_avatarDef.get())) return _eyeMeshes;
  const auto& list = dino ? eyes->DinoUserEyeList() : eyes->PetUserEyeList();
  for (const auto& eyeDef : list) {
    if (!eyeDef) continue;
    Transform* node = FindUnderModel(eyeDef->bundleID, false);
    if (node) _eyeMeshes.emplace_back(node);
    else if (!PetChartData::HasNoEyes(_avatarDef.get()))
      Dbg::LogError("Failed to find child: " + eyeDef->bundleID + " in " + gameObject()->name(), this);
    // Every id looked for is noted, whether its node was found or not.
    _searchedEyeMeshes.push_back(eyeDef->bundleID);
  }
  return _eyeMeshes;
}

// The open eyes and the lash object are shown in turn, never both by this call. The flag is stored
// even when neither object exists yet.
void ActorMesh::SetEyeLash(bool enabled) {
  _eyeLashEnabled = enabled;
  if (GameObject* eyes = _meshSkinnedEyeObject.get()) eyes->SetActive(!enabled);
  if (GameObject* lash = _meshSkinnedEyeLashObject.get()) lash->SetActive(enabled);
  SetHornScale();
}

void ActorMesh::SetHornScale() {
  ActorBase* actor = actorBase();
  auto pet = actor ? actor->petInfo() : nullptr;
  // Only the pet def "74045" writes this flag, which is true for two of its eye defs. For every
  // other pet the value stays as it was.
  if (pet && pet->defID() == "74045") hideHorns = pet->eyeDefID() == "2953" || pet->eyeDefID() == "2948";
}

Engine::Routine ActorMesh::LoadAndApplyEye() { return LoadAndApplyEyeRoutine(Ref<ActorMesh>(this)); }

// Takes the mesh as a counted reference instead of using this, because the mesh may be destroyed
// while the routine waits. For that reason Gone is asked again after every yield, before self is
// used.
Engine::Routine ActorMesh::LoadAndApplyEyeRoutine(Ref<ActorMesh> self) {
  if (Gone(self)) co_return;
  ActorBase* actor = self->actorBase();
  // The result slot is shared between the routine and the load callback, so the callback has
  // somewhere valid to write even if the routine has already ended.
  auto texture = std::make_shared<Ref<Engine::Texture2D>>();
  auto load = [self, texture](const std::string& path, std::string& prior) -> Engine::Routine {
    ObjectCacheManager* cache = ObjectCacheManager::instance();
    return cache->GetCachedObject<Engine::Texture2D>(
        path, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::AvatarNetworkMesh,
        [texture, &prior, path](Engine::Texture2D* loaded) {
          *texture = loaded;
          // The path is stored when the callback runs and is handed to the cache as the prior path
          // on the next load.
          prior = path;
        },
        AssetQualityLevel::None, prior);
  };
  if (LookValidId(self->_eyeMeshID)) {
    // Pet eyes: one of the model's eye meshes shows, with the pet eye texture.
    self->_searchedEyeMeshes.clear();
    // The shared pet folder is the fallback. The def of the shown model takes its place while
    // playing as a pet, and otherwise the actor's own def does if it is a pet; either must have a
    // path set.
    std::string path = "/Avatars/Shared/Eyes/EyePet/";
    if (actor) {
      auto model = actor->CurrentModelInfo();
      auto modelDef = model ? model->Def() : nullptr;
      auto ownDef = actor->info() ? actor->info()->Def() : nullptr;
      if (actor->IsPlayAsYourPet() && modelDef && LookHasPath(modelDef->petEyesPath))
        path = modelDef->petEyesPath;
      else if (ownDef && ownDef->isPet() && LookHasPath(ownDef->petEyesPath))
        path = ownDef->petEyesPath;
    }
    if (!ObjectCacheManager::instance()) co_return;
    co_yield load(path, self->_priorEyePath);
    if (Gone(self)) co_return;
    Transform* shown = nullptr;
    for (const Ref<Transform>& node : self->EyeMeshes()) {
      if (!node) continue;
      // A failed load leaves the old texture in place, but the choice of eye mesh below still goes
      // ahead.
      if (texture->get()) LookPutMainTexture(node->gameObject()->GetComponent<Renderer>(), texture->get());
      if (node->name() == self->_eyeMeshID) shown = node.get();
      else node->gameObject()->SetActive(false);
    }
    // When no node bears the chosen id, the first eye mesh is shown, so the model isn't left
    // without eyes after the loop has switched them all off.
    if (!shown && !self->_eyeMeshes.empty()) shown = self->_eyeMeshes.front().get();
    // Fetched again because the actor may have changed during the wait.
    actor = self->actorBase();
    if (actor && shown) {
      auto pet = actor->petInfo();
      // The || binds tighter than the ?:, so the whole test picks between true and the sailing
      // flag. A pet that is played as, or is not on an expedition, shows its eyes; a pet on one,
      // or an actor without pet info, shows them only while sailing is set.
      const bool show = actor->IsPlayAsYourPet() || (pet && !pet->isOnExpedition()) ? true : ExpeditionManager::sailing;
      shown->gameObject()->SetActive(show);
    }
    self->SetHornScale();
    co_return;
  }
  // Avatar eyes: the eye texture on the eye and eyelash objects.
  std::string base = "/Avatars/Shared/Eyes/";
  if (actor && actor->info()) {
    auto def = actor->info()->Def();
    // Only a def that isn't a pet can replace the shared folder here. The texture id and a slash
    // are then added, so id "abc" gives "/Avatars/Shared/Eyes/abc/".
    if (def && !def->isPet() && LookHasPath(def->petEyesPath))
      base = def->petEyesPath;
  }
  const std::string path = base + self->_eyeTextureBundleID + "/";
  if (!ObjectCacheManager::instance()) co_return;
  co_yield load(path, self->_priorEyePath);
  // Unlike the pet branch, nothing remains to be done here without a texture, so a failed load
  // leaves both objects as they were.
  if (Gone(self) || !texture->get()) co_return;
  LookPutMainTexture(LookRendererOf(self->_meshSkinnedEyeObject.get()), texture->get());
  LookPutMainTexture(LookRendererOf(self->_meshSkinnedEyeLashObject.get()), texture->get());
  self->RefreshFXColors();
}

// --- pattern ---

Engine::Routine ActorMesh::LoadAndApplyBodyPatternTexture(AssetQualityLevel textureQuality) {
  return LoadAndApplyPatternRoutine(Ref<ActorMesh>(this), textureQuality);
}

// Loads the pattern, puts it on the body's renderers and then applies or clears the material
// override. As in the eye routine, self is tested again after the wait.
Engine::Routine ActorMesh::LoadAndApplyPatternRoutine(Ref<ActorMesh> self, AssetQualityLevel quality) {
  if (Gone(self) || !self->_avatarDef || !ObjectCacheManager::instance()) co_return;
  const std::string path = self->_avatarDef->fullBundleID + "Patterns/" + self->_patternTextureBundleID;
  auto texture = std::make_shared<Ref<Engine::Texture2D>>();
  {
    Engine::Routine load = ObjectCacheManager::instance()->GetCachedObject<Engine::Texture2D>(
        path, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::AvatarNetworkMesh,
        [texture, self, path](Engine::Texture2D* loaded) {
          *texture = loaded;
          // The mesh may be gone when the load reports back, so self is tested before its field is
          // written.
          if (self) self->_priorBodyPatternPath = path;
        },
        quality, self->_priorBodyPatternPath);
    co_yield std::move(load);
  }
  if (Gone(self)) co_return;
  if (!texture->get()) {
    Dbg::LogError("Failed to apply body texture: " + path, self.get());
    co_return;
  }
  GameObject* body = self->_meshSkinnedObject.get();
  if (!body) co_return;
  auto record = self->ShownRecord();
  const std::string imageDefId = self->_avatarDef->GetLogicString("textureImageDefID").value_or(std::string());
  for (Renderer* renderer : CoreTransformExtensions::GetAllChildRenderers(body->transform())) {
    if (!imageDefId.empty()) {
      // A def with an image entry takes its texture from the chart instead of the pattern. The
      // routine ends here, so the override step below is not reached for such defs.
      PetChartData::SetTextureFromJson(renderer, self->_avatarDef.get());
      co_return;
    }
    if (SkipsPattern(record.get(), *renderer)) continue;
    // Only the first material of a renderer carries the pattern; further materials keep their own
    // texture.
    if (Material* first = renderer->materialCount() > 0 ? renderer->materialAt(0) : nullptr) {
      first->SetTexture("_MainTex", nullptr);
      first->SetTexture("_MainTex", texture->get());
    }
  }
  ActorBase* actor = self->actorBase();
  auto* pet = dynamic_cast<Actor_Pet*>(actor);
  // True just for a pet actor without an owner. An actor that is no pet gives false, because the
  // cast is null.
  const bool noGhost = pet && !pet->OwnerActor();
  // The override comes after the pattern has been put on, so it works on the finished body. A
  // record without one clears what an earlier look had loaded.
  if (record && record->HasMaterialOverride(noGhost)) self->ApplyMaterialOverride(record, noGhost);
  else self->ClearMaterialOverride(record);
}

// --- colours ---

void ActorMesh::SetBodyColor(int id, std::shared_ptr<ColorDef> color) {
  // Slots 0 to 2 are the body colours, 3 and 4 the eyes. The two getters below repeat this order,
  // so a change has to be made in all three tables.
  std::shared_ptr<ColorDef>* slots[] = {&_bodyColor0Ref, &_bodyColor1Ref, &_bodyColor2Ref, &_eyeColor0Ref,
                                        &_eyeColor1Ref};
  if (id < 0 || id > 4) {
    Dbg::LogError("Unable to modify color ID " + std::to_string(id) + " on Object " + gameObject()->name(),
                  gameObject());
    return;
  }
  *slots[id] = std::move(color);
  // Nothing is painted until all five slots are filled, so on a fresh mesh the first four calls
  // only store their colour.
  UpdateBodyColors();
}

Color ActorMesh::GetBodyColor(int id) const {
  const std::shared_ptr<ColorDef>* slots[] = {&_bodyColor0Ref, &_bodyColor1Ref, &_bodyColor2Ref, &_eyeColor0Ref,
                                              &_eyeColor1Ref};
  // A bad id and an empty slot both give white, so the caller can't tell them from a slot that
  // really is white.
  if (id < 0 || id > 4 || !*slots[id]) return Color::white();
  return (*slots[id])->primaryColor();
}

std::string ActorMesh::GetBodyColorDefID(int id) const {
  const std::shared_ptr<ColorDef>* slots[] = {&_bodyColor0Ref, &_bodyColor1Ref, &_bodyColor2Ref, &_eyeColor0Ref,
                                              &_eyeColor1Ref};
  if (id < 0 || id > 4 || !*slots[id]) return {};
  return (*slots[id])->defID;
}

void ActorMesh::SetBodyColors(const std::vector<std::shared_ptr<ColorDef>>& colors) {
  // The list must hold exactly four colours: two body colours, the pattern and the first eye. Any
  // other length changes nothing.
  if (colors.size() != 4) {
    Engine::Debug::LogError("Supplied color list for coloring avatar/pet is not the correct length!");
    return;
  }
  SetBodyColors(colors[0], colors[1], colors[2], colors[3]);
}

void ActorMesh::SetBodyColors(std::shared_ptr<ColorDef> body1, std::shared_ptr<ColorDef> body2,
                              std::shared_ptr<ColorDef> pattern, std::shared_ptr<ColorDef> eye) {
  // Each call repaints by itself, so a full change paints up to four times. Slot 4, the second eye
  // colour, keeps its value.
  SetBodyColor(0, std::move(body1));
  SetBodyColor(1, std::move(body2));
  SetBodyColor(2, std::move(pattern));
  SetBodyColor(3, std::move(eye));
}

void ActorMesh::setEyeMaterialColors(Material* material) {
  if (!material || !_eyeColor0Ref) return;
  const Color primary = _eyeColor0Ref->primaryColor();
  const Color secondary = _eyeColor0Ref->eyeSecondaryColor();
  material->SetColor("_GreenColor", primary);
  // The heterochromia pair first gets the same colours as the normal pair, so both agree unless
  // the block below gives the second eye its own.
  material->SetColor("_HeterochromiaPrimary", primary);
  material->SetColor("_GreenColorOccluded", secondary);
  material->SetColor("_HeterochromiaSecondary", secondary);
  ActorBase* actor = actorBase();
  // Needs both the record's flag and a second eye colour. The keywords are changed only in this
  // case; otherwise they stay as the material has them.
  if (actor && actor->info() && actor->info()->isHeterochromatic() && _eyeColor1Ref) {
    material->SetColor("_HeterochromiaPrimary", _eyeColor1Ref->primaryColor());
    material->SetColor("_HeterochromiaSecondary", _eyeColor1Ref->eyeSecondaryColor());
    material->EnableKeyword("_HETEROCHROMIA_ON");
    material->DisableKeyword("_HETEROCHROMIA_OFF");
  }
}

void ActorMesh::UpdateBodyColors() {
  // All five colours are required, the second eye included, because the code below reads most of
  // them without a test of its own.
  if (!_avatarDef || !_bodyColor0Ref || !_bodyColor1Ref || !_bodyColor2Ref || !_eyeColor0Ref || !_eyeColor1Ref) return;
  // Without a skinned body object the whole model is painted instead.
  GameObject* target = _meshSkinnedObject ? _meshSkinnedObject.get() : _meshObject.get();
  const bool customWhites = _avatarDef->hasCustomEyeWhites();
  if (target) {
    auto record = ShownRecord();
    const bool elements = ElementSpecies(record.get());
    for (Renderer* renderer : CoreTransformExtensions::GetAllChildRenderers(target->transform())) {
      const Transform* parent = renderer->transform()->parent();
      const bool elementObject = LookContains(renderer->gameObject()->name(), "element") ||
                                 (parent && LookContains(parent->name(), "element"));
      for (Material* material : renderer->materials()) {
        if (!material) continue;
        // Elemental parts of dragons, jackalopes and phoenixes keep their colours. The word may
        // stand in the name of the object, its parent or the material, and one match is enough.
        if (elements && (elementObject || LookContains(material->name(), "element"))) continue;
        material->SetColor("_RedColor", _bodyColor0Ref->primaryColor());
        material->SetColor("_RedColorOccluded", _bodyColor0Ref->bodySecondaryColor());
        material->SetColor("_GreenColor", _bodyColor1Ref->primaryColor());
        material->SetColor("_GreenColorOccluded", _bodyColor1Ref->bodySecondaryColor());
        material->SetColor("_BlueColor", _bodyColor2Ref->primaryColor());
      }
    }
  }
  if (LookValidId(_eyeMeshID)) {
    // Pet eyes take their occluded green from one fixed colour def, not from the eye colour
    // itself. If that def can't be found, the property is left alone.
    auto occluded = ColorChartData::GetDefWithDefID("18355", false);
    for (const Ref<Transform>& node : EyeMeshes()) {
      Renderer* renderer = node ? node->gameObject()->GetComponent<Renderer>() : nullptr;
      if (!renderer) continue;
      for (Material* material : renderer->materials()) {
        if (!material) continue;
        if (!customWhites) material->SetColor("_RedColor", kLookEyeWhite);
        material->SetColor("_GreenColor", _eyeColor0Ref->primaryColor());
        if (occluded) material->SetColor("_GreenColorOccluded", occluded->bodySecondaryColor());
      }
    }
  }
  // Either object may be missing; LookRendererOf then gives null and the loop goes on to the next.
  for (GameObject* eyeObject : {_meshSkinnedEyeObject.get(), _meshSkinnedEyeLashObject.get()}) {
    Renderer* renderer = LookRendererOf(eyeObject);
    if (!renderer) continue;
    for (Material* material : renderer->materials()) {
      if (!material) continue;
      if (!customWhites) material->SetColor("_RedColor", kLookEyeWhite);
      setEyeMaterialColors(material);
    }
  }
  // Runs last so that the colour effects are refreshed after the new colours are on the materials.
  RefreshFXColors();
}

void ActorMesh::RefreshFXColors() {
  if (!gameObject()) return;
  for (FX_Colorize* effect : CoreTransformExtensions::GetAllComponentsInChildren<FX_Colorize>(transform()))
    effect->RefreshColor();
}

void ActorMesh::ApplyMaterialOverride(const std::shared_ptr<ActorInfo>& record, bool noGhostEffect) {
  if (!record || !record->HasMaterialOverride(noGhostEffect)) return;
  auto* look = gameObject()->GetComponent<ActorMesh_ShaderOverride>();
  // An existing component is reused, so repeated builds don't pile up several of them on one
  // object.
  if (!look) look = gameObject()->AddComponent<ActorMesh_ShaderOverride>();
  look->Setup(this, record, noGhostEffect);
  if (record->IsFantasy()) look->SetupFantasyElement();
}

void ActorMesh::ClearMaterialOverride(const std::shared_ptr<ActorInfo>& record) {
  if (!record) return;
  // The component itself stays for the next override; only its asset is dropped.
  if (auto* look = gameObject()->GetComponent<ActorMesh_ShaderOverride>()) look->ClearDownloadedAsset();
}

// --- probe colours and fake lights ---

void ActorMesh::UpdateLighting(bool resample) {
  // Lighting is left alone until the accessories are built, and at device quality values of 29 or
  // below.
  if (!finishedBuildingAccessories || CorePlatformManager::DeviceQuality() <= static_cast<DeviceQualityLevel>(29))
    return;
  // Starting from the last colour makes the difference below zero when nothing is sampled. A call
  // without resampling therefore repaints nothing, and it also stops a running animation, because
  // no sample counts as not animated.
  Color color = _lastFakeLightMultColor;
  std::optional<Actor_FakeLight::Sample> sample;
  if (resample) sample = Actor_FakeLight::GetColorsForPosition(transform()->position());
  const bool animated = sample && sample->animated;
  // The routine is started and stopped only when the animated state changes, so calls that come
  // while it runs don't start a second one.
  if (animated && !_lastFakeLightAnimated) {
    if (GCR* runner = GCR::instance()) _animatedFakeLightRoutine = runner->StartCoroutine(UpdateAnimatedFakeLights(Ref<ActorMesh>(this)));
  } else if (!animated && _lastFakeLightAnimated) {
    if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(_animatedFakeLightRoutine);
    _animatedFakeLightRoutine = {};
  }
  _lastFakeLightAnimated = animated;
  if (sample) color = sample->color;
  const Color d = color - _lastFakeLightMultColor;
  // This is the squared distance over four channels, so changes below about 0.00001 are ignored. A
  // shift of 0.001 in one channel gives 0.000001 and repaints; one of 0.000001 gives 1e-12 and
  // does not.
  if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f) {
    _lastFakeLightMultColor = color;
    SetProbeMultColor(color);
  }
}

bool ActorMesh::AnimatedFakeLightRunning() const { return _animatedFakeLightRoutine.IsRunning(); }

Engine::Routine ActorMesh::UpdateAnimatedFakeLights(Ref<ActorMesh> self) {
  // Waits once before the first update. UpdateLighting stores its animated flag only after
  // starting this routine, so an update made at once could see the old flag and start another.
  co_yield nullptr;
  // The loop has no end of its own besides the mesh going away; UpdateLighting stops it from
  // outside when the light is no longer animated.
  while (!Gone(self)) {
    self->UpdateLighting(true);
    co_yield nullptr;
  }
}

void ActorMesh::SetProbeMultColor(Color color) {
  lookSteps.emplace_back("SetProbeMultColor");
  GameObject* target = _meshSkinnedObject ? _meshSkinnedObject.get() : _meshObject.get();
  // Paints only the renderer on the body object itself, not on its children. Worn accessories are
  // reached through their own records below.
  if (Renderer* renderer = LookRendererOf(target))
    for (Material* material : renderer->materials())
      if (material) material->SetColor("_ProbeColorMult", color);
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record) record->SetProbeMultColor(color, std::nullopt);
}

void ActorMesh::SetAdditiveLightColor(Color color) {
  GameObject* target = _meshSkinnedObject ? _meshSkinnedObject.get() : _meshObject.get();
  if (Renderer* renderer = LookRendererOf(target))
    for (Material* material : renderer->materials())
      if (material) material->SetColor("_ProbeColorAdd", color);
  for (const AttachedAccessory& record : _attachedAccessories)
    if (record) record->SetProbeMultColor(std::nullopt, color);
}

// Reaches every renderer below the mesh, not just the body and the attached records, and doesn't
// update the last fake light colour.
void ActorMesh::SetAccessoryProbeColor(Color color) {
  for (Renderer* renderer : CoreTransformExtensions::GetAllChildRenderers(transform()))
    for (Material* material : renderer->materials())
      if (material) material->SetColor("_ProbeColorMult", color);
}

namespace {

template <class F>
void LookFirstMaterials(Transform* root, F&& apply) {
  // Hands over only the first material of each renderer and skips renderers without one or with an
  // empty first slot.
  for (Renderer* renderer : CoreTransformExtensions::GetAllChildRenderers(root))
    if (Material* first = renderer->materialCount() > 0 ? renderer->materialAt(0) : nullptr) apply(*first);
}

}  // namespace

void ActorMesh::SetMultiShaderDirty(bool on) {
  LookFirstMaterials(OffsetBase(), [on](Material& m) {
    // The two keywords are a pair: one is switched on and the other off in the same step, so both
    // are never left enabled together.
    m.EnableKeyword(on ? "DIRTY_ON" : "DIRTY_OFF");
    m.DisableKeyword(on ? "DIRTY_OFF" : "DIRTY_ON");
  });
}

void ActorMesh::SetMultiShaderDirtyColor(Color color) {
  // Sets the colour only; the dirty keyword has to be switched on separately, as SetBlack does.
  LookFirstMaterials(OffsetBase(), [color](Material& m) { m.SetColor("_DirtyColor", color); });
}

void ActorMesh::SetMultiShaderGlow(bool on) {
  LookFirstMaterials(OffsetBase(), [on](Material& m) {
    m.EnableKeyword(on ? "GLOW_ON" : "GLOW_OFF");
    m.DisableKeyword(on ? "GLOW_OFF" : "GLOW_ON");
  });
}

void ActorMesh::SetMultiShaderAlpha(bool on, float alpha) {
  // Names are compared without case and anywhere in the text, so an object called "TailFx" is left
  // out just like "FX_Tail".
  auto excluded = [](std::string_view name) {
    return LookContainsAny(name, {"FX", "Unlit Multi Shader", "Accessory Multi Shader"});
  };
  for (Renderer* renderer : CoreTransformExtensions::GetAllChildRenderers(OffsetBase())) {
    bool skip = false;
    // Walks from the renderer up through all its parents, so one excluded name above it spares the
    // whole branch, even when that name lies above the offset base.
    for (const Transform* t = renderer->transform(); t && !skip; t = t->parent()) skip = excluded(t->name());
    if (skip) continue;
    for (Material* material : renderer->materials()) {
      // The material and its shader are tested by name too, since an excluded shader can sit on an
      // object with an ordinary name.
      if (!material || excluded(material->name()) || (material->shader() && excluded(material->shader()->name())))
        continue;
      material->EnableKeyword(on ? "ALPHA_ON" : "ALPHA_OFF");
      material->DisableKeyword(on ? "ALPHA_OFF" : "ALPHA_ON");
      // Switching off writes 1 whatever alpha was passed in, so no faded value is left behind.
      material->SetFloat("_Alpha", on ? alpha : 1.0f);
      // With alpha 0.25 the pixel becomes a quarter of the material and three quarters of what
      // lies behind it. When off, the factors one and zero let the material replace the
      // background.
      material->SetInt("_SrcBlend", on ? 5 : 1);   // source alpha, or one
      material->SetInt("_DstBlend", on ? 10 : 0);  // one minus source alpha, or zero
      material->SetRenderQueue(on ? 3000 : -1);
    }
  }
}

void ActorMesh::SetBlack() {
  // Makes the silhouette from full dirt in black. The eye objects are hidden as well, and a later
  // SetEyeLash call shows one of them again.
  SetMultiShaderDirty(true);
  SetMultiShaderDirtyColor(Color{0, 0, 0, 1});
  if (GameObject* eyes = _meshSkinnedEyeObject.get()) eyes->SetActive(false);
  if (GameObject* lash = _meshSkinnedEyeLashObject.get()) lash->SetActive(false);
}
