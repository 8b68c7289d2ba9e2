#pragma once
// Routes reply lines through the router with a loading manager that lets them through, on the
// record fixture's registry, texts and log; records the payloads posted under chosen keys.
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace socialtest {

class SocialReplyTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
  }
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // Payloads of class M posted under `key` are kept (a copy of the last) and their keys listed.
  template <class M>
  void Keep(const std::string& key) {
    CoreMessageManager::AddListener<M>(key, MessageCallback<M>([this](M& m) {
                                         posts_.push_back(m.EventId());
                                         last_ = std::make_shared<M>(m);
                                       }));
  }
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // The last payload kept, as that payload class; none when it is another.
  template <class M>
  const M* Last() const {
    return dynamic_cast<const M*>(last_.get());
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::vector<std::string> posts_;
  std::shared_ptr<IMessage> last_;
};

}  // namespace socialtest
