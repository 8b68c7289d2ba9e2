#pragma once
// A main core with the message, global settings, platform and audio managers, whose audio assets
// come from a table of made mixers and clips, each delivered a frame after it is asked for.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../CoreTestSupport.h"
#include "core/GlobalSettingsManager.h"
#include "app/PlatformManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/audio/KVRTAudioManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/GCR.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/Transform.h"
#include "support/FrameWaits.h"

namespace audiotest {

class AudioCoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = Engine::AudioMixer::Make("Master", {"Master", "UserMusic", "UserSounds"},
                                       {{"MusicVolume", 0.0f}, {"SoundVolume", 0.0f}}, {{"Quiet", {{"MusicVolume", -30.0f}}}});
    master_->outputAudioMixerGroup = master_->groups[0];
    ui_ = Engine::AudioMixer::Make("UISounds", {"UISounds", "GenericUISounds"});
    ui_->outputAudioMixerGroup = ui_->groups[0];
    assets_["Audio/Mixers/AaaGlobal/Master"] = master_;
    assets_["Audio/Mixers/AaaGlobal/UISounds"] = ui_;
    CoreAudioManager::assetLoader = [this](std::string path, const Engine::TypeInfo& type, Engine::GameObject*,
                                           bool, bool, CoreAudioManager::ObjectCallback callback) {
      return Serve(this, std::move(path), &type, std::move(callback));
    };
  }

  // A clip asset served at `path` (and at path + "/HQ" and "/LQ").
  Engine::AudioClip* AddClip(const std::string& path, float seconds, bool preload = true) {
    auto* clip = Engine::Asset::Make<Engine::AudioClip>(path, static_cast<int>(seconds * 44100), 1, 44100, preload);
    for (const char* suffix : {"", "/HQ", "/LQ"}) assets_[path + suffix] = clip;
    return clip;
  }

  static Engine::Routine Serve(AudioCoreFixture* self, std::string path, const Engine::TypeInfo* type,
                               CoreAudioManager::ObjectCallback callback) {
    self->asked_.push_back(path);
    co_yield nullptr;
    const auto it = self->assets_.find(path);
    Engine::Object* found = it == self->assets_.end() ? nullptr : it->second.get();
    if (callback) callback(found && found->GetType().Is(*type) ? found : nullptr);
  }

  // Starts the core; `setup` fills the audio manager's template (its object carries a child
  // "UISource" with the default source). Answers the live manager once the core has loaded.
  KVRTAudioManager* StartCore(const std::function<void(KVRTAudioManager&)>& setup = {}) {
    auto* audioTemplate = coretest::MakeTemplate<KVRTAudioManager>("KVRTAudioManager");
    Engine::GameObject* ui = Engine::GameObject::Create("UISource");
    ui->SetActive(false);
    ui->transform()->SetParent(audioTemplate->transform(), false);
    ui->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    CoreAudioSource* uiSource = ui->AddComponent<CoreAudioSource>();
    uiSource->_simultaneousSoundsLimit = 4;
    audioTemplate->defaultAudioSource = uiSource;
    if (setup) setup(*audioTemplate);
    coretest::MakeCore<Core>([&](Core& c) {
      c.messageManager = coretest::MakeTemplate<MessageManager>("MessageManager");
      c.globalSettingsManager = coretest::MakeTemplate<GlobalSettingsManager>("GlobalSettingsManager");
      c.platformManager = coretest::MakeTemplate<PlatformManager>("PlatformManager");
      c.audioManager = audioTemplate;
    });
    EXPECT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); })) << t_.log().Dump();
    return KVRTAudioManager::instance();
  }

  // An emitter on a new object with its template engine source, routed to Master/UserSounds.
  CoreAudioSource* Emitter(const std::string& name, const std::string& clipPath, int limit = 1,
                           KillRule rule = KillRule::KillOldest) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    CoreAudioSource* e = go->AddComponent<CoreAudioSource>();
    e->bundledAssetsAudioClipPath = clipPath;
    e->audioMixerName = "Master";
    e->outputAudioMixerGroupName = "UserSounds";
    e->_simultaneousSoundsLimit = limit;
    e->_killRule = rule;
    go->SetActive(true);
    return e;
  }

  // A scene music object (inactive until `activate`) whose emitter plays `clipPath` on
  // Master/UserMusic.
  CoreSceneMusic* MakeSceneMusic(const std::string& clipPath, bool activate = true) {
    Engine::GameObject* root = Engine::GameObject::Create("SceneMusic");
    root->SetActive(false);
    auto* music = root->AddComponent<CoreSceneMusic>();
    Engine::GameObject* child = Engine::GameObject::Create("Music Source");
    child->transform()->SetParent(root->transform(), false);
    child->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    CoreAudioSource* emitter = child->AddComponent<CoreAudioSource>();
    emitter->bundledAssetsAudioClipPath = clipPath;
    emitter->audioMixerName = "Master";
    emitter->outputAudioMixerGroupName = "UserMusic";
    if (activate) root->SetActive(true);
    return music;
  }

  // Enough frames for a play's mixer and clip loads.
  void Settle(int frames = 6) { t_.Frames(frames); }

  coretest::FreshStatics fresh_;
  std::map<std::string, Engine::Ref<Engine::Object>> assets_;
  std::vector<std::string> asked_;
  Engine::AudioMixer* master_ = nullptr;
  Engine::AudioMixer* ui_ = nullptr;
  // Last, so it ends first: loads still running at its end find the table.
  TestRuntime t_{0.005};
};

}  // namespace audiotest
