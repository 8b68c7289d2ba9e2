// The overlay over an actor: the name bar's alpha by camera distance and camera mode, the
// terrain mode's cut, the two-tap player card, and the chat, host-game and emote bubbles with
// their time-outs, mentions and the lines the server relays.
#include "ui/hud/UI_Actor.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Pet.h"
#include "dens/InteractableEmote.h"
#include "actors/MoverRig.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/CanvasGraphic.h"
#include "engine/RectTransform.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/ChatMessages.h"
#include "ui/hud/UI_NameBadge.h"
#include "ui/social/UI_BuddyCard.h"
#include "util/SharedUtils.h"
#include "world/EdibleEmote.h"
#include "world/Touchable.h"

namespace {

using namespace ActorTests;

// The model road's display animal, a frame after it is asked for: a body 3 units ahead of the
// parent whose child carries a mesh collider.
Engine::Routine PlaceDisplayAnimal(Engine::Ref<Engine::Transform> parent, std::function<void(GameObject*)> keep) {
  co_yield nullptr;
  if (!parent) co_return;
  GameObject* body = GameObject::Create("FoxDisplay");
  body->transform()->SetParent(parent.get(), false);
  body->transform()->SetLocalPosition({0, 0, 3});
  GameObject* hit = GameObject::Create("Hit");
  hit->transform()->SetParent(body->transform(), false);
  hit->AddComponent<Engine::MeshCollider>();
  keep(body);
}

class UI_ActorTest : public MoverRig {
 protected:
  UI_ActorTest() {
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    for (auto [id, text] : std::vector<std::pair<const char*, const char*>>{{"17458", "..."}, {"27647", "Play me!"}, {"900", "Checkers"}, {"2577", "Open"}, {"910", "Fox"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts->CacheDef(def);
    }
    GameObject* canvasObject = GameObject::Create("UI_Actor_Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<UI_Actor_Canvas>();
    UserInfo::Me::SetUser(UserInfo::Create("robin", UserNameStatus::Moderated, 1));
    local_ = MakeLocal(true);
    local_->userInfo = UserInfo::Me::User();
    UI_Actor::deviceQuality = [this] { return quality_; };
  }
  ~UI_ActorTest() override {
    UI_Actor::deviceQuality = nullptr;
    UI_BuddyCard::openings.clear();
  }
  // An overlay with a name bar, a chat bubble (text and title) and an emote bubble.
  UI_Actor* Overlay(ActorBase* actor) {
    GameObject* go = GameObject::Create("UI_Actor");
    go->transform()->SetParent(UI_Actor_Canvas::instance()->transform(), false);
    auto* overlay = go->AddComponent<UI_Actor>();
    auto child = [](const std::string& name, GameObject* parent) {
      GameObject* c = GameObject::Create(name);
      c->transform()->SetParent(parent->transform(), false);
      return c;
    };
    GameObject* root = child("Root", go);
    overlay->root = root;
    GameObject* panel = child("NameBarPanel", root);
    overlay->nameBarPanelTrans = panel->AddComponent<Engine::RectTransform>();
    GameObject* bar = child("NameBar", panel);
    overlay->nameBarTrans = bar->AddComponent<Engine::RectTransform>();
    overlay->nameBarCanvasGroup = bar->AddComponent<Engine::CanvasGroup>();
    overlay->nameBadge = child("Badge", bar)->AddComponent<UI_NameBadge>();
    overlay->nameBadge->slotBar.text = child("BarText", overlay->nameBadge->gameObject())->AddComponent<Engine::Text>();
    GameObject* bubble = child("Chat", root);
    overlay->chatBubbleTrans = bubble->AddComponent<Engine::RectTransform>();
    overlay->chatBubbleBG = bubble->AddComponent<Engine::Image>();
    overlay->chatBubbleChatText = child("Text", bubble)->AddComponent<Engine::Text>();
    overlay->chatBubbleTitleText = child("Title", bubble)->AddComponent<Engine::Text>();
    GameObject* emote = child("Emote", root);
    overlay->emoteBubbleTrans = emote->AddComponent<Engine::RectTransform>();
    overlay->InitWithActor(actor);
    net_.t().Frames(1);  // the set-up routine finds the record
    return overlay;
  }
  // A shared tray emote of three pieces whose taps take emote "601".
  static std::shared_ptr<AvatarEmoteDef> TrayDef() {
    auto def = std::make_shared<AvatarEmoteDef>();
    def->defID = "600";
    def->isPersistent = true;
    def->duration = 5;
    def->sharedChildMeshCount = 3;
    def->sharedChildrenDefIDs = {"601"};
    return def;
  }
  // The tray's object as its model arrives: a base and the pieces 1 to 3.
  static GameObject* TrayObject() {
    GameObject* tray = GameObject::Create("Tray");
    for (const char* name : {"Base", "Piece_1", "Piece_2", "Piece_3"})
      GameObject::Create(name)->transform()->SetParent(tray->transform(), false);
    return tray;
  }
  // Shows a persistent emote as a server line would, then places `built` as its load does.
  void ShowPersistent(UI_Actor* overlay, const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data,
                      GameObject* built) {
    overlay->ShowEmote(def, data, false);
    net_.t().Frames(2);  // the load ends at once: no object cache in the rig
    ASSERT_FALSE(overlay->persistentEmoteLoading());
    overlay->ApplyPersistentEmote(built, data);
  }
  static std::vector<bool> PiecesShown(GameObject* tray) {
    std::vector<bool> shown;
    for (const char* name : {"Piece_1", "Piece_2", "Piece_3"})
      shown.push_back(tray->transform()->Find(name)->gameObject()->activeSelf());
    return shown;
  }
  void Run(UI_Actor* overlay, float seconds) {
    for (float left = seconds; left > 1e-6f; left -= 0.1f) overlay->Step(std::min(0.1f, left));
  }

  Avatar_Local* local_ = nullptr;
  int32_t quality_ = 30;
};

TEST_F(UI_ActorTest, ARemoteBarFadesWithTheCameraDistance) {
  Avatar_Network* remote = MakeRemote(5, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  ASSERT_EQ(overlay->CurrentNameBarState(), UI_Actor::NameBarState::Standard);
  Engine::Transform* base = overlay->BaseNode();
  ASSERT_NE(base, nullptr);
  struct Case {
    float distance, alpha;
  } cases[] = {{8, 1}, {13.5f, 0.75f}, {19.5f, 0}, {40, 0}};
  quality_ = 5;  // low quality snaps to shown or hidden; the alpha itself is read at high quality
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    quality_ = 30;
    // Straight up from the base, far from the local avatar's side rule.
    camera_->transform()->SetPosition(base->position() + Vector3{0, c.distance, 0});
    local_->transform()->SetPosition(base->position() + Vector3{10, 0, -10});
    overlay->nameBarCanvasGroup->alpha = c.alpha;  // the easing target
    overlay->nameBarCanvasGroup->gameObject()->SetActive(true);
    overlay->Step(0.016f);
    EXPECT_NEAR(overlay->nameBarAlpha(), c.alpha, 1e-4f);
  }
  // From 0 the bar eases towards 1 by frame time x 4.
  camera_->transform()->SetPosition(base->position() + Vector3{0, 5, 0});
  overlay->nameBarCanvasGroup->alpha = 0.5f;
  overlay->Step(0.1f);
  EXPECT_NEAR(overlay->nameBarAlpha(), 0.5f + 0.5f * 0.4f, 1e-4f);
  // In the camera's game-controlled mode the bar shows at any distance.
  PlayerCamera::instance()->SetMode(PlayerCameraMode::GameControlled);
  camera_->transform()->SetPosition(base->position() + Vector3{0, 60, 0});
  overlay->nameBarCanvasGroup->alpha = 1;
  overlay->Step(0.1f);
  EXPECT_NEAR(overlay->nameBarAlpha(), 1, 1e-4f);
}

TEST_F(UI_ActorTest, TheTerrainModeHidesFarActorsAndThoseBehindTheCamera) {
  Avatar_Network* remote = MakeRemote(6, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  PlayerCamera::instance()->SetMode(PlayerCameraMode::TargetLocalPlayerTerrain);
  camera_->transform()->SetPositionAndRotation({0, 2, -5}, Engine::Quaternion::identity());
  struct Case {
    Vector3 local;
    Vector3 remote;
    bool visible;
  } cases[] = {{{0, 0, 0}, {0, 0, 29.9f}, true}, {{0, 0, 0}, {0, 0, 30.5f}, false}, {{0, 0, 0}, {0, 0, -8}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote.z);
    local_->transform()->SetPosition(c.local);
    remote->transform()->SetPosition(c.remote);
    overlay->Step(0.016f);
    EXPECT_EQ(overlay->root->activeSelf(), c.visible);
  }
}

TEST_F(UI_ActorTest, TwoTapsWithinTwoSecondsOpenThePlayerCard) {
  Avatar_Network* remote = MakeRemote(7, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  overlay->OnNameBarClick();
  EXPECT_EQ(overlay->CurrentNameBarState(), UI_Actor::NameBarState::Selected);
  EXPECT_EQ(overlay->nameBadge->BarLabel(), "Open");
  overlay->OnNameBarClick();
  EXPECT_EQ(UI_BuddyCard::openings, std::vector<std::string>{"user7"});
  EXPECT_EQ(overlay->CurrentNameBarState(), UI_Actor::NameBarState::Standard);

  overlay->OnNameBarClick();
  camera_->transform()->SetPosition(overlay->BaseNode()->position() + Vector3{0, 4, 0});
  local_->transform()->SetPosition({10, 0, -10});
  for (int i = 0; i < 25; ++i) {
    camera_->transform()->SetPosition(overlay->BaseNode()->position() + Vector3{0, 4.0f + 0.01f * static_cast<float>(i), 0});
    overlay->Step(0.1f);
  }
  EXPECT_EQ(overlay->CurrentNameBarState(), UI_Actor::NameBarState::Standard);
  EXPECT_NE(overlay->nameBadge->BarLabel(), "Open");
  EXPECT_EQ(UI_BuddyCard::openings.size(), 1u);
}

TEST_F(UI_ActorTest, AChatLineShowsEightSecondsAndARepeatNeitherPopsNorExtendsIt) {
  Avatar_Network* remote = MakeRemote(8, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  overlay->ShowChat("...");
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::Off) << "the ellipsis shows nothing";
  overlay->ShowChat("hello");
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::Chat);
  Run(overlay, 5);
  overlay->ShowChat("hello");
  EXPECT_NEAR(*overlay->currentBubbleTimer(), 3, 1e-3f) << "the same text keeps its time-out";
  overlay->ShowChat("bye");
  EXPECT_NEAR(*overlay->currentBubbleTimer(), 8, 1e-3f) << "a new line pops in again";
  Run(overlay, 7.9f);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::Chat);
  Run(overlay, 0.2f);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::Off);
}

TEST_F(UI_ActorTest, MentionsOfTheLocalPlayerAreColouredAndEveryAtIsDropped) {
  UserInfo::Me::User()->SetUserVarLocal("19938", 1 << 3);  // name bars show user names
  Avatar_Network* remote = MakeRemote(9, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  overlay->_atNameColor = {1, 0, 0, 1};
  struct Case {
    const char* said;
    const char* shown;
  } cases[] = {{"hi @robin", "hi <color=#FF0000>robin</color>"}, {"mail me @ home", "mail me  home"}, {"robin @", "robin "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    overlay->ShowChat(c.said);
    EXPECT_EQ(overlay->chatText(), c.shown);
  }
}

TEST_F(UI_ActorTest, AHostedGameKeepsItsBubbleAndAChatLineReturnsToIt) {
  Avatar_Network* remote = MakeRemote(10, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  auto game = std::make_shared<MiniGameDef>();
  game->defID = "40801";
  game->localizedNameID = "900";
  overlay->ShowHostPVPBubble(game);
  ASSERT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostPVP);
  EXPECT_EQ(overlay->titleText(), "Play me!");
  EXPECT_EQ(overlay->chatText(), "Checkers");
  EXPECT_FALSE(overlay->currentBubbleTimer().has_value());
  auto still = std::make_shared<AvatarEmoteDef>();
  still->defID = "12";
  still->duration = 0;
  overlay->ShowEmote(still, "", false);
  EXPECT_EQ(overlay->currentEmoteBubbleDef(), nullptr) << "a still emote is ignored while hosting";
  overlay->ShowChat("anyone?");
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostPVPChat);
  Run(overlay, 8.1f);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostPVP);
  EXPECT_EQ(overlay->titleText(), "Play me!");
  Run(overlay, 30);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostPVP);
}

// The local player's "sending" ellipsis ("..." here) never replaces a chat line; on a hosted
// game's bubble it shows, but without the chat gesture a real line plays.
TEST_F(UI_ActorTest, TheSendingEllipsisShowsOnlyOverAHostedGameAndPlaysNoGesture) {
  auto game = std::make_shared<MiniGameDef>();
  game->defID = "40801";
  game->localizedNameID = "900";
  struct Case {
    const char* name;
    bool hosting;
    const char* said;
    UI_Actor::BubbleState state;
    const char* shown;
    const char* animation;
  } cases[] = {
      {"hosting, ellipsis", true, "...", UI_Actor::BubbleState::HostPVPChat, "...", "Movement"},
      {"hosting, a line", true, "hi", UI_Actor::BubbleState::HostPVPChat, "hi", "Social_Chat"},
      {"chatting, ellipsis", false, "...", UI_Actor::BubbleState::Chat, "hello", "Movement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_Actor* overlay = Overlay(local_);
    local_->Mesh()->SetCurrentAnimationName("Movement");
    if (c.hosting) {
      overlay->ShowHostPVPBubble(game);
    } else {
      overlay->ShowChat("hello");
      Run(overlay, 2);
    }
    local_->Mesh()->SetCurrentAnimationName("Movement");
    overlay->ShowChat(c.said);
    EXPECT_EQ(overlay->CurrentBubbleState(), c.state);
    EXPECT_EQ(overlay->chatText(), c.shown);
    EXPECT_EQ(local_->Mesh()->CurrentAnimationName(), c.animation);
    if (!c.hosting) {
      EXPECT_NEAR(*overlay->currentBubbleTimer(), 6, 1e-3f) << "the line keeps its time-out";
    }
    Engine::Object::DestroyImmediate(overlay->gameObject());
  }
}

TEST_F(UI_ActorTest, RelayedChatReachesOnlyTheSpeakersOverlayAndAPetHasNoBar) {
  Avatar_Network* remote = MakeRemote(11, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  auto send = [](int32_t speaker, const std::string& text) {
    auto fields = std::make_shared<XtMessage::Fields>(XtMessage::Fields{"uc", "1", std::to_string(speaker), text, "0"});
    ChatMessage chat(fields);
    ChatTypedMessage typed(chat);
    typed.TypedMessage = text;
    CoreMessageManager::SendTaggedMessage(NetworkEventID::ChatTyped, typed);
  };
  send(99, "nobody here");
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::Off);
  send(11, "over here");
  EXPECT_EQ(overlay->chatText(), "over here");
  Engine::Object::DestroyImmediate(overlay->gameObject());
  send(11, "gone");  // no listener left behind

  GameObject* go = GameObject::Create("(Pet) rex");
  go->AddComponent<ActorMesh>();
  auto* pet = go->AddComponent<Actor_Pet>();
  pet->userInfo = UserInfo::Me::User();
  UI_Actor* petOverlay = Overlay(pet);
  EXPECT_EQ(petOverlay->CurrentNameBarState(), UI_Actor::NameBarState::Off);
  EXPECT_FALSE(petOverlay->nameBarTrans->gameObject()->activeSelf());
}

TEST_F(UI_ActorTest, AnotherPlayersTrayShowsTheListedPiecesTappableAndAnUpdateHidesTheTakenOnes) {
  Avatar_Network* remote = MakeRemote(12, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  GameObject* tray = TrayObject();
  ShowPersistent(overlay, TrayDef(), R"({"userID":12,"type":1,"meshID":-1,"actMeshIDs":[2,3]})", tray);
  ASSERT_EQ(overlay->currentPersistentEmoteObject(), tray);
  EXPECT_EQ(PiecesShown(tray), (std::vector<bool>{false, true, true}));
  for (int i : {2, 3}) {
    SCOPED_TRACE(i);
    GameObject* piece = tray->transform()->Find("Piece_" + std::to_string(i))->gameObject();
    const auto* touch = piece->GetComponent<Touchable>();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->isTappable);
    EXPECT_EQ(touch->UsesTouchLayerID(), "34325");
    const auto* tap = piece->GetComponent<InteractableEmote>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->sharedTapEmoteID, "601");
    EXPECT_EQ(tap->sharedTapEmoteIndex, i);
  }
  EXPECT_EQ(remote->info()->persistentEmoteData, R"({"userID":12,"type":1,"meshID":-1,"actMeshIDs":[2,3]})");

  // The same tray again lists only piece 3: piece 2 goes, the gone piece 1 stays gone.
  overlay->ShowEmote(TrayDef(), R"({"userID":12,"type":1,"meshID":-1,"actMeshIDs":[3]})", false);
  EXPECT_EQ(overlay->currentPersistentEmoteObject(), tray);
  EXPECT_EQ(PiecesShown(tray), (std::vector<bool>{false, false, true}));
  // A list naming a piece the tray lacks changes only the pieces it has.
  overlay->ShowEmote(TrayDef(), R"({"userID":12,"type":1,"meshID":-1,"actMeshIDs":[3,7]})", false);
  EXPECT_EQ(PiecesShown(tray), (std::vector<bool>{false, false, true}));
}

TEST_F(UI_ActorTest, BadEmoteInputShowsNothingAndUnreadableOptionsCountAsAbsent) {
  Avatar_Network* remote = MakeRemote(13, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  overlay->ShowEmote(nullptr, R"({"type":1})", false);
  EXPECT_EQ(overlay->currentEmoteBubbleDef(), nullptr);
  EXPECT_EQ(overlay->currentPersistentEmoteDef(), nullptr);
  EXPECT_FALSE(overlay->persistentEmoteLoading());

  // Unreadable options: the tray shows as it came, no piece is made tappable.
  GameObject* tray = TrayObject();
  ShowPersistent(overlay, TrayDef(), "{not json", tray);
  EXPECT_EQ(overlay->CurrentPersistentEmoteState(), UI_Actor::PersistentEmoteState::Active);
  EXPECT_EQ(PiecesShown(tray), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(tray->GetComponentsInChildren<Touchable>(true).size(), 0u);
  // An unreadable update is no tray update: the emote is replaced (its object goes).
  overlay->ShowEmote(TrayDef(), "[1,", false);
  EXPECT_EQ(overlay->CurrentPersistentEmoteState(), UI_Actor::PersistentEmoteState::Off);
  EXPECT_EQ(overlay->currentPersistentEmoteObject(), nullptr);
}

// The local player's tray lists the pieces still on it; another player shows a piece taken from
// it (a Single of that tray). The last piece taken clears the local emote on the server ("-2");
// with pieces left the local avatar emotes the tray again with the rest.
TEST_F(UI_ActorTest, APieceTakenFromTheLocalTrayUpdatesItAndTheLastOneClearsIt) {
  struct Case {
    const char* name;
    const char* left;  // the local tray's pieces before the take
    bool cleared;
  } cases[] = {{"the last piece", "[2]", true}, {"one of two", "[2,3]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mine = std::make_shared<AvatarInfo>(1);
    mine->setUserInfo(UserInfo::Me::User());
    mine->persistentEmoteData = std::string(R"({"userID":1,"type":1,"meshID":-1,"actMeshIDs":)") + c.left + "}";
    local_->setInfo(mine);
    UserInfo::Me::User()->CurrentAvatar = local_;
    net_.real().messages.clear();
    Avatar_Network* taker = MakeRemote(14, {0, 0, 0});
    UI_Actor* overlay = Overlay(taker);
    GameObject* piece = TrayObject();
    ShowPersistent(overlay, TrayDef(), R"({"userID":1,"type":2,"meshID":2,"actMeshIDs":[]})", piece);
    EXPECT_EQ(PiecesShown(piece), (std::vector<bool>{false, true, false})) << "only the taken piece";
    EXPECT_FALSE(piece->transform()->Find("Base")->gameObject()->activeSelf());
    std::vector<std::string> sent;
    for (const auto& [text, room] : net_.real().messages) sent.push_back(text);
    if (c.cleared) {
      EXPECT_EQ(sent, std::vector<std::string>{"-2%2"});
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].rfind("600|", 0), 0u) << sent[0];
      EXPECT_NE(sent[0].find(R"("actMeshIDs":[3])"), std::string::npos) << sent[0];
    }
    Engine::Object::DestroyImmediate(overlay->gameObject());
    Engine::Object::DestroyImmediate(taker->gameObject());
  }
}

TEST_F(UI_ActorTest, TheLocalPlayersEdibleEmoteIsTappableAsAWhole) {
  UI_Actor* overlay = Overlay(local_);
  auto cake = std::make_shared<AvatarEmoteDef>();
  cake->defID = "610";
  cake->isPersistent = true;
  cake->isEdible = true;
  GameObject* built = GameObject::Create("Cake");
  ShowPersistent(overlay, cake, "", built);
  const auto* touch = built->GetComponent<Touchable>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->UsesTouchLayerID(), "34325");
  EXPECT_NE(built->GetComponent<EdibleEmote>(), nullptr);
}

// A hosted trade of an item without a flat picture: the bubble names the item, and its model
// (here the display pet the model road places) stands under the bubble at 0.3 scale, centred, without mesh colliders,
// turning a full turn every 4 s; hiding the bubble takes the model away.
TEST_F(UI_ActorTest, AHostedTradeItemWithoutAPictureShowsItsModelTurning) {
  const SharedUtils::ModelEnvironment saved = SharedUtils::ModelEnv();
  SharedUtils::ModelEnv().spawnPet = [](std::shared_ptr<PetInfo>, Engine::Transform* parent, bool, bool,
                                        std::function<void(GameObject*)> keep) {
    return PlaceDisplayAnimal(parent, std::move(keep));
  };
  Avatar_Network* remote = MakeRemote(15, {0, 0, 0});
  UI_Actor* overlay = Overlay(remote);
  GameObject* models = GameObject::Create("ModelParent");
  models->transform()->SetParent(overlay->root->transform(), false);
  models->SetLayer(5);
  overlay->modelParent = models->transform();
  GameObject* picture = GameObject::Create("Picture");
  picture->transform()->SetParent(overlay->root->transform(), false);
  overlay->tradeItemImage = picture->AddComponent<Engine::RawImage>();
  overlay->tradeItemTextureTarget = picture->AddComponent<Engine::UITexture>();

  auto fox = std::make_shared<AvatarDef>();
  fox->defID = "260";
  fox->defName = "Pet_Fox";
  fox->localizedNameID = "910";
  fox->petTraitRef = "3001";  // a pet
  auto item = std::make_shared<PurchasedItemInfo>();
  overlay->ShowHostTradeBubble(std::make_shared<TradeItem>(TradeItemType::Pet, item, "user15"), fox);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostTrade);
  EXPECT_EQ(overlay->titleText(), "Trade Me!");
  EXPECT_EQ(overlay->chatText(), "Fox");
  net_.t().Frames(6);
  ASSERT_EQ(models->transform()->childCount(), 1);
  Engine::Transform* model = models->transform()->GetChild(0);
  EXPECT_EQ(model->gameObject()->name(), "Pet_Fox");
  EXPECT_EQ(model->gameObject()->layer(), 5);
  EXPECT_EQ(model->localScale(), (Vector3{0.3f, 0.3f, 0.3f}));
  ASSERT_EQ(model->childCount(), 1);
  Engine::Transform* body = model->GetChild(0);
  EXPECT_EQ(body->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(models->GetComponentsInChildren<Engine::MeshCollider>(true).empty());
  EXPECT_FALSE(overlay->tradeItemImage->enabled());
  // A quarter turn a second, the same way round.
  const float start = body->localEulerAngles().y;
  net_.t().Frames(60);
  EXPECT_NEAR(std::fmod(body->localEulerAngles().y - start + 360, 360.0f), 90, 3);
  net_.t().Frames(60);
  EXPECT_NEAR(std::fmod(body->localEulerAngles().y - start + 360, 360.0f), 180, 3);
  // A chat line shows in the bubble for 8 s, then the trade comes back with its model.
  overlay->ShowChat("swap?");
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostTradeChat);
  Run(overlay, 8.1f);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::HostTrade);
  EXPECT_EQ(overlay->titleText(), "Trade Me!");
  EXPECT_EQ(models->transform()->childCount(), 1);
  overlay->HideHostTradeBubble();
  net_.t().Frames(1);
  EXPECT_EQ(overlay->CurrentBubbleState(), UI_Actor::BubbleState::Off);
  EXPECT_EQ(models->transform()->childCount(), 0);
  SharedUtils::ModelEnv() = saved;
}

}  // namespace
