// A player's journey over a real socket: the pet shop, its naming step, the missions window and
// the world map made from the sample bundles the build writes; the scripted game server on
// 127.0.0.1 answers the pet buy, the pet switch and the mission activations as the real server
// writes them. The pets, words and missions are defs made here; the preview actor is a plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "core/Core.h"
#include "core/LoadingManager.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ListDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MissionDefs.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "support/SourceTree.h"
#include "support/UiDump.h"
#include "support/client/WireSession.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UiRoot.h"
#include "ui/framework/WindowSeams.h"
#include "ui/journey/UI_Btn_Mission.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "ui/journey/UI_Window_MissionDetails.h"
#include "ui/journey/UI_Window_Missions.h"
#include "data/names/PetNameUtils.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "ui/pets/UI_Window_PetShop_CreateName.h"
#include "actors/AvatarManager.h"

namespace {

using namespace std::string_literals;
using Me = UserInfo::Me;

// "UI/Windows/UI_Window_PetShop" is the sample bundle "android_ui_windows_ui_window_petshop".
std::string JourneyBundleOf(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  // Trailing slashes are gone by now; otherwise each would end up as an underscore before
  // ".bundle" and name another file.
  std::replace(path.begin(), path.end(), '/', '_');
  // The `unsigned char` parameter matters because `std::tolower` is undefined for negative values,
  // which a plain `char` can hold.
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "android_" + path + ".bundle";
}

// Sets up a core with three managers, lets windows load from the sample bundles through the window
// seams, and fills the charts with a few defs of its own. The network is not replaced: requests
// travel over the socket of `wire_`, and the test waits with `Until` for their effect. Much of
// what `SetUp` touches is static, so `TearDown` has to put it back.
class PetJourneyWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiRoot::Build();
    coretest::MakeCore<Core>([](Core& c) {
      c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tplPlatform");
      c.windowManager = coretest::MakeTemplate<KVRTWindowManager>("tplWindows");
      c.remoteAnalyticsManager = coretest::MakeTemplate<RemoteAnalyticsManager>("tplRemoteAnalytics");
    });
    // Loading the core takes some frames. The limit of eight turns a core that never loads into a
    // failure with the log instead of a hang.
    for (int i = 0; i < 8 && !Core::Loaded(); ++i) t().Frames(1);
    ASSERT_TRUE(Core::Loaded()) << t().log().Dump();
    WindowSeams::Get().isLoading = [] { return false; };
    // Calls `done` before it returns, so a window load needs no extra frames here. An instantiate
    // load gets a fresh copy, any other load gets the shared template itself, and a path without a
    // bundle gets null.
    WindowSeams::Get().loadAsset = [this](const std::string& path, WindowAssetLoad load, WindowSeams::AssetDone done) {
      Engine::GameObject* tpl = SampleTemplate(path);
      if (!tpl) return done(nullptr);
      done(load == WindowAssetLoad::Instantiate ? Engine::GameObject::Instantiate(*tpl) : tpl);
    };
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    AvatarManager::ResetStatics();
    PetNameUtils::ResetStatics();
    UI_Popup_PetAdoption::Openings().clear();
    Engine::GameObject* actor = Engine::GameObject::CreateTemplate("PreviewActor");
    actor->AddComponent<ActorBase>();
    actor->AddComponent<ActorMesh>();
    // The actor is registered under this one id, so a preview that asks for it gets the plain
    // template made above.
    AvatarManager::SetActorTemplate("30212", actor);
    // The three charts have to exist before the calls of `Pet`, `Text` and `List` below, which
    // write through these pointers.
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    pets_ = Engine::GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
    lists_ = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    // The first id is the one the test buys, since it opens the shop with `offered_.front()`.
    for (const char* id : {"210", "211", "212"}) Pet(id);
    // The ids matter as much as the words: "601" and "701" are listed as name parts below and come
    // back in the buy request, while the label shows "Sun" and "paw".
    Text("601", "Sun");
    Text("701", "paw");
    Text("32096", "Adopt");
    List("28907", {"LocalizationChart", "601"});  // a chart name, then its words
    // One word per list leaves the random choice a single outcome, so the test can wait for an
    // exact name.
    List("28908", {"LocalizationChart", "701"});
    for (const char* id : {"800", "850"}) {
      auto mission = std::make_shared<MissionDef>();
      mission->defID = id;
      mission->prizeRef = "-1";
      missions_[id] = mission;
    }
    // Looks at the missions first and then at the pet chart, whatever type is asked for. An id
    // used by both would therefore resolve to the mission. The hook captures the fixture, so
    // `TearDown` must reset it.
    ItemDefs::Hooks().getDef = [this](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = missions_.find(std::string(id));
      if (it != missions_.end()) return it->second;
      return PetChartData::GetDefWithDefID(id, false);
    };
    me_ = UserInfo::Create("ann", UserNameStatus::Moderated, 7);
    Me::SetUser(me_);
    // Enough for a pet at 20 gems, with room for it under the pet limit set next.
    Me::Gems = 500;
    Me::MaxPets = 100;
  }
  void TearDown() override {
    // The chosen name parts are static and would otherwise carry over into the next naming step.
    UI_Window_PetShop_CreateName::name1.clear();
    UI_Window_PetShop_CreateName::name2.clear();
    ItemDefs::ResetHooks();
    Me::ActiveMissionDefId = "-1";
    Me::Clear();
    AvatarManager::ResetStatics();
    PetNameUtils::ResetStatics();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    // Entries can be null, because `SampleTemplate` also remembers paths without a bundle.
    for (auto& [path, bundle] : bundles_)
      if (bundle) bundle->Unload(false);
    // The load seam captures the fixture and must not outlive it.
    WindowSeams::Reset();
  }

  // The session owns the runtime, so the frames run here are those of the client that talks to the
  // scripted server.
  TestRuntime& t() { return wire_.net().t(); }
  Engine::GameObject* SampleTemplate(const std::string& path) {
    // Each path is tried once. A missing file leaves its null entry in the map, and later calls
    // return null without touching the disk again.
    auto [it, fresh] = bundles_.try_emplace(path, nullptr);
    if (fresh) {
      const auto file = TestSupport::SampleBundlePath(JourneyBundleOf(path));
      if (std::filesystem::exists(file)) it->second = Engine::AssetBundle::LoadFromFile(file);
    }
    if (!it->second || it->second->GetAllAssetNames().empty()) return nullptr;
    // Returns the template inside the bundle, not a copy; the load seam decides whether to
    // instantiate it.
    return it->second->LoadAsset<Engine::GameObject>(it->second->GetAllAssetNames().at(0));
  }
  void Pet(const std::string& id) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    def->defName = "Pet" + id;
    def->_cost = 20;
    def->_currencyType = CurrencyType::Gems;
    def->parentChartName = "PetChart";
    // This pattern and the eye id below reappear in the buy request as "301" and "501". The
    // colours are left unset, which is why that request has four empty values between them.
    def->defaultPatternDefID = "301";
    def->defaultEyeDefID = "501";
    pets_->CacheDef(def);
    // Cached in the chart for lookups by id and also kept here in order, as the list the shop is
    // opened with.
    offered_.push_back(def);
  }
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  void List(const std::string& id, std::vector<std::string> entries) {
    auto list = std::make_shared<ListDef>();
    list->defID = id;
    list->refs = std::move(entries);
    lists_->CacheDef(list);
  }
  // The frames the scripted server has received with this command, in order.
  std::vector<std::string> Received(const std::string& cmd) const {
    std::vector<std::string> found;
    // The cast is there only because this method is const and the session's `server()` is called
    // on a non-const object. The closing '%' in the prefix keeps a longer command with the same
    // beginning from matching.
    for (const std::string& frame : const_cast<TestSupport::WireSession&>(wire_).server().Frames())
      if (frame.starts_with("%xt%o%" + cmd + "%")) found.push_back(frame);
    return found;
  }
  bool Until(const std::function<bool()>& done) { return wire_.Until(done); }
  // The details of a mission, as a tapped row of the open missions window shows them.
  UI_Window_MissionDetails* Details(UI_Window_Missions& missions, const std::string& id) {
    // Builds a row of its own from the window's button template, so the test does not depend on
    // which rows the window has made. `id` must be one of the missions from `SetUp`: the map's
    // `[]` would insert a null def for any other.
    Engine::GameObject* row = Engine::GameObject::Instantiate(*missions.missionButtonTemplate->gameObject());
    row->SetActive(true);
    row->transform()->SetParent(missions.gridMissions->transform(), false);
    auto* button = row->GetComponent<UI_Btn_Mission>();
    button->Setup(std::static_pointer_cast<MissionDef>(missions_[id]), &missions, nullptr);
    missions.OnMissionSelected(button);
    t().Frames(2);
    return missions.windowMissionDetails.get();
  }
  // The assertion needs a function returning void and leaves only this helper, not the test. If no
  // button has the name, nothing is clicked, and the caller notices when its next wait fails.
  static void PressPopup(const std::string& name) {
    auto* popup = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
    ASSERT_NE(popup, nullptr);
    for (auto& b : popup->_buttons)
      if (b && b->gameObject()->name() == name) b->Click();
  }

  // Declared first, so it is built before the other members and destroyed after them; the raw
  // pointers below refer to objects living in its runtime.
  TestSupport::WireSession wire_;
  LoadingManager* loading_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  PetChartData* pets_ = nullptr;
  ListChartData* lists_ = nullptr;
  std::vector<std::shared_ptr<PurchasableDef>> offered_;
  std::map<std::string, std::shared_ptr<BaseDef>> missions_;
  std::map<std::string, Engine::AssetBundle*> bundles_;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(PetJourneyWireTest, AdoptsANamedPetThenStartsSwitchesAndStopsMissionsAndOpensTheMap) {
  ASSERT_TRUE(wire_.LogIn("ann"));
  // The new pet (inventory id 77, named by the two words), its switch, and each activation.
  wire_.server().Answer("%xt%o%pb%", "%xt%pb%-1%1%480%0%1%210%77%0%%%601|701%0%1%2%3%4%5%-1%-1%-1%-1%-1%-1%0%-1%0%0%0%0%0%0%\0"s);
  // The `s` suffix builds the string with its full length and so keeps the closing zero byte,
  // where a plain literal would be cut off before it. The 77 is the inventory id from the buy
  // reply above.
  wire_.server().Answer("%xt%o%ps%", "%xt%ps%-1%1%7%0%77%\0"s);
  wire_.server().Answer("%xt%o%mia%-1%800%", "%xt%mia%-1%1%800%\0"s);
  wire_.server().Answer("%xt%o%mia%-1%850%", "%xt%mia%-1%1%850%\0"s);
  // Stopping is an activation of "-1", and the server answers it with mission 0.
  wire_.server().Answer("%xt%o%mia%-1%-1%", "%xt%mia%-1%1%0%\0"s);

  UI_Window_PetShop::Open(offered_, "6200", offered_.front(), nullptr);
  // The shop being open is not enough: the wait also covers the preview pet, which appears later
  // or together with it.
  ASSERT_TRUE(Until([] { return UI_Window_PetShop::instance() && UI_Window_PetShop::instance()->spawnedPetInfo(); }))
      << t().log().Dump();
  UI_Window_PetShop& shop = *UI_Window_PetShop::instance();
  EXPECT_NE(DumpUi().find("UI_Window_PetShop"), std::string::npos) << DumpUi();
  shop.BtnClicked_Next();
  t().Frames(4);
  shop.BtnClicked_Next();
  // The random name of the two one-word barrels, word 1 directly followed by word 2.
  ASSERT_TRUE(Until([] {
    const UI_Window_PetShop_CreateName* naming = UI_Window_PetShop_CreateName::instance();
    return naming && naming->label_generatedName && naming->label_generatedName->text == "Sunpaw";
  })) << DumpUi();
  EXPECT_NE(DumpUi().find("UI_Window_PetShop_CreateName"), std::string::npos) << DumpUi();
  UI_Window_PetShop_CreateName::instance()->BtnClicked_Purchase();
  // One press sets off a chain: "pb" goes out, its reply brings pet 77, then "ps" is sent for it.
  // Waiting for the switch and for the closed shop covers the whole chain.
  ASSERT_TRUE(Until([&] { return !Received("ps").empty() && !UI_Window_PetShop::instance(); })) << t().log().Dump();
  const std::vector<std::string> bought = Received("pb");
  // Guards the index below and shows that one press buys one pet.
  ASSERT_EQ(bought.size(), 1u);
  // Store, pet, count, the two words, pattern, three body colours and the eye colour (none on
  // these defs), eyes, extra options.
  EXPECT_EQ(bought[0], "%xt%o%pb%-1%6200%210%1%601%701%301%%%%%501%0%") << "the twelve values in order";
  // The client can know 77 only from the buy reply, so this also proves that the reply was read
  // correctly.
  EXPECT_EQ(Received("ps"), std::vector<std::string>{"%xt%o%ps%-1%77%0%"});
  ASSERT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u);
  EXPECT_EQ(UI_Popup_PetAdoption::Openings()[0].pet->invId, 77);
  ASSERT_NE(me_->GetPetWithInvId(77), nullptr);

  UI_Window_Missions::OpenWindow();
  ASSERT_TRUE(Until([] { return UI_Window_Missions::instance() && UI_Window_Missions::instance()->IsOpen(); }))
      << t().log().Dump();
  EXPECT_NE(DumpUi().find("UI_Window_Missions"), std::string::npos) << DumpUi();
  UI_Window_Missions& missions = *UI_Window_Missions::instance();
  t().Frames(8);  // the rows' deferred build
  UI_Window_MissionDetails* details = Details(missions, "800");
  ASSERT_NE(details, nullptr);
  // No mission is active yet, so this start goes straight to the server, unlike the next one,
  // which has to be confirmed.
  details->BtnClicked_StartMission();
  ASSERT_TRUE(Until([] { return Me::ActiveMissionDefId == "800"; })) << t().log().Dump();
  details = Details(missions, "850");
  details->BtnClicked_StartMission();
  ASSERT_TRUE(Until([] { return KVRTWindowManager::CurrentPopup() != nullptr; })) << "the switch is asked first";
  // The request for "850" waits for this answer.
  PressPopup("btn_yes");
  ASSERT_TRUE(Until([] { return Me::ActiveMissionDefId == "850"; })) << t().log().Dump();
  details->BtnClicked_StopMission();
  // Either value means that no mission is active: "0" as the server writes it, "-1" as the client
  // asks for it.
  ASSERT_TRUE(Until([] { return Me::ActiveMissionDefId == "0" || Me::ActiveMissionDefId == "-1"; }))
      << t().log().Dump();
  // Exactly three requests: switching from 800 to 850 sends no separate stop in between.
  EXPECT_EQ(Received("mia"), (std::vector<std::string>{"%xt%o%mia%-1%800%", "%xt%o%mia%-1%850%", "%xt%o%mia%-1%-1%"}));
  // Clears the missions window away and gives the close some frames before the map opens.
  KVRTWindowManager::CloseAll(true, nullptr);
  t().Frames(8);

  UI_Window_Map3D::OpenWindow();
  ASSERT_TRUE(Until([] { return UI_Window_Map3D::instance() && UI_Window_Map3D::instance()->IsOpen(); }))
      << t().log().Dump();
  EXPECT_NE(DumpUi().find("UI_Window_Map3D"), std::string::npos) << DumpUi();
}

}  // namespace
