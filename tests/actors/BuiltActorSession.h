#pragma once
// A body built on a real bundle session: the animator and the sample animal's "World" and "Social"
// animation groups from the sample bundles in the cache, the
// animal's model in the actor-mesh cache (body with a plain and an "Element" material, eyes,
// eyelashes, attach nodes under "Root"), animal defs "150" and "99875" of scale 2, and an object
// cache for textures.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "content/BundleSession.h"
#include "content/cache/CacheManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfoMe.h"
#include "support/SourceTree.h"
#include "util/CoreTransformExtensions.h"

namespace actortest {

using Engine::GameObject;

// The animal's model: an animator, a body and eyes, and the attach nodes under "Root".
inline GameObject* Model() {
  GameObject* model = GameObject::Create("TestModel");
  model->AddComponent<Engine::Animator>();
  Engine::Shader* shader = Engine::Asset::Make<Engine::Shader>("Actor Multi Shader");
  auto material = [shader](const char* name) {
    auto* made = Engine::Asset::Make<Engine::Material>(shader);
    made->SetName(name);
    return made;
  };
  for (const char* part : {"Body", "Eyes", "EyeLash"}) {
    GameObject* skinned = GameObject::Create(part);
    auto* renderer = skinned->AddComponent<Engine::SkinnedMeshRenderer>();
    if (std::string(part) == "Body") renderer->SetSharedMaterials({material("Fur"), material("Mane Element")});
    else renderer->SetSharedMaterials({material(part)});
    skinned->transform()->SetParent(model->transform(), false);
  }
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetParent(model->transform(), false);
  for (const char* node : {"Head_Accessory_Attach", "Neck_Accessory_Attach", "Neck2_Accessory_Attach",
                           "Neck3_Accessory_Attach", "Face_Accessory_Attach", "Back_Accessory_Attach",
                           "Tail_Accessory_Attach_Base", "LHand_Accessory_Attach", "RHand_Accessory_Attach",
                           "LFoot_Accessory_Attach", "RFoot_Accessory_Attach"}) {
    GameObject* attach = GameObject::Create(node);
    attach->transform()->SetParent(root->transform(), false);
  }
  return model;
}

class BuiltActorSession : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    if (HasFatalFailure()) return;
    StartObjectCache();
    CacheManager::ResetStatics();
    UserInfo::Me::SetUser(nullptr);
    cache_ = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    cache_->InitInternal();
    cache_->Init();
    // The animator and the sample animal's "World" and "Social" animation groups.
    for (const char* bundle : {"android_avatars_shared_animators_world", "android_avatars_wolf_animationgroupworld",
                               "android_avatars_wolf_animationgroupsocial"})
      std::filesystem::copy_file(TestSupport::SampleBundlePath(std::string(bundle) + ".bundle"),
                                 *Def(bundle)->BundleCacheFilePath(), std::filesystem::copy_options::overwrite_existing);
    // Plain animals, the multi-tail animal, a unicorn and a dragon.
    for (const char* id : {"150", "99875", "84336", "87807"}) {
      auto animal = std::make_shared<AvatarDef>();
      animal->defID = id;
      animal->defName = std::string("Avatar_") + id;
      animal->bundleID = "wolf";
      animal->fullBundleID = "/avatars/wolf/";
      animal->scale = 2;
      animal->fittingAvatarDefId = "-1";
      animal->petTraitRef = "-1";
      animal->isFantasy = id == std::string("84336") || id == std::string("87807");
      AvatarChartData::instance()->CacheDef(animal);
    }
  }
  void TearDown() override {
    UserInfo::Me::SetUser(nullptr);
    CacheManager::ResetStatics();
    BundleSession::TearDown();
  }

  // A built body of animal `animalId` with a controller (High qualities) showing an avatar record;
  // the controller is the local player's avatar when `local` is set.
  ActorMesh* Built(const std::string& animalId = "150", bool local = false,
                   const std::vector<std::string>& extraNodes = {},
                   const std::map<std::string, Engine::Vector3>& scales = {}) {
    cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", Model(), false);
    // The cached model (the first one offered) gains the extra nodes under "Root" (each once)
    // and the given local scales by node name; later bodies of the test are built from it.
    if (CachedInstance* cached = cache_->GetCachedInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh")) {
      Engine::Transform* model = cached->gameObject->transform();
      Engine::Transform* root = CoreTransformExtensions::FindChildByName(model, "Root", false, true);
      for (const std::string& node : extraNodes)
        if (root && !CoreTransformExtensions::FindChildByName(model, node, false, true))
          GameObject::Create(node)->transform()->SetParent(root, false);
      for (const auto& [node, scale] : scales)
        if (Engine::Transform* found = CoreTransformExtensions::FindChildByName(model, node, false, true))
          found->SetLocalScale(scale);
    }
    GameObject* go = GameObject::Create("(Avatar) Tester");
    if (local) actor_ = go->AddComponent<Avatar_Local>();
    else actor_ = go->AddComponent<ActorBase>();
    actor_->SetQualities(AssetQualityLevel::High);
    auto record = std::make_shared<AvatarInfo>(1);
    record->setDefID(animalId);
    actor_->setInfo(record);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    mesh->SetAvatarDef(AvatarChartData::GetDefWithDefID(animalId));
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    EXPECT_TRUE(Frames([&] { return build.IsFinished(); }));
    EXPECT_TRUE(mesh->finishedBuilding()) << t_->log().Dump();
    return mesh;
  }
  CacheManager* cache_ = nullptr;
  ActorBase* actor_ = nullptr;
};

}  // namespace actortest
