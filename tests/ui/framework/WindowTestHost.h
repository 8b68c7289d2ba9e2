#pragma once
// Shared pieces of the window framework tests: a main core with the window manager on a fresh
// UI root, window templates built in code and served at their bundle paths, and a probe window
// that records its life cycle.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/messaging/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/WidgetKit.h"
#include "net/ChatXtHandler.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "support/RemoteEventParams.h"
#include "support/client/NetHarness.h"
#include "support/TestRuntime.h"
#include "support/UiDump.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UiRoot.h"
#include "ui/framework/WindowSeams.h"

namespace uitest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A window that writes its life-cycle steps to the journal as "<step> <name>".
class ProbeWindow : public KVRTWindow {
  KVRT_TYPE(ProbeWindow, KVRTWindow, "uitest.ProbeWindow")

 public:
  ProbeWindow() = default;
  ProbeWindow(const ProbeWindow& other) = default;
  void OnOpen() override {
    Journal().push_back("OnOpen " + name());
    KVRTWindow::OnOpen();
  }
  void OnOpenComplete() override {
    Journal().push_back("OnOpenComplete " + name());
    KVRTWindow::OnOpenComplete();
  }
  void OnCloseComplete() override {
    Journal().push_back("OnCloseComplete " + name());
    KVRTWindow::OnCloseComplete();
  }
  void OnBackButton() override { Journal().push_back("OnBackButton " + name()); }
};

// A popup template: title and message labels, buttons with a label each, a title frame.
inline UIPopup* MakePopupTemplate(const std::string& name, std::vector<std::string> buttons) {
  Engine::GameObject* go = Engine::GameObject::CreateTemplate(name);
  go->AddComponent<Engine::UIPanel>();
  auto* popup = go->AddComponent<UIPopup>();
  popup->stackType = StackType::Popup;
  auto child = [&](const std::string& childName, Engine::Transform* parent) {
    Engine::GameObject* c = Engine::GameObject::Create(childName);
    c->transform()->SetParent(parent, false);
    return c;
  };
  Engine::GameObject* frame = child("TitleFrame", go->transform());
  popup->_groupTitle = frame;
  popup->_title = child("Title", frame->transform())->AddComponent<Engine::UILabel>();
  popup->_message = child("Message", go->transform())->AddComponent<Engine::UILabel>();
  for (const std::string& b : buttons) {
    Engine::GameObject* bgo = child(b, go->transform());
    popup->_buttons.emplace_back(bgo->AddComponent<Engine::UIButton>());
    child("Label", bgo->transform())->AddComponent<Engine::UILabel>()->text = "label of " + b;
  }
  return popup;
}

// Adds an alpha tween animator with `id` lasting `seconds` under the window's object.
inline TweenAnimator* AddOpenTween(Engine::GameObject* window, const std::string& id, float seconds) {
  Engine::GameObject* c = Engine::GameObject::Create("Tween" + id);
  c->SetActive(false);  // the animator builds its tween when enabled, with the settings below
  c->transform()->SetParent(window->transform(), false);
  c->AddComponent<Engine::UISprite>();
  auto* a = c->AddComponent<TweenAnimator>();
  a->animationType = TweenAnimator::AnimationType::Alpha_Auto;
  a->fadeTarget = TweenAnimator::ColorTarget::WidgetKit;
  a->floatValueStart = 0;
  a->floatValue = 1;
  a->ID = id;
  a->duration = seconds;
  a->easeType = Engine::Ease::Linear;
  c->SetActive(true);
  return a;
}

// The network manager and a recording real server beside a test's core: real-server mode,
// connected and logged in. Started in a test's set-up after the core, stopped in its tear-down.
struct RecordingNetwork {
  TestSupport::RecordingRealServer* real = nullptr;
  NetworkManager* network = nullptr;

  void Start() {
    real = Engine::GameObject::Create("RealServerManager")->AddComponent<TestSupport::RecordingRealServer>();
    real->InitInternal();
    network = Engine::GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
    network->InitInternal();
    network->Init();
    network->SetServerMode(ServerMode::RealServer);
    real->SetIsConnectedForTesting(true);
    real->SetIsLoggedIn(true);
  }
  void Stop() {
    if (network) network->MOnDestroy();
    for (ManagerBase* m : {static_cast<ManagerBase*>(network), static_cast<ManagerBase*>(real)}) {
      if (!m) continue;
      m->DeinitInternal();
      Engine::Object::DestroyImmediate(m->gameObject());
    }
    network = nullptr;
    real = nullptr;
    NetworkManager::ResetStaticsForTesting();
  }
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : t(0.0625) {
    ResetCoreStatics();
    WindowSeams::Reset();
    KeyboardManager::ResetForTests();
    Journal().clear();
    WindowSeams::Get().isLoading = [] { return false; };  // no loading manager in these cores
    WindowSeams::Get().loadAsset = [this](const std::string& path, WindowAssetLoad load, WindowSeams::AssetDone done) {
      loads.push_back(path);
      if (holdLoads) {
        held.push_back([this, path, load, done] { Serve(path, load, done); });
        return;
      }
      Serve(path, load, done);
    };
  }
  ~WindowTest() override {
    WindowSeams::Reset();
    ResetCoreStatics();
  }

  // Builds the UI root (unless told not to) and starts "Main"'s core with the window manager.
  void StartCore(bool withRoot = true) {
    if (withRoot) UiRoot::Build();
    coretest::MakeCore<Core>([](Core& c) {
      c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tplPlatform");
      c.messageManager = coretest::MakeTemplate<MessageManager>("tplMessage");
      c.windowManager = coretest::MakeTemplate<KVRTWindowManager>("tplWindows");
      c.remoteAnalyticsManager = coretest::MakeTemplate<RemoteAnalyticsManager>("tplRemoteAnalytics");
    });
    t.Frames(2);
    // The finish routine waits a frame for each high-quality atlas it swaps in.
    for (int i = 0; i < 6 && !Core::Loaded(); ++i) t.Frames(1);
    ASSERT_TRUE(Core::Loaded()) << t.log().Dump();
  }

  template <class T = ProbeWindow>
  T* AddTemplate(const std::string& name, StackType stack = StackType::Window) {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(name);
    go->AddComponent<Engine::UIPanel>();
    T* w = go->AddComponent<T>();
    w->stackType = stack;
    templates["UI/Windows/" + name] = go;
    return w;
  }
  void AddPopupTemplate(const std::string& name, std::vector<std::string> buttons = {"btn_yes", "btn_no"}) {
    templates["UI/Windows/" + name] = MakePopupTemplate(name, std::move(buttons))->gameObject();
  }

  void Serve(const std::string& path, WindowAssetLoad load, const WindowSeams::AssetDone& done) {
    auto it = templates.find(path);
    if (it == templates.end() || !it->second) return done(nullptr);
    if (load == WindowAssetLoad::Instantiate) return done(Engine::GameObject::Instantiate(*it->second.get()));
    done(it->second.get());
  }
  void ReleaseHeld() {
    auto now = std::move(held);
    held.clear();
    for (auto& f : now) f();
  }

  // Opens by name and runs frames until the window's open has begun.
  template <class T = ProbeWindow>
  T* Open(const std::string& name, std::function<void(T*)> cb = nullptr) {
    KVRTWindowManager::OpenWindow<T>(name, std::move(cb));
    t.Frames(2);
    return KVRTWindowManager::GetWindow<T>(name);
  }

  // The popup on show, and a press of one of its buttons by name (then the frames of its close).
  static UIPopup* Shown() { return dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup()); }
  void Press(const std::string& button) {
    ASSERT_NE(Shown(), nullptr);
    for (auto& b : Shown()->_buttons)
      if (b && b->gameObject()->name() == button) b->Click();
    t.Frames(4);
  }

  void PressBack() {
    Engine::Input::SetKey("escape", true);
    t.Frames(1);
    Engine::Input::SetKey("escape", false);
    t.Frames(1);
  }

  size_t AnalyticsCount(const std::string& event) const {
    size_t n = 0;
    for (const auto& e : const_cast<TestRuntime&>(t).remoteAnalytics().events) n += e.name == event;
    return n;
  }

  TestRuntime t;
  std::map<std::string, Engine::Ref<Engine::GameObject>> templates;
  std::vector<std::string> loads;
  bool holdLoads = false;
  std::vector<std::function<void()>> held;
};

}  // namespace uitest
