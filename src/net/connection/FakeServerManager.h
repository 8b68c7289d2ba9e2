#pragma once
// The offline fake server: in fake-server mode it answers a small set of requests locally, built
// as the real server's replies and handed to the same entry points (the reply router, the JSON
// log-in path). Connect marks it connected and reports "Network.OnSfsConnected" success in the
// next update; Login answers with the built-in log-in object and then (once the den item and
// avatar accessory charts are loaded) replaces the player's clothing and den items by one item
// per def and colour set, numbered down from 9999, and sets the gems to 10000. Requests and chat
// are queued with the time they came and answered one per update, never in the frame they came.
// Unknown commands, and switches, buys and recycles the player's inventory does not allow, are
// dropped (the last with a logged error). On the production tier it does nothing.
//
// Replies follow the layouts their reply handlers read: "ir"/"dir" take the ids from parameter 1
// on (0 is the count) and answer the whole gem balance, then the recycled ids; "dib" adds the def
// id and a den item record; "ps" puts the slot flag before the pet id (pet 0 empties the slot); "au" relays one avatar
// with one node. "rjp" joins the last room "rj" joined again (a mini-game's exit goes back there).
//
// The player's own den: "dj" of "den" + the player's name answers the room join, then the den's
// state as "ds". The den starts, at its first join, with one of the player's items of each def of
// the build setting "fakeServerDen" (den item def ids joined by '&'), set out in a row; a "ds"
// request changes it (a placement replaces the item's, a removal takes it out) and is answered
// with its entries as the server's "ds". A malformed "ds" request is logged and changes nothing.
//
// The claw machine's in-game messages ("mm" with "cp" or "cw"): "cp" charges the machine's price
// (the absolute value of its balance def) and wins with the den item of the build setting
// "fakeServerClawPrize" ("-1" when the gems do not cover the price; "0", a loss, without the
// setting or its def); "cw" answers "1" and then pushes that item as a gift ("gp").
//
// Co-op games and microgames (FakeServerCoop.cpp): the use event of a microgame room object
// ("re" "97714" with the object's id) starts its microgame ("mgs"), sends one state ("mgst") 2 s
// later and ends it ("mge") 2 s after that; only the ember melt object "97685" has a game here.
// The dragon dungeon ("mm" of def "87259") runs for the player alone: "dr" answers the party of
// one and a floor of three rooms, then the server's steps follow its countdowns or the client's
// "skc": the class and the vote, one battle room with one phantom, a round (the player's turn, the
// phantom's turn) and the final blow with the victory "ge" "1". A second "dr" starts it again.
//
// The phantom adventure ("mm" of def "52021", FakeServerPhantom.cpp): its join is followed by the
// start reply "ms" with the trees harvested today (none at first); "harvest" of a level not yet
// harvested answers "harvest" and adds the tuning's `seedsPerTree` to the paint seeds ("cu"), a
// second one is logged and unanswered; "spend" takes the seeds and adds the coins ("cu" for both);
// "spendCoins" answers "1" and takes the revive cost of global "83961" when the coins cover it,
// else "0"; "mGameChk" and "mGame" answer "mGame" "1" "1" (no challenge). "prizeSpin" and
// "prizeShow" are not answered: the client makes them up offline.
//
// The customizer's close ("az"): an avatar or pet slot other than the current one is switched to
// as "as" and "ps" would switch it (an animal or pet the player does not own is refused as there);
// worn clothing and looks the client has already written back itself.
//
// The treasure grid ("mm" of def "88100", FakeServerTreasureGrid.cpp) plays the puzzle of the
// build setting "fakeServerTreasureGrid" (rows joined by '&', row 0 first; 'g' a box of 5 gems,
// 'c' a chest, anything else a phantom; a built-in 7 × 7 board when unset; short rows are filled
// with phantoms up to the row count): "gs", "ps" and "ts" answer the board's hints (the lengths of
// the runs of good squares, column hints first); "cs" answers the box once, and takes a key for a
// phantom, sending "ook" when the third is gone ("cs" is then ignored until "cr"); "cr" "True"
// gives three keys, "False" (and "qp") ends the puzzle lost; the last good square ends it solved
// ("gf" with 10 gems per key); "oc" opens a found chest with 25 gems, and "aco" follows the last
// chest, or "gf" at once when none was found; "ce" answers 5 energy.
//
// Live trades (FakeServerTrade.cpp) with the offline clone only ("ti" naming another player fails
// with "tif" UserNotAvailable): "ti" is accepted at once ("tia"); "tu" is confirmed for the local
// player ("tu" success, the change's flag) and kept as the offer; "tr" is confirmed for the local
// player and, when it readies, the clone readies too ("tr" of "Clone"); "tra" completes the trade
// ("tc"): the offered items leave the player, the clone gives nothing. "tx", "tic" and "tir" end
// it unanswered.
//
// Paint-seed trees (FakeServerPaintTree.cpp): "rpta" answers whether the level's tree is ripe:
// ripe until it is harvested in this run; "rptu" harvests a ripe tree, adding the paint seeds of
// global "52754" to the player's balance ("cu"); a second use is logged and unanswered.
//
// Pushed gifts (FakeServerGifts.cpp): the build setting "fakeServerGifts", avatar accessory (or
// badge) def ids joined by '&', pushes one unredeemed gift per id ("gp", source User) at the first
// load of a world level this server joined (`PushGifts`, a debug aid). "gr" of a pushed gift
// answers it: accepted, the new item under the next free accessory inventory id (a badge names no
// item); declined, no item. "gr" of an unknown gift is logged and unanswered.
//
// New animals: "ab" answers the new animal under the next free avatar inventory id with the def
// id and the three name ids joined by '|' (a def no chart holds is refused: "0"); nothing is
// charged. "afp" (the fast pass) answers success.
//
// Duels with the offline clone (FakeServerDuels.cpp). Hosting a duel (the hosted-game chat
// message of the checkers game "91500" or the balloon duel "91510") is taken up by the clone 2 s
// later: the game's level is joined as "mj" joins it. Checkers then starts ("ms": the game id,
// empty, the player's and the clone's user ids, the player's avatar inventory id and name, the
// clone's): the player is `player1` and moves first ("start" "0" on its "ready"). The clone keeps
// the board in the player's coordinates: each "move" leg of the player must be one of the legal
// moves of the piece (a jump after a jump of the same turn), else it is logged and not played;
// on "endTurn" the player's men on row 7 are crowned and 1.5 s later the clone moves: its first
// piece in board order that can jump takes the jumps of that chain one after another (jumps
// only from each landing), else its first simple move; each leg goes as "move" in its own
// coordinates (row → 7 − row, column → 3 − column), 1.2 s apart, then "startTurn" 2.5 s after
// the last leg. When the player then has no legal move the clone sends "gameover" "1". With the
// build setting "fakeServerCheckersConcede" ("<n>[:<seconds>]"), from that many seconds after the
// start on, the clone gives the game up instead of taking its turn after the player's n-th ended
// turn of a game: "gameover" "0", the player's win (an unreadable value is logged and the clone
// plays on). The
// player's "gameover" ends the game; "mr" is answered by the clone's "mr" and the next "ready"
// starts a new game. The balloon duel answers "init" with the player in slot 0 and the clone in
// slot 1, "ready" with "start" and a seed (build setting "fakeServerBalloonSeed", default 1),
// each "score" with the totals (own colour and bonus add their points, a mine takes them off,
// whatever their sign; the opponent's colour changes nothing), the clone popping one purple
// balloon worth 10 every 5 s of the round, and "gameover" with the winner (2 for a tie) once the
// player sent it. "ag" of the clone answers its look: the player's own animal. Leaving the
// duel's room ("rj", "rjp") ends the duel: the clone stops playing. Malformed duel messages are
// logged and change nothing. "rjp" joins the room joined last by "rj" or "dj": a game left goes
// back to the den it was started from. Achievement progress ("qpr", "qpsp") is logged, not
// answered.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class AvatarInfo;
class BaseDef;
class LevelDef;
class Message;

class FakeServerManager : public SingletonManagerBase<FakeServerManager> {
  KVRT_TYPE(FakeServerManager, SingletonManagerBase<FakeServerManager>, "FakeServerManager")

 public:
  struct QueuedMessage {
    std::string cmd;
    std::vector<std::string> data;
    bool isWorld = false;
    int32_t roomId = 1;
    float respondTime = 0;
    int32_t frame = 0;  // the frame it came in
  };

  static constexpr const char* Separator = "%";
  static constexpr const char* ChatCommand = "%%STR%%";
  static constexpr const char* PhantomAdventureDefId = "52021";

  FakeServerManager() = default;
  FakeServerManager(const FakeServerManager& other) = default;

  // Scene data.
  bool _logVerbose = false;
  int32_t dummyCount = 0;
  bool dummyWorstCase = false;
  bool dummyAccessories = true;
  bool dummyPets = true;
  bool showFPS = false;

  bool isConnected = false;
  bool isLoggedIn = false;

  // Debug settings: items given at log-in, defs per kind (-1 every def) and colour sets per def.
  int32_t DELAY_MS_MIN = 100, DELAY_MS_MAX = 1000;
  int32_t NUM_AVT_ACC = -1, MAX_COLORS_PER_AVT_ACC = 1;
  int32_t NUM_PET_ACC = -1, MAX_COLORS_PER_PET_ACC = 1;
  int32_t NUM_DEN_ACC = -1, MAX_COLORS_PER_DEN_ACC = 1;
  // The build setting "fakeServerOutfit": accessory def ids joined by '&' that the log-in avatar
  // puts on once the items are given, asked of this server as a "iu" request (answered after the
  // avatar list), so headless sessions enter the world dressed. A def the player was not given
  // is logged and left out.
  static constexpr const char* OutfitSetting = "fakeServerOutfit";
  // The build setting "fakeServerAnimal": the def id of the animal the log-in lists.
  static constexpr const char* AnimalSetting = "fakeServerAnimal";
  // The build setting "fakeServerClone": accessory def ids joined by '&' (may be empty of ids, as
  // "&"). Set, each load of a world level this server joined spawns the offline clone
  // (`SpawnFakeClone`) wearing them, which replays the moves this server relays.
  static constexpr const char* CloneSetting = "fakeServerClone";
  static constexpr const char* DenSetting = "fakeServerDen";
  // The build setting "fakeServerPetPerch": "<den item def id>[:<perch index>]". Set, 2 s after
  // each load of the own den whose state holds an item of that def (the pet is in the room by
  // then), a "ddp" sends the player's primary pet to that perch of the item (not teleporting).
  static constexpr const char* PetPerchSetting = "fakeServerPetPerch";
  static constexpr const char* ClawPrizeSetting = "fakeServerClawPrize";
  static constexpr const char* TreasureGridSetting = "fakeServerTreasureGrid";
  static constexpr const char* TreasureGridGameId = "88100";
  static constexpr const char* CheckersGameId = "91500";
  static constexpr const char* BalloonPopGameId = "91510";
  static constexpr const char* BalloonSeedSetting = "fakeServerBalloonSeed";
  static constexpr const char* CheckersConcedeSetting = "fakeServerCheckersConcede";
  // The build setting "fakeServerVisitor": "<animal def id>:<colour def ids>:<accessory def ids>",
  // the lists joined by '&' (colours in the order body 1, body 2, pattern, eye; a list may be
  // empty). Set, each load of a world level this server joined announces another player, user
  // "Visitor", standing 3 units to the side of the local avatar: an "ac" of that animal in its
  // default look with these colours, then an "ilu" of the accessories it wears (each in its
  // first colour set). Ids no chart holds are logged and left out.
  static constexpr const char* VisitorSetting = "fakeServerVisitor";
  static constexpr const char* VisitorName = "Visitor";
  // The build setting "fakeServerBuddies": "<user name>:<1 online, else offline>" entries joined
  // by '&'. Set, the buddy list ("bul") follows the log-in's avatar list unasked, as a game server
  // sends it.
  static constexpr const char* BuddiesSetting = "fakeServerBuddies";
  // The build setting "fakeServerMail": "<sender>:<text>" entries joined by '&' (no '&' in a
  // text), the notes of the mail list ("el"), numbered from 1 in that order: a number is a phrase
  // id, other text a line typed in the reader's language. "er" marks a listed note read ("1" and
  // its id; "0" and "0" for another id) and later lists keep it read.
  static constexpr const char* MailSetting = "fakeServerMail";
  // The build setting "fakeServerMailPush": "<seconds>:<sender>:<text>" (a debug aid for the
  // mail badge). Set, that many seconds after the log-in this server pushes one new note ("ep")
  // from the sender, numbered after the notes of "fakeServerMail"; later mail lists hold it,
  // unread until it is read. An entry without its three parts is logged and nothing is pushed.
  static constexpr const char* MailPushSetting = "fakeServerMailPush";
  // The build setting "fakeServerFastPass": "1" gives the log-in account the pending fast-pass
  // flag, so the log-in leads to the first animal's choice and its "afp" (answered as accepted).
  static constexpr const char* FastPassSetting = "fakeServerFastPass";
  // The build setting "fakeServerClock": the world clock at log-in, in seconds since
  // 2015-01-01 00:00. Set, the log-in answer carries it and from then on the world clock runs
  // with the program's clock (the simulated one in a simulated run), so headless sessions meet a
  // chosen weather hour and day/night phase. A value that is no whole number is logged and the
  // device clock is kept.
  static constexpr const char* ClockSetting = "fakeServerClock";

  void Init() override;
  void MUpdate() override;
  void MOnDestroy() override;
  virtual void Connect();
  void Login(std::string_view userName, std::string_view password);
  void Logout() { isLoggedIn = false; }
  // Queues the request for the fake server; true (it is always taken).
  virtual bool MakeRequest(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                           bool restartKeepAlive);
  virtual void SendMessage(std::string text, int32_t roomId, int32_t userId);
  size_t QueuedCount() const { return queue_.size(); }

  // Debug tool: a random avatar wearing the accessories of "fakeServerClone" (unknown ids
  // logged and left out), handed to `spawnFakeClone`. False when nothing was spawned.
  static bool SpawnFakeClone();
  // Debug tool: the "ac" and "ilu" replies of the visitor of "fakeServerVisitor". False when
  // nothing was announced (no setting, an unknown animal or no place to stand).
  bool AnnounceVisitor();
  // Debug tool: the gifts of "fakeServerGifts", pushed as the server pushes gifts. The number
  // pushed (ids no chart holds are logged and left out).
  static constexpr const char* GiftsSetting = "fakeServerGifts";
  int32_t PushGifts();
  // Debug tool: set, the gifts are pushed once this many seconds after the start, in whatever room
  // the player is (a scripted session takes them late); missing or unreadable (-1), at the first
  // load of a world level.
  static constexpr const char* GiftsAfterSetting = "fakeServerGiftsAfter";
  static double GiftsAfterSeconds();
  // The fantasy animal (FakeServerFantasy.cpp): "fakeServerFantasyAnimal" ("<animal def id>:
  // <attribute>=<trait>&...:<upgrade ids joined by '&'>:<accessory def ids joined by '&'>") gives the
  // account one more animal with those traits and upgrades (read from its avatar-list record) and
  // dresses it in the player's items of those defs ("ilc"), once "fakeServerFantasyFrom" seconds of the program's clock have
  // passed after the first join (0 when unset; an unreadable value is logged and counts as 0).
  // False when nothing was given (a malformed setting or an unknown animal, logged).
  static constexpr const char* FantasyAnimalSetting = "fakeServerFantasyAnimal";
  static constexpr const char* FantasyAnimalFromSetting = "fakeServerFantasyFrom";
  static double FantasyAnimalFromSeconds();
  bool GiveFantasyAnimal();
  static constexpr const char* CloneUserName = "Clone";
  // One accessory gift record as the gift replies carry it (FakeServerGifts.cpp): the def's first
  // colour set, no upgrades and no custom data; `redeemedInvId` -1 while not redeemed.
  static std::vector<std::string> AccessoryGiftRecord(const std::string& defId, int32_t giftInvId, int32_t redeemedInvId);
  // The build setting "fakeServerRoomChest": "<chest def id>:<accessory def id>" (a debug aid for
  // room items, FakeServerRoomItems.cpp). Set, each load of a world level this server joined
  // spawns one room chest of that def ("ric": not member-only, expiring 10 minutes later, spawn
  // index 0); its use ("riu") answers success with the accessory as a redeemed gift, once. A use
  // of another item, or a second one, is answered as refused. A third part,
  // "<chest>:<accessory>:<level def id>", spawns it only in that level.
  static constexpr const char* RoomChestSetting = "fakeServerRoomChest";
  void PushRoomChest();
  // The build setting "fakeServerRoomPot": "<level def id>" (FakeServerRoomItems.cpp). Set, each
  // load of that world level pushes a pot of gold ("re" 80044: spawn index 0, expiring 10 minutes
  // later); its collection ("re" 80046) is logged and answered with the despawn ("re" 80045), once.
  static constexpr const char* RoomPotSetting = "fakeServerRoomPot";
  void PushRoomPot();
  bool CollectRoomPot();
  // The build setting "fakeServerRoomSpawns": "<level def id>:<potion def id>:<x>,<y>,<z>" with an
  // optional ":<from seconds>" (FakeServerRoomItems.cpp). Set, each load of that world level (from
  // that many seconds of the program's clock on) throws a room bomb of the potion in the player's
  // name ("ric" 63788), starts blossoming flowers that begin now ("re" 94034: spawn index 0,
  // expiring 10 minutes later) and drops one banana peel at the position ("re" 86569).
  static constexpr const char* RoomSpawnsSetting = "fakeServerRoomSpawns";
  void PushRoomSpawns();
  // The build setting "fakeServerAirdrop": "<room def id>:<item def id>" (FakeServerRoomItems.cpp).
  // Set, "aca" answers drop `AirdropDropId` of that item in that room, dropped a minute before the
  // request, not member-only, colour index 0; "ari" with that drop id and room answers success
  // once; any other claim, or a second one, is refused (logged, no reply). Unset, "aca" answers
  // no drop.
  static constexpr const char* AirdropSetting = "fakeServerAirdrop";
  static constexpr int32_t AirdropDropId = 4242;
  void CurrentAirdrop();
  void RedeemAirdrop(const std::vector<std::string>& params);
  // Level events (FakeServerLevelEvents.cpp). The build setting "fakeServerNightAnimal":
  // "<level def id>:<room object def id>:<spawn index>". Set, each load of that level places one
  // nocturnal-animal pick-up ("ric", expiring 10 minutes later on the client's world clock) at that
  // spawn index of the level's event groups; its use ("riu") answers success once. The build
  // setting "fakeServerIceBreak": "<level def id>:<seconds>". Set, joining that level moves the
  // world clock to that many seconds before the specific day and time of calendar "76242" (the
  // ice cavern's break), running on from there; joining another level gives the clock back.
  static constexpr const char* NightAnimalSetting = "fakeServerNightAnimal";
  static constexpr const char* IceBreakSetting = "fakeServerIceBreak";
  void PushNightAnimal();
  void MoveClockForIceBreak();
  // The build setting "fakeServerLightDark": the def id of a level holding the light-versus-dark
  // event (FakeServerLightDark.cpp). Set, each load of that level this server joined pushes the
  // event's room events: progress 60 % with 300 light and 299 dark points ("84029"), the turret
  // game's Ready state for 30 s ("84204"), and 3 s later a round result of 5 light to 2 dark
  // points ("84207").
  static constexpr const char* LightDarkSetting = "fakeServerLightDark";
  void PushLightDarkEvent();
  // Scare packages (FakeServerScareBus.cpp): "fakeServerScarePackage" ("<package def id>:<den
  // item def id>") gives one package at log-in (packages are given by this setting only) and
  // answers its "spr" once with "gii", a new den item of the second def in its first colours;
  // any other redemption is refused with error "97981".
  static constexpr const char* ScarePackageSetting = "fakeServerScarePackage";
  static bool IsScarePackageDef(const std::string& defId);
  static void GiveScarePackage();
  void RedeemScarePackage(const std::string& invIdText);
  bool scarePackageRedeemed_ = false;
  // Dinosaur eggs (FakeServerEggs.cpp): "fakeServerEggs" (pet def ids joined by ':') gives one
  // egg of each def at log-in; "peh" hatches a held egg into a pet of def "fakeServerHatchPet"
  // (the egg's own when unset); "fakeServerRoomHatch" ("<level def id>:<egg def id>:<pet def
  // id>") makes a second player hatch an egg ("prh") on each load of that level and right after
  // each egg the player hatches there.
  // "fakeServerDinoPet" ("<pet def id>:<level>") gives a grown dinosaur at log-in. Pets given at
  // log-in are numbered down from 9999, apart from the pets the player gets later (from 1 on).
  // "fakeServerEggsFrom" (seconds of the program's clock) holds the eggs and the dinosaur back
  // from log-in: they are given at the first world-level load from then on, before its pushes.
  static constexpr const char* EggsSetting = "fakeServerEggs";
  static constexpr const char* EggsFromSetting = "fakeServerEggsFrom";
  static constexpr const char* DinoPetSetting = "fakeServerDinoPet";
  static constexpr const char* HatchPetSetting = "fakeServerHatchPet";
  static constexpr const char* RoomHatchSetting = "fakeServerRoomHatch";
  static void GiveEggs();
  void GiveLateEggs();
  void HatchEgg(const std::string& invIdText, const std::string& eggDefId);
  void PushRoomHatch();
  // Pet machines (FakeServerEggs.cpp): "apa" turns a held pet of the given def into an animal of
  // def "fakeServerConvertAnimal" under the next avatar inventory id (not answered while the
  // setting is unset; refused for a pet the player lacks); "patr" redeems a held den item into a
  // pet of def "fakeServerAdoptPet" under the next pet inventory id (likewise).
  static constexpr const char* ConvertAnimalSetting = "fakeServerConvertAnimal";
  static constexpr const char* AdoptPetSetting = "fakeServerAdoptPet";
  // "fakeServerRoomAdoption" ("<level def id>:<pet def id>") makes a second player adopt a pet
  // ("pamu") on each load of that level.
  static constexpr const char* RoomAdoptionSetting = "fakeServerRoomAdoption";
  void PushRoomAdoption();
  // Prize pals (FakeServerPrizePal.cpp): the build setting "fakeServerPrizePal" ("<avatar
  // accessory def id>" or "<avatar accessory def id>:<prize-pal pet def id>"). Set, the player's
  // own "aiu" of a held prize-pal pet is answered with that accessory as a new item and its
  // redeemed gift; any other "aiu" is logged and unanswered. With a pet def, one pet of it is given
  // at log-in under inventory id PrizePalPetInvId (the pets the player gets later are numbered
  // below it, as without it). A malformed setting is logged and answers nothing.
  static constexpr const char* PrizePalSetting = "fakeServerPrizePal";
  static constexpr int32_t PrizePalPetInvId = 9701;
  void UsePrizePal(const std::string& invIdText);
  static void GivePrizePal();
  int32_t prizePalGifts_ = 0;
  void ConvertPet(const std::string& invIdText, const std::string& petDefId);
  void RedeemAdoptionToken(const std::string& invIdText);

  // Guest accounts (FakeServerAccounts.cpp), the offline stand-in of the account web service and
  // the account zone: `FindServerForCreateAccount` answers in the next update as the web service
  // names a game server ("Network.OnApiLogin" Success), so the network manager connects here;
  // `LoginToAccountZone` answers in the next update with "Network.OnSfsLogin" success. "lcg" then
  // makes a guest account, "Guest" and a number, with a made-up log-in token ("lcg" status 1, the
  // name, the token); its later log-in lists the chosen animal under the chosen name ids, with
  // the tutorial done and the account not registered. An "lcg" without an animal of the avatar
  // chart is logged and refused (status 0).
  struct GuestAccount {
    std::string userName, token, avDefID;
    std::string avatarName;  // the three name ids joined by '|'
  };
  static void FindServerForCreateAccount();
  void LoginToAccountZone();
  const GuestAccount* FindGuest(std::string_view userName) const;

  // The built-in log-in answer for a user name (JSON text), with the world clock at `velmoraTime`;
  // a guest made here gets its own name and flags.
  static std::string LoginAnswer(std::string_view userName, int32_t userId, int64_t velmoraTime, int32_t petInvId,
                                 const GuestAccount* guest = nullptr);
  // The account's user variables the server holds: set on the local record after the log-in
  // answer is read and before the log-in is announced, as a real server's account carries them.
  // A variable without a def in the user-variable chart is not kept.
  static constexpr const char* SocialContractVar = "86089";
  static void SetAccountUserVars();

  // Seams for what other layers own: the level def of a name (unset: the level chart) and the
  // clearing of every avatar on a room join (unset: nothing).
  inline static std::function<std::shared_ptr<LevelDef>(const std::string& name)> levelByName;
  inline static std::function<void()> clearAvatars;
  // The level of a mini-game def id (unset: the mini-game chart's level reference), the item def
  // of a kind (unset: the avatar accessory, pet accessory or den item chart) and a kind's defs in
  // chart order (unset: the chart's def list; set, the charts count as loaded).
  inline static std::function<std::shared_ptr<LevelDef>(const std::string& miniGameDefId)> miniGameLevel;
  inline static std::function<std::shared_ptr<BaseDef>(InventoryType kind, const std::string& defId)> itemDef;
  inline static std::function<std::vector<std::shared_ptr<BaseDef>>(InventoryType kind)> catalogue;
  // Places the offline clone of a record where the local avatar stands (installed by the avatar
  // manager; unset: no clone). True when a clone was made.
  inline static std::function<bool(const std::shared_ptr<AvatarInfo>& record)> spawnFakeClone;
  // Where the local avatar stands, x y z (installed by the avatar manager; unset or empty: no
  // local avatar).
  inline static std::function<std::vector<float>()> localAvatarPlace;

 private:
  void OnLevelLoaded(Message& message);
  void HandleRequest(const QueuedMessage& message);
  void Reply(std::vector<std::string> fields);
  void RoomJoinReply(const std::string& roomPath, const std::string& levelDefId, const std::string& localizedNameId,
                     const std::string& displayName, bool worldLevel);
  bool OnProduction() const;
  void JoinRoom(const std::string& roomPath);
  void JoinDen(const std::string& roomPath);
  // One placed item of the own den: its inventory id and the eight placement fields of a "ds"
  // request (x, y, z, rotation, offset, scale, wall rotation, portal id).
  struct DenEntry {
    int32_t invId = 0;
    std::vector<std::string> placement;
  };
  void SeedDen();
  void SendDenPetPerch();
  static Engine::Routine SendDenPetPerchLater(Engine::Ref<FakeServerManager> self);
  void ChangeDenState(const std::vector<std::string>& params);
  // The reply entry of a den item: "1", def id, inventory id, placement, colours, portal name,
  // metadata and upgrades; "0" and the id for an item taken out. Empty when the player lacks it.
  static std::vector<std::string> DenReplyEntry(const DenEntry& entry, bool inUse);
  static std::string FakeDenLevel();
  // Den rooms and the hot-spot den: the build setting "fakeServerHotSpotDen" ("<den def id>:
  // <location def id>=<den item def id>&...") gives the own den's room (active) and the hot-spot
  // den's, and the items standing at its locations; "dc" switches rooms, "dos" fills or empties a
  // location. One location of the hot-spot den: its item's def id and inventory id (0: empty).
  struct HotSpotEntry {
    std::string locationDefId;
    std::string itemDefId;
    int32_t invId = 0;
  };
  static bool ReadHotSpotDenSetting(std::string& denDefId, std::vector<HotSpotEntry>& spots);
  static int32_t LoginDenRoomInvId();
  void GiveDenRooms();
  std::string ActiveDenLevel() const;
  bool InHotSpotDen() const;
  static std::vector<std::string> HotSpotReplyEntry(const HotSpotEntry& spot);
  void ReplyHotSpotState();
  // "dc": the den room of that inventory id becomes active; its state follows.
  void SwitchDen(const std::string& invIdText);
  // "ds" of the active room's items, then in the hot-spot den "dos" of its locations.
  void ReplyDenState();
  void ChangeHotSpot(const std::vector<std::string>& params);
  std::vector<HotSpotEntry> hotSpots_;
  // Den pets (FakeServerDenPets.cpp): "dda" assigns the player's pets to the own den (an entry per
  // pet: inventory id, "1" and x, y, z, rotation, wall rotation; or the id and "0" to take it out),
  // answered with its entries as the server's "dda"; every later join of the own den (not the
  // hot-spot den) is followed by a "dda" of the pets standing there. A malformed request, or one
  // naming a pet the player lacks, is logged and changes nothing.
  struct DenPetEntry {
    int32_t invId = 0;
    std::vector<std::string> placement;
  };
  void AssignDenPets(const std::vector<std::string>& params);
  void ReplyDenPets();
  static std::vector<std::string> DenPetReplyEntry(const DenPetEntry& entry, bool inUse);
  std::vector<DenPetEntry> denPets_;
  int32_t activeDenRoomInvId_ = 0;
  static std::vector<std::string> SettingDefIds(const std::string& joined);
  // A setting's fields between ':' in order, empty ones kept.
  static std::vector<std::string> SettingFields(const std::string& setting);
  // The inventory id of the player's first accessory of the def, as text; empty when there is none.
  static std::string OwnedAccessoryInvId(const std::string& defId);
  void JoinMiniGame(const std::string& miniGameDefId);
  // "mm": the def id, the sub-command, then its parameters (the signature last).
  void MiniGameMessage(const std::vector<std::string>& params);
  void ClawPlay(const std::string& miniGameDefId);
  void ClawClaim();
  // "re": the room events the player raises.
  void RoomEvent(const std::vector<std::string>& params);
  static Engine::Routine RunMicrogame(Engine::Ref<FakeServerManager> self, std::string objectId);
  static Engine::Routine PushLightDarkResult(Engine::Ref<FakeServerManager> self);
  // "dccu" and "dccp": the colour cloud's use and paint, pushed back for the local player (the
  // paint with body colours "2966" and "2965").
  void UseColorCloud(const std::string& cmd);
  void DungeonMessage(const std::string& code);
  void PhantomStart();
  void PhantomMessage(const std::vector<std::string>& params);
  void PhantomBalance(CurrencyType type, int32_t balance);
  // The treasure grid (FakeServerTreasureGrid.cpp).
  struct TreasureGridState;
  void TreasureGridMessage(const std::vector<std::string>& params);
  void TreasureGridStart(const std::string& sub, const std::string& difficulty);
  void TreasureGridSquare(const std::vector<std::string>& params);
  void TreasureGridEnd(bool solved);
  void TreasureGridChest(const std::vector<std::string>& params);
  std::shared_ptr<TreasureGridState> treasureGrid_;
  static Engine::Routine RunDungeon(Engine::Ref<FakeServerManager> self, int32_t run);
  // "rjp": the last room joined by "rj" again (dens and mini-games are never returned to).
  void JoinPreviousRoom();
  void AchievementProgress(const std::string& cmd, const std::vector<std::string>& params);
  void AvatarReply(std::vector<std::string> fields);
  // One avatar record as the replies carry it (def id, inventory id, item fields, look, attributes).
  static std::vector<std::string> AvatarRecordFields(const AvatarInfo& record, int32_t invId);
  void AvatarList(const std::vector<std::string>& params);
  void AddAvatar(const std::vector<std::string>& params);
  void SwitchAvatar(const std::string& invIdText);
  void AvatarUpdate(const std::vector<std::string>& node);
  void SwitchPet(const std::string& invIdText, const std::string& secondarySlot);
  // "az": the switches it asks for, answered as the server pushes them ("as", then "ps" per pet slot).
  void Customize(const std::vector<std::string>& params);
  void CreateGuestAccount(const std::vector<std::string>& params);
  void AnnounceAccountSteps();
  std::vector<GuestAccount> guests_;
  bool announceServerForCreate_ = false;
  bool announceAccountZone_ = false;
  // "zs" (def id, bit, state): the bit set or cleared in the stored value, answered as the server does.
  void SetUserVarBit(const std::vector<std::string>& params);
  // "afl": the avatar's flying flag, logged; a game server relays it to the room's other players.
  void AvatarFlight(const std::vector<std::string>& params);
  void Buy(InventoryType kind, const std::string& defId);
  void Recycle(InventoryType kind, const std::vector<std::string>& params);
  void UseClothing(const std::vector<std::string>& params);
  struct GivenCounts {
    int32_t avatar, avatarColors, pet, petColors, den, denColors;
  };
  static void GiveKind(InventoryType kind, int32_t count, int32_t maxColors, int32_t& nextInvId);
  static int32_t NextInventoryId(InventoryType kind);
  static std::shared_ptr<BaseDef> ItemDef(InventoryType kind, const std::string& defId);
  static std::vector<std::string> ColorSet(const BaseDef& def, size_t index);
  static size_t ColorSetCount(const BaseDef& def);
  static std::vector<std::shared_ptr<BaseDef>> CatalogueDefs(InventoryType kind);
  static bool CataloguesLoaded();
  static Engine::Routine GiveItems(GivenCounts counts);
  static void WearOutfit();
  // Buddies and mail (FakeServerSocial.cpp).
  void BuddyList();
  void MailList();
  void MailRead(const std::string& idText);
  // Starts the push of "fakeServerMailPush" for this log-in, when set.
  void ScheduleMailPush();
  static Engine::Routine PushMailNote(Engine::Ref<FakeServerManager> self, float seconds, int32_t login);
  std::vector<int32_t> readNotes_;
  // The note pushed this session ("<sender>:<text>"), listed after the setting's notes.
  std::vector<std::string> pushedNotes_;
  int32_t mailPushLogin_ = 0;  // raised by every log-in; an older log-in's push does not go out
  // Live trades with the clone (FakeServerTrade.cpp).
  void TradeRequest(const std::vector<std::string>& params);
  void TradeUpdate(const std::vector<std::string>& params);
  void TradeReady(const std::vector<std::string>& params);
  void TradeConfirm();
  void TradeLeave(const std::string& code);
  struct TradeOffer {
    std::string type, invId;
  };
  bool trading_ = false;
  std::vector<TradeOffer> tradeOffer_;
  // Duels with the clone (FakeServerDuels.cpp).
  struct CheckersDuel;
  struct BalloonDuel;
  void HostDuel(const std::string& miniGameDefId);
  static Engine::Routine CloneJoinsDuel(Engine::Ref<FakeServerManager> self, std::string miniGameDefId, int32_t hosting);
  void DuelMessage(const std::vector<std::string>& params);
  void CheckersMessage(const std::vector<std::string>& params);
  void CheckersLeg(const std::vector<std::string>& params);
  void CheckersEndTurn();
  static Engine::Routine CloneCheckersTurn(Engine::Ref<FakeServerManager> self, int32_t turn);
  void BalloonMessage(const std::vector<std::string>& params);
  static Engine::Routine CloneBalloonPops(Engine::Ref<FakeServerManager> self, int32_t round);
  void AvatarGet(const std::string& userName);
  // The player left the duel's room: the clone stops playing.
  void LeaveDuel();
  std::shared_ptr<CheckersDuel> checkers_;
  std::shared_ptr<BalloonDuel> balloons_;
  int32_t duelHosting_ = 0;  // raised by every hosted duel and by hosting's end
  // Room items (FakeServerRoomItems.cpp): the chest waiting for its use and its gift's def.
  void UseRoomItem(const std::string& uuid);
  std::string roomChestUuid_, roomChestGift_;
  bool roomPotOut_ = false;
  int32_t roomChests_ = 0;
  int32_t roomBombs_ = 0;
  bool airdropRedeemed_ = false;
  // Level events (FakeServerLevelEvents.cpp): the night animal awaiting its use, the moved clock.
  bool UseNightAnimal(const std::string& uuid);
  void RestoreClockAfterIceBreak();
  // The world clock of "fakeServerClock" when chosen at log-in, else the network manager's.
  void RestoreWorldClock();
  std::string nightAnimalUuid_;
  int32_t nightAnimals_ = 0;
  bool iceBreakClock_ = false;
  int64_t loginClockTicks_ = 0;
  double loginClockSince_ = 0;
  // The wishing well and daily gifts (FakeServerWell.cpp): "wp" and "gd".
  void WishingWellProgress();
  void RedeemDailyGift(const std::string& defId);
  // Paint-seed trees (FakeServerPaintTree.cpp): "rpta" and "rptu"; the levels harvested.
  void PaintTreeAvailable(const std::string& levelDefId);
  void PaintTreeUse(const std::string& levelDefId);
  std::vector<std::string> harvestedPaintTrees_;
  // Pushed gifts (FakeServerGifts.cpp): gift inventory id to its accessory def id.
  void RedeemPushedGift(const std::vector<std::string>& params);
  std::vector<std::pair<int32_t, std::string>> pushedGifts_;
  bool giftsPushed_ = false;
  // The delay of GiftsAfterSetting (-1: none), read at the first update after a join.
  bool giftsAfterRead_ = false;
  double giftsAfter_ = -1;
  bool lateEggsGiven_ = false;
  bool fantasyAnimalRead_ = false;
  bool fantasyAnimalGiven_ = false;
  double fantasyAnimalFrom_ = 0;
  std::string lastRoomPath_;
  std::string lastLevelDefId_;  // of the last room this server joined
  std::vector<DenEntry> den_;
  bool denPerchPending_ = false;
  // The room of the last join answered (a den too).
  std::string lastJoinedPath_;
  bool denSeeded_ = false;

  std::deque<QueuedMessage> queue_;
  bool announceConnected_ = false;
  bool listening_ = false;
  bool worldClockSet_ = false;  // the "fakeServerClock" clock is installed
  bool joinedWorldLevel_ = false;  // the last room this server joined is a world level
  std::string clawPrizeDefId_;     // the den item the last won claw play grants
  int32_t dungeonRun_ = 0;         // raised by every "dr"; an older run's routine stops
  int32_t dungeonSkips_ = 0;       // the "skc" of the current run
  std::vector<std::string> phantomHarvested_;  // the adventure's trees harvested this session
};
