// Accessories on a built body, out of real bundle files in the cache: what a new accessory
// replaces, the pieces its options ask for, the multi-tail copies, the data objects that fail,
// the distance bands, sets with their scale and achievement requests, the three-accessory rule,
// the player's fit and the foot lift; the placing pass (repeatable, mirrored twins, toe flags,
// the ghost set, a potion set's effect on every piece).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "actors/fx/EffectMaterials.h"
#include "actors/fx/SkinnedParticles.h"
#include "BuiltActorSession.h"
#include "content/cache/CacheManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "dens/DenItem.h"
#include "world/DenAccessoryDataObject.h"
#include "economy/PotionManager.h"
#include "economy/StatusEffectManager.h"
#include "engine/Animator.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/SourceTree.h"
#include "util/CoreTransformExtensions.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;
using Engine::Transform;
using AP = ActorMeshAccessoryAttachPoint;

// Shared steps for the tests below. A test writes its bundle files first, then builds a body with
// Built and puts accessories on it with Attach, because the attach coroutine loads its data and
// pieces from those files. The session base supplies the frames, the log and the current actor in
// actor_.
class ActorMeshAccessoriesTest : public actortest::BuiltActorSession {
 protected:
  // Makes a def and puts it in the chart singleton, so a set that lists its id can find it. The
  // name joins both arguments: id 9301 in bundle hat becomes Acc_hat_9301, the text the
  // missing-data test looks for in the log.
  static std::shared_ptr<AvatarAccessoryDef> Accessory(const std::string& id, const std::string& bundle, AP point,
                                                       AP point2 = AP::none) {
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = id;
    def->defName = "Acc_" + bundle + "_" + id;
    def->bundleID = bundle;
    // Folder names are appended to this path, as in /avataraccessories/scarf/Model1/DataQuality/,
    // so the closing slash is needed.
    def->fullBundleID = "/avataraccessories/" + bundle + "/";
    def->attachPoint = point;
    def->attachPoint2 = point2;
    def->attachPoint3 = AP::none;
    // By default the accessory belongs to no set. The set test overwrites this field after the def
    // is made.
    def->belongsToSet = "-1";
    AvatarAccessoryChartData::instance()->CacheDef(def);
    return def;
  }
  // The data object of a bundle folder, with the fields given (JSON).
  void WriteData(const std::string& bundle, const std::string& fields, bool feet = false) {
    // The asset path inside the bundle uses slashes, while the bundle's manifest name a few lines
    // below joins the same parts with underscores. Both must name the same folder. Writing again
    // for a bundle replaces its file, which the options test does once per case.
    const std::string prefix = "assets/bundledassets/avataraccessories/" + bundle + "/data/";
    const std::string type = feet ? "AvatarAccessoryFootDataObject" : "AvatarAccessoryDataObject";
    WriteBytes(*Def("android_avataraccessories_" + bundle + "_data")->BundleCacheFilePath(),
               EncodeBundle({{7, prefix + "data.asset", R"({"type":")" + type + R"("})", fields}}));
  }
  // A model folder's quality asset; without a model its variants are empty. The piece's
  // children are given as JSON (none by default).
  void WriteQuality(const std::string& bundle, const std::string& folder, const std::string& piece,
                    bool withModel = true, const std::string& children = "[]") {
    // Callers pass the folder in lower case ("model1") although the data objects say "Model1";
    // both have to end at the same bundle file. The piece name and the children are pasted into
    // the JSON as they are, so they must need no escaping.
    const std::string prefix = "assets/bundledassets/avataraccessories/" + bundle + "/" + folder + "/dataquality/";
    std::vector<TestSupport::BundleRecordBytes> records = {
        {7, prefix + "dataquality.asset", R"({"type":"DataQuality"})",
         withModel ? R"({"hq":{"asset":")" + prefix + R"(piece.prefab"}})" : std::string("{}")}};
    // The prefab's path here must equal the one that the quality asset's hq entry refers to, or
    // the piece would not be found. Without a model neither the entry nor the prefab is written.
    if (withModel)
      records.push_back({1, prefix + "piece.prefab", "", R"({"name":")" + piece + R"(","children":)" + children + "}"});
    WriteBytes(*Def("android_avataraccessories_" + bundle + "_" + folder + "_dataquality")->BundleCacheFilePath(),
               EncodeBundle(records));
  }
  // Runs one attach to its end; the record the callback heard, or none.
  ActorMeshAttachedAccessory* Attach(ActorMesh* mesh, const std::shared_ptr<AvatarAccessoryDef>& def,
                                     int32_t invId = 1, bool now = true) {
    // Each call wraps the def in a new ClothingInfo, so attaching one def twice gives two separate
    // infos that share it.
    auto info = std::make_shared<ClothingInfo>(def, "2965", "2966", "2967", "-1");
    info->invId = invId;
    ActorMeshAttachedAccessory* heard = nullptr;
    // The callback writes into a local variable, so the coroutine has to run to its end before the
    // return. The result stays null when the accessory is turned down, as with a missing data
    // object or a prize pal. The pointer does not own the record: do not use it after the
    // accessory comes off.
    const Engine::Coroutine run = GCR::instance()->StartCoroutine(
        mesh->AttachAccessoryWithInfo(info, [&heard](ActorMeshAttachedAccessory* r) { heard = r; }, now));
    EXPECT_TRUE(Frames([&] { return run.IsFinished(); }));
    return heard;
  }
  // The ids come in the order of the mesh's own list. The tests compare whole vectors, so the
  // order of their Attach calls is part of what they expect.
  static std::vector<std::string> WornIds(const ActorMesh& mesh) {
    std::vector<std::string> ids;
    for (const auto& record : mesh.GetAllAttachedAccessories()) ids.push_back(record->def->defID);
    return ids;
  }

};

TEST_F(ActorMeshAccessoriesTest, AnAccessoryReplacesWhatItsAttachPointsOccupy) {
  for (const char* bundle : {"scarf", "mask"}) {
    WriteData(bundle, R"({"defaultBundleID":"Model1"})");
    WriteQuality(bundle, "model1", std::string(bundle) + "Piece");
  }
  ActorMesh* mesh = Built();
  Attach(mesh, Accessory("9001", "mask", AP::face));
  Attach(mesh, Accessory("9002", "scarf", AP::neck));
  // Pieces on different points stay together. Both are worn here, so the next attach has two
  // records to take off at once.
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"9001", "9002"}));
  // A neck piece that also covers the face takes both off.
  Attach(mesh, Accessory("9003", "scarf", AP::neck, AP::face));
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"9003"}));
  // A later face piece takes it off again: its second point is the face.
  Attach(mesh, Accessory("9004", "mask", AP::face));
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"9004"}));
  // The replaced pieces are gone; the worn one hangs on its node, shown.
  t_->Frames(2);
  // The frames just run let the removed pieces leave their nodes. The first and the last mask
  // piece share the name maskPiece, so it is the child count of 1, not the name, that shows the
  // first one is gone.
  Transform* face = mesh->GetAccessoryAttachNodeTransform(ActorMeshAttachNode::Face_Accessory_Attach);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->childCount(), 1);
  EXPECT_EQ(face->GetChild(0)->name(), "maskPiece");
  EXPECT_TRUE(face->GetChild(0)->gameObject()->activeSelf());
}

// Checks which of the three centred slots get a piece for a given set of options. Each case writes
// new settings for avatar 150, the animal built here, and attaches without placing, so the pieces
// can be seen before they are hung on a node.
TEST_F(ActorMeshAccessoriesTest, OptionsDecideTheCentredPieces) {
  struct Case {
    const char* name;
    const char* options;
    AP point;
    bool main, second, third;
    const char* secondName;
  };
  // In the first case Disable drops the main piece, and the two alternates fill the second and
  // third slots. In the second, one model serves both shoulders, so the second piece must carry
  // the main model's name. In the third no alternate is asked for and only the main piece exists.
  const Case cases[] = {
      {"neck multi without main", R"("bundleID":"Disable","alternateBundleID1":"alt1","alternateBundleID2":"alt2","alternateAttachPoint":4)",
       AP::neck, false, true, true, "alt1Piece"},
      {"shoulders from one model", R"("bundleID":"Model1","alternateBundleID1":"","alternateAttachPoint":9)", AP::back,
       true, true, false, "model1Piece"},
      {"plain", R"("bundleID":"Model1")", AP::back, true, false, false, ""},
  };
  WriteQuality("scarf", "model1", "model1Piece");
  WriteQuality("scarf", "alt1", "alt1Piece");
  WriteQuality("scarf", "alt2", "alt2Piece");
  ActorMesh* mesh = Built();
  int id = 9100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteData("scarf", std::string(R"({"perAvatarSettings":[{"avatarID":"150",)") + c.options + "}]}");
    // A new id per case gives each one its own def, from 9101 to 9103.
    ++id;
    // The last argument is false, so the attach ends without the placing pass. The checks on
    // inactive pieces under the mesh depend on it.
    ActorMeshAttachedAccessory* record = Attach(mesh, Accessory(std::to_string(id), "scarf", c.point), id, false);
    ASSERT_NE(record, nullptr) << t_->log().Dump();
    EXPECT_EQ(record->accObjCentered.get() != nullptr, c.main);
    EXPECT_EQ(record->accObjCentered2.get() != nullptr, c.second);
    EXPECT_EQ(record->accObjCentered3.get() != nullptr, c.third);
    // The name is read only when a second piece is expected, since the reference is empty in the
    // plain case.
    if (c.second) {
      EXPECT_EQ(record->accObjCentered2->name(), c.secondName);
    }
    // Not placed yet: the pieces wait inactive under the mesh.
    for (GameObject* piece : record->AllPieces()) {
      EXPECT_FALSE(piece->activeSelf());
      EXPECT_EQ(piece->transform()->parent(), mesh->transform());
    }
  }
}

// The count of tail copies follows the animal's tail attribute, 100046. The copies come on top of
// the main piece, so a count of extras is one less than the number of tails.
TEST_F(ActorMeshAccessoriesTest, TheMultiTailAnimalGetsATailCopyPerTrait) {
  struct Case {
    const char* name;
    const char* trait;  // none: no tail attribute
    size_t extras;
  };
  // Without the attribute the animal gets 8 copies, nine tails in all. Trait 100124 stands for a
  // single tail and needs no copy. A trait the table does not know falls back to 2 copies.
  const Case cases[] = {{"no attribute", nullptr, 8}, {"one tail", "100124", 0}, {"outside the table", "1", 2}};
  WriteData("tail", R"({"defaultBundleID":"Model1"})");
  WriteQuality("tail", "model1", "Tail");
  ActorMesh* mesh = Built("99875");
  int id = 9200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same actor serves every case, so the attribute of the case before must go first;
    // otherwise the check would count tails by an old trait.
    actor_->info()->Attributes.clear();
    if (c.trait) actor_->info()->Attributes["100046"] = c.trait;
    ++id;
    ActorMeshAttachedAccessory* record = Attach(mesh, Accessory(std::to_string(id), "tail", AP::tail), id, false);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->accObjExtras.size(), c.extras);
    // Numbering starts at 2 because the main piece is the first tail. With 8 extras the names run
    // from "Tail 2" to "Tail 9", with 2 extras from "Tail 2" to "Tail 3". With none, front and
    // back must not be called.
    if (c.extras > 0) {
      EXPECT_EQ(record->accObjExtras.front()->name(), "Tail 2");
      EXPECT_EQ(record->accObjExtras.back()->name(), "Tail " + std::to_string(c.extras + 1));
    }
    // The list of transforms is kept in step with the list of objects, one entry per copy.
    EXPECT_EQ(record->accTransExtras.size(), c.extras);
  }
}

// Tells two failures apart. Without a data object nothing is worn and no record is made; with a
// data object but no model the accessory still counts as worn and only the piece is absent.
TEST_F(ActorMeshAccessoriesTest, MissingDataSkipsTheAccessoryAndTheRestBuilds) {
  WriteData("scarf", R"({"defaultBundleID":"Model1"})");
  WriteQuality("scarf", "model1", "Scarf", false);
  WriteData("mask", R"({"defaultBundleID":"Model1"})");
  WriteQuality("mask", "model1", "Mask");
  ActorMesh* mesh = Built();
  // A copy-fit source that does not exist: no data object.
  auto borrowed = Accessory("9301", "hat", AP::head);
  borrowed->copyFitFrom = {"77777"};
  EXPECT_EQ(Attach(mesh, borrowed), nullptr);
  // Exactly one line is expected, so a failed load must not be reported twice for one attach.
  EXPECT_EQ(Logged("Unable to load accessory Data Object for def: Acc_hat_9301 Data/"), 1u) << t_->log().Dump();
  // A quality asset without a model: the accessory is worn without that piece.
  ActorMeshAttachedAccessory* empty = Attach(mesh, Accessory("9302", "scarf", AP::neck));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->accObjCentered.get(), nullptr);
  EXPECT_EQ(Logged("/avataraccessories/scarf/Model1/DataQuality/ is missing a DataQuality object!"), 1u);
  ASSERT_NE(Attach(mesh, Accessory("9303", "mask", AP::face)), nullptr);
  // The hat that failed is not in the list, the scarf without a piece is, and the mask attached
  // after both is worn as usual.
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"9302", "9303"}));
}

// A pet whose def is marked isPrizePet refuses accessories. The hat's files are written in full,
// so the null result cannot come from missing data.
TEST_F(ActorMeshAccessoriesTest, PrizePalsWearNothing) {
  WriteData("hat", R"({"defaultBundleID":"Model1"})");
  WriteQuality("hat", "model1", "Hat");
  ActorMesh* mesh = Built();
  auto palDef = std::make_shared<AvatarDef>();
  palDef->defID = "151";
  palDef->LoadLogic(R"({"isPrizePet":true})");
  PetChartData::instance()->CacheDef(palDef);
  auto pal = std::make_shared<PetInfo>(7);
  pal->setDefID("151");
  // Only the actor's info changes, after the body was built as an ordinary animal. The refusal
  // therefore rests on the info at the time of the attach, not on the body.
  actor_->setInfo(pal);
  EXPECT_EQ(Attach(mesh, Accessory("9351", "hat", AP::head)), nullptr);
  EXPECT_TRUE(mesh->GetAllAttachedAccessories().empty());
  EXPECT_EQ(mesh->transform()->childCount(), 1) << "no piece under the mesh beside the offset base";
}

TEST_F(ActorMeshAccessoriesTest, DistanceBandsShowAndHideAccessories) {
  for (const char* bundle : {"hat", "scarf"}) {
    WriteData(bundle, R"({"defaultBundleID":"Model1"})");
    WriteQuality(bundle, "model1", bundle);
  }
  ActorMesh* mesh = Built();
  // Switched on before the accessories are attached and before the first change of band.
  actor_->usesAccessoryLODs = true;
  GameObject* hat = Attach(mesh, Accessory("9401", "hat", AP::head))->GetSceneObject();
  GameObject* scarf = Attach(mesh, Accessory("9402", "scarf", AP::neck), 2)->GetSceneObject();
  struct Step {
    ActorMeshLODDistance band;
    bool hat, scarf, offsetBase;
  };
  // Medium keeps the hat and hides the scarf, Far hides both along with the offset base, and Close
  // brings all three back. Going to Close straight after Far also checks that hidden objects are
  // switched on again.
  const Step steps[] = {{ActorMeshLODDistance::Medium, true, false, true},
                        {ActorMeshLODDistance::Far, false, false, false},
                        {ActorMeshLODDistance::Close, true, true, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.band));
    mesh->SetLODDistance(s.band);
    EXPECT_EQ(hat->activeSelf(), s.hat);
    EXPECT_EQ(scarf->activeSelf(), s.scarf);
    EXPECT_EQ(mesh->OffsetBase()->gameObject()->activeSelf(), s.offsetBase);
  }
  // The band already applied changes nothing.
  hat->SetActive(false);
  // The hat was switched off by hand just before. A pass that applied Close again would show it
  // and fail the next check.
  mesh->SetLODDistance(ActorMeshLODDistance::Close);
  EXPECT_FALSE(hat->activeSelf());
}

// Follows one set from half worn to complete and back. The scale and the requests both hang on the
// active set def, which is worked out anew when an accessory goes on or comes off.
TEST_F(ActorMeshAccessoriesTest, ACompleteSetScalesTheBodyAndReportsProgressForTheLocalPlayer) {
  for (const char* bundle : {"hat", "scarf"}) {
    WriteData(bundle, R"({"defaultBundleID":"Model1"})");
    WriteQuality(bundle, "model1", bundle);
  }
  auto set = std::make_shared<AvatarAccessorySetDef>();
  set->defID = "8801";
  set->specialPropertyType = SpecialPropertyType::Scale;
  set->specialPropertyFloat = 1.25f;
  set->accessoryIDs = {"9501", "9502"};
  AvatarAccessorySetChartData::instance()->CacheDef(set);
  auto hat = Accessory("9501", "hat", AP::head);
  auto scarf = Accessory("9502", "scarf", AP::neck);
  // Both sides must agree: the set lists the two ids, and each accessory names the set.
  hat->belongsToSet = scarf->belongsToSet = "8801";
  ActorMesh* mesh = Built();
  actor_->userInfo = UserInfo::Create("tester", UserNameStatus::Unknown, 5);
  // The actor's user is also made the local player, as progress is reported for that player.
  // Without this the request counts below would have no reason to rise.
  UserInfo::Me::SetUser(actor_->userInfo);
  const std::string request = "Cmd: qpr";
  Attach(mesh, hat);
  EXPECT_EQ(mesh->ActiveAvatarAccessorySetDef(), nullptr);
  // The body's own base scale is 2, and half a set leaves it alone.
  EXPECT_FLOAT_EQ(mesh->baseTransform()->localScale().x, 2.0f);
  EXPECT_EQ(Logged(request), 0u);
  Attach(mesh, scarf, 2);
  EXPECT_EQ(mesh->ActiveAvatarAccessorySetDef(), set);
  // The set's factor multiplies the base scale: 2 times 1.25 gives 2.5.
  EXPECT_FLOAT_EQ(mesh->baseTransform()->localScale().x, 2.5f);
  // One request per recalculation while the set is complete.
  EXPECT_EQ(Logged(request), 1u) << t_->log().Dump();
  mesh->RecalcuateActiveAvatarAccessorySetDef();
  EXPECT_EQ(Logged(request), 2u);
  // Taking off one member ends the set. The scale goes back to 2, not to 2.5 divided in some other
  // way or left as it was, and no further request is sent.
  mesh->RemoveAttachedAccessory(mesh->GetAttachedAccessoryOnAttachPoint(AP::neck));
  EXPECT_EQ(mesh->ActiveAvatarAccessorySetDef(), nullptr);
  EXPECT_FLOAT_EQ(mesh->baseTransform()->localScale().y, 2.0f);
  EXPECT_EQ(Logged(request), 2u);
  // A set that lists an accessory the catalogue lacks never completes.
  auto broken = std::make_shared<AvatarAccessorySetDef>();
  broken->defID = "8802";
  broken->specialPropertyType = SpecialPropertyType::None;
  broken->accessoryIDs = {"9503", "99999"};
  AvatarAccessorySetChartData::instance()->CacheDef(broken);
  auto lone = Accessory("9503", "scarf", AP::neck);
  lone->belongsToSet = "8802";
  Attach(mesh, lone, 3);
  EXPECT_EQ(mesh->ActiveAvatarAccessorySetDef(), nullptr);
  EXPECT_EQ(Logged(request), 2u);
}

// Clearing one attach point removes every record on it, with its pieces, and leaves the rest.
TEST_F(ActorMeshAccessoriesTest, ClearingAnAttachPointRemovesEveryRecordOnIt) {
  for (const char* bundle : {"hat", "scarf", "mask"}) {
    WriteData(bundle, R"({"defaultBundleID":"Model1"})");
    WriteQuality(bundle, "model1", std::string(bundle) + "Piece");
  }
  // The ids left after the clearing, then the number of pieces expected on the head, face and neck
  // nodes.
  struct Case {
    AP point;
    std::vector<std::string> left;
    int headPieces, facePieces, neckPieces;
  };
  // The face record is moved to the head below, so clearing the head takes 9801 and 9802 and
  // leaves only 9803. Clearing the neck leaves those two, and the mask's piece still hangs on the
  // face node, since only its record was changed.
  const Case cases[] = {{AP::head, {"9803"}, 0, 0, 1},
                        {AP::neck, {"9801", "9802"}, 1, 1, 0},
                        {AP::all, {}, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.point));
    ActorMesh* mesh = Built();
    Attach(mesh, Accessory("9801", "hat", AP::head), 1);
    Attach(mesh, Accessory("9802", "mask", AP::face), 2);
    Attach(mesh, Accessory("9803", "scarf", AP::neck), 3);
    // A second head record (the face piece counted on the head), after the first.
    mesh->GetAttachedAccessoryOnAttachPoint(AP::face)->attachPoint = AP::head;
    // The two head records lie next to each other in the list. A loop that stepped over the record
    // after a removed one would leave 9802 behind.
    mesh->ClearAccessories(c.point);
    EXPECT_EQ(WornIds(*mesh), c.left);
    t_->Frames(2);
    // A missing node gives -1, so it cannot pass for a node with no pieces.
    const auto pieces = [mesh](ActorMeshAttachNode node) {
      Transform* t = mesh->GetAccessoryAttachNodeTransform(node);
      return t ? t->childCount() : -1;
    };
    EXPECT_EQ(pieces(ActorMeshAttachNode::Head_Accessory_Attach), c.headPieces);
    EXPECT_EQ(pieces(ActorMeshAttachNode::Face_Accessory_Attach), c.facePieces);
    EXPECT_EQ(pieces(ActorMeshAttachNode::Neck_Accessory_Attach), c.neckPieces);
    // Each case builds its own body with the same ids, so the old body goes at once and not at the
    // end of a frame.
    Engine::Object::DestroyImmediate(mesh->gameObject());
  }
}

// With the low quality rule at most three accessories stay on. The test first asks for a place
// when all three are taken, then for one held by an accessory of lower priority.
TEST_F(ActorMeshAccessoriesTest, LowQualityRuleKeepsThreeAccessoriesByPriority) {
  for (const char* bundle : {"hat", "scarf", "mask"}) {
    WriteData(bundle, R"({"defaultBundleID":"Model1"})");
    WriteQuality(bundle, "model1", bundle);
  }
  // Foot accessories use another type of data object, with separate model folders for the front
  // and the back feet.
  WriteData("boots", R"({"defaultFrontBundleID":"Model1","defaultBackBundleID":"Model1"})", true);
  WriteQuality("boots", "model1", "Boot");
  ActorMesh* mesh = Built();
  Attach(mesh, Accessory("9601", "scarf", AP::neck), 1);
  Attach(mesh, Accessory("9602", "mask", AP::face), 2);
  Attach(mesh, Accessory("9603", "hat", AP::back), 3);
  // Neck, face and back are worn, and feet rank too low to push one of them out. The list two
  // lines down shows that neither question removed anything.
  EXPECT_FALSE(mesh->IsValidLQAttachPoint(AP::feet));
  EXPECT_TRUE(mesh->IsValidLQAttachPoint(AP::back)) << "worn already";
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"9601", "9602", "9603"}));
  // Feet, neck and back worn: a face accessory takes the feet's place.
  mesh->RemoveAttachedAccessory(mesh->GetAttachedAccessoryOnAttachPoint(AP::face));
  ActorMeshAttachedAccessory* boots = Attach(mesh, Accessory("9604", "boots", AP::feet), 4);
  ASSERT_NE(boots, nullptr);
  EXPECT_NE(boots->accObjFrontLeft.get(), nullptr);
  EXPECT_NE(boots->accObjBackRight.get(), nullptr);
  // This call is not a plain question: to make room for the face it takes the boots off. That
  // leaves 9601 and 9603, and the boots pointer must not be used from here on.
  EXPECT_TRUE(mesh->IsValidLQAttachPoint(AP::face));
  EXPECT_EQ(WornIds(*mesh), (std::vector<std::string>{"9601", "9603"}));
}

// Two separate matters: whose fit is applied to a piece, seen by the parent it ends up under, and
// how a foot accessory's height reaches the mover.
TEST_F(ActorMeshAccessoriesTest, FitsAreForMembersAndFeetLiftTheMover) {
  WriteData("hat", R"({"defaultBundleID":"Model1"})");
  WriteQuality("hat", "model1", "Hat");
  WriteData("boots", R"({"defaultFrontBundleID":"Model1","defaultBackBundleID":"Model1"})", true);
  WriteQuality("boots", "model1", "Boot");
  ActorMesh* mesh = Built();
  auto hat = Accessory("9701", "hat", AP::head);
  auto fits = std::make_shared<UserFitData>();
  // A fit is looked up by animal and accessory, so both ids must match the body built above and
  // the hat.
  fits->SetUserFit("150", "9701", std::make_shared<FitOffset>(FitOffset{0, 20, {10, 0, 0}, {0, 0, 0}}));
  actor_->overrideUserFitData = fits;
  struct Case {
    const char* name;
    bool withUser;
    const char* parent;
  };
  // A non-member gets no fit, not even the window's; a controller without a user gets it.
  const Case cases[] = {{"non-member", true, "Head_Accessory_Attach"}, {"no user", false, "Pivot B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actor_->userInfo = c.withUser ? UserInfo::Create("fitter", UserNameStatus::Unknown, 6) : nullptr;
    GameObject* piece = Attach(mesh, hat)->GetSceneObject();
    EXPECT_EQ(piece->transform()->parent()->name(), c.parent);
  }
  // The placing pass hangs the piece afresh: the earlier pass's pivots do not stay behind.
  mesh->UpdateAttachedAccessoriesForCurrentMesh();
  t_->Frames(2);
  Transform* head = mesh->GetAccessoryAttachNodeTransform(ActorMeshAttachNode::Head_Accessory_Attach);
  // The last case left the actor without a user, so the fit still applies. One child means that
  // the new Pivot A took the old one's place.
  ASSERT_EQ(head->childCount(), 1);
  EXPECT_EQ(head->GetChild(0)->name(), "Pivot A");
  // Without a mover or the customizer's animator a foot accessory lifts nothing.
  auto boots = Accessory("9702", "boots", AP::feet);
  boots->LoadLogic(R"({"HeightOffset":0.25})");
  Attach(mesh, boots, 3);
  // Enough frames for a lift spread over time to show, if one had been started.
  t_->Frames(20);
  EXPECT_FLOAT_EQ(mesh->transform()->localPosition().y, 0.0f);
  mesh->RemoveAttachedAccessory(mesh->GetAttachedAccessoryOnAttachPoint(AP::feet));
  // In the world a foot accessory lifts the mover by its height and drops it when it comes off.
  ActorMesh* walker = Built();
  // The mover must be there before the boots go on, since the attach hands their height to it.
  Actor_Mover_World* mover = walker->gameObject()->AddComponent<Actor_Mover_World>();
  Attach(walker, boots, 2);
  EXPECT_FLOAT_EQ(mover->accessoryYoffset.y, 0.25f);
  walker->RemoveAttachedAccessory(walker->GetAttachedAccessoryOnAttachPoint(AP::feet));
  EXPECT_FLOAT_EQ(mover->accessoryYoffset.y, 0.0f);
}

TEST_F(ActorMeshAccessoriesTest, AnEightLeggedAnimalsBackCopiesHideAndGoWithTheAccessory) {
  WriteData("boots", R"({"defaultFrontBundleID":"Model1","defaultBackBundleID":"Model1"})", true);
  WriteQuality("boots", "model1", "Boot");
  // Works on a copy of def 150 under a new id, so the four-legged original in the chart keeps its
  // values for other bodies.
  auto spider = std::make_shared<AvatarDef>(*AvatarChartData::GetDefWithDefID("150"));
  spider->defID = "4242";
  spider->LoadLogic(R"({"eightLegs":true})");
  AvatarChartData::instance()->CacheDef(spider);
  ActorMesh* mesh = Built("4242");
  ActorMeshAttachedAccessory* boots = Attach(mesh, Accessory("9703", "boots", AP::feet));
  ASSERT_NE(boots, nullptr);
  // These references read as false once their object is destroyed, which the last loop relies on.
  // Raw pointers could not be asked after that. Two more copies per back foot bring the four
  // ordinary feet to eight.
  const Engine::Ref<GameObject> copies[] = {boots->accObjBackLeft2, boots->accObjBackLeft3, boots->accObjBackRight2,
                                            boots->accObjBackRight3};
  for (const auto& copy : copies) ASSERT_TRUE(copy) << "four back copies";
  // The copies must follow the record's own switch in both directions; one that was left out would
  // stay visible when the boots are hidden.
  boots->SetActive(true);
  for (const auto& copy : copies) EXPECT_TRUE(copy->activeSelf());
  boots->SetActive(false);
  for (const auto& copy : copies) EXPECT_FALSE(copy->activeSelf());
  mesh->RemoveAttachedAccessory(mesh->GetAttachedAccessoryOnAttachPoint(AP::feet));
  t_->Frames(1);
  for (const auto& copy : copies) EXPECT_FALSE(copy) << "destroyed with the accessory";
}

TEST_F(ActorMeshAccessoriesTest, ThePlacingPassIsRepeatableAndMirrorsTheSecondShoulder) {
  WriteData("scarf", R"({"perAvatarSettings":[{"avatarID":"150","bundleID":"Model1","alternateBundleID1":"",)"
                    R"("alternateAttachPoint":9,"offset":{"x":0.1,"y":0.2,"z":0.3},"rotation":{"x":0,"y":30,"z":0},)"
                    R"("scale":{"x":2,"y":2,"z":2}}]})");
  WriteQuality("scarf", "model1", "Cape");
  // The two shoulder nodes are asked for by name, as the placing pass hangs the main piece on the
  // left one and its twin on the right.
  ActorMesh* mesh = Built("150", false, {"LShoulder_Accessory_Attach", "RShoulder_Accessory_Attach"});
  ActorMeshAttachedAccessory* cape = Attach(mesh, Accessory("9801", "scarf", AP::back));
  ASSERT_NE(cape, nullptr) << t_->log().Dump();
  ASSERT_TRUE(cape->accObjCentered && cape->accObjCentered2);
  struct Pose {
    std::string parent;
    Engine::Vector3 position, angles, scale;
  };
  auto pose = [](const Engine::Ref<GameObject>& piece) {
    Transform* t = piece->transform();
    return Pose{t->parent()->name(), t->localPosition(), t->localEulerAngles(), t->localScale()};
  };
  // Compares with a small tolerance, because the angles pass through a rotation and do not come
  // back exact.
  auto expectPose = [](const Pose& actual, const Pose& expected) {
    EXPECT_EQ(actual.parent, expected.parent);
    for (auto [a, e] : {std::pair{actual.position, expected.position}, std::pair{actual.angles, expected.angles},
                        std::pair{actual.scale, expected.scale}}) {
      EXPECT_NEAR(a.x, e.x, 1e-3f);
      EXPECT_NEAR(a.y, e.y, 1e-3f);
      EXPECT_NEAR(a.z, e.z, 1e-3f);
    }
  };
  // The main model on both shoulders, the right one mirrored whole; a second pass changes nothing.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // Attach has already placed the cape once, so even the first round is a repeat. A pass that
    // mirrored the current pose instead of starting from the settings would flip the twin back.
    mesh->UpdateAttachedAccessoriesForCurrentMesh();
    expectPose(pose(cape->accObjCentered), {"LShoulder_Accessory_Attach", {0.1f, 0.2f, 0.3f}, {0, 30, 0}, {2, 2, 2}});
    // Mirrored across x: the offset 0.1 becomes -0.1, the turn of 30 degrees becomes -30, read
    // back as 330, and the x scale 2 becomes -2. The y and z values stay.
    expectPose(pose(cape->accObjCentered2),
               {"RShoulder_Accessory_Attach", {-0.1f, 0.2f, 0.3f}, {0, 330, 0}, {-2, 2, 2}});
  }
}

TEST_F(ActorMeshAccessoriesTest, ThePlacingPassSetsToeFlagsAndTheGhostSet) {
  // Only the back right foot is asked for, together with shrinkToes, so only that foot's flag may
  // be set on the mesh.
  WriteData("boots", R"({"perAvatarSettings":[{"avatarID":"150","frontBundleID":"Model1","backBundleID":"Model1",)"
                     R"("backRight":true,"shrinkToes":true}]})",
            true);
  WriteQuality("boots", "model1", "Boot");
  WriteData("hat", R"({"defaultBundleID":"Model1"})");
  WriteQuality("hat", "model1", "Hat");
  ActorMesh* mesh = Built();
  ActorMeshAttachedAccessory* boots = Attach(mesh, Accessory("9802", "boots", AP::feet), 2);
  ASSERT_NE(boots, nullptr) << t_->log().Dump();
  EXPECT_FALSE(mesh->shrinkFrontLeftToes);
  EXPECT_FALSE(mesh->shrinkFrontRightToes);
  EXPECT_FALSE(mesh->shrinkBackLeftToes);
  EXPECT_TRUE(mesh->shrinkBackRightToes);
  EXPECT_EQ(boots->accObjBackRight->transform()->parent()->name(), "RFoot_Accessory_Attach");

  // Under the ghost effect every accessory's renderers take the ghost clothing material.
  ActorMeshAttachedAccessory* hat = Attach(mesh, Accessory("9803", "hat", AP::head), 3);
  ASSERT_NE(hat, nullptr);
  // The pieces from the bundle files have no renderer, so the test adds one to each with a known
  // material to compare against.
  Engine::Shader* shader = Engine::Asset::Make<Engine::Shader>("Accessory Shader");
  Engine::Material* own = Engine::Asset::Make<Engine::Material>(shader);
  for (GameObject* piece : {hat->accObjCentered.get(), boots->accObjBackRight.get()})
    piece->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({own});
  // The user id 41 links the two sides: the effect is queued for that id, and the mesh finds it
  // through the user of the actor's info.
  auto user = UserInfo::Create("ghostly", UserNameStatus::Unknown, 41);
  actor_->info()->setUserInfo(user);
  StatusEffectManager effects;
  StatusEffectManager::SetInstance(&effects);
  PotionManager potions;
  PotionManager::SetInstance(&potions);
  mesh->UpdateAttachedAccessoriesForCurrentMesh();
  EXPECT_EQ(hat->accObjCentered->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), own) << "no effect, no set";
  effects.QueueAddStatusEffect(41, "71924");
  mesh->UpdateAttachedAccessoriesForCurrentMesh();
  for (GameObject* piece : {hat->accObjCentered.get(), boots->accObjBackRight.get()})
    EXPECT_EQ(piece->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->name(), "GhostClothing");
  // Both managers live on this function's stack, so the singletons must let go of them before it
  // returns.
  StatusEffectManager::SetInstance(nullptr);
  PotionManager::SetInstance(nullptr);
}

// A potion set's effect template goes on every piece of the accessory, one at a time: its first
// particle system fades by its start colour's brightness, or, with upgrade "89900", every system
// emits from the piece's renderers (the last mesh or skinned one wins); with upgrade "101193" the
// first piece's surface particles take the renderers of every piece.
TEST_F(ActorMeshAccessoriesTest, APotionSetsEffectGoesOnEveryPieceOnce) {
  ActorMesh* mesh = Built();
  Engine::Material* material = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Potion"));
  Engine::Material* own = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Cloth"));
  // Each piece has a plain mesh renderer on its root and a skinned one on a child. The skinned one
  // comes last in the search, which lets the mesh shape case check that the last one wins.
  auto makePiece = [own](const char* name) {
    GameObject* piece = GameObject::Create(name);
    auto* flat = piece->AddComponent<Engine::MeshRenderer>();
    flat->SetSharedMaterials({own});
    GameObject* part = GameObject::Create(std::string(name) + "Skin");
    part->transform()->SetParent(piece->transform(), false);
    auto* skin = part->AddComponent<Engine::SkinnedMeshRenderer>();
    return std::tuple{piece, flat, skin};
  };
  // The record is built by hand and never attached to the mesh; it goes straight into
  // ApplyMaterialToAttachedAccessory.
  auto makeRecord = [&](const char* upgrade) {
    auto record = std::make_shared<ActorMeshAttachedAccessory>();
    record->info = std::make_shared<ClothingInfo>(Accessory("9811", "hat", AP::head), "2965", "2966", "2967", "-1");
    if (*upgrade) record->info->addUpgrade(upgrade);
    return record;
  };
  GameObject* effect = GameObject::Create("Sparkle");
  auto* first = effect->AddComponent<Engine::ParticleSystem>();
  GameObject* inner = GameObject::Create("Inner");
  inner->transform()->SetParent(effect->transform(), false);
  inner->AddComponent<Engine::ParticleSystem>();
  GameObject* surface = GameObject::Create("Surface");
  surface->transform()->SetParent(effect->transform(), false);
  // Inactive on purpose: the searches below pass true so that they also look at inactive children.
  surface->SetActive(false);
  surface->AddComponent<SkinnedParticles>();
  // The container on the piece holds the live copy of the effect, which the checks below find as a
  // child of the piece.
  auto shown = [](GameObject* piece) { return piece->GetComponent<ClothingFXContainer>()->FXParticleSystemTemplate.get(); };

  struct Fade {
    Engine::Color start;
    float alpha;
  };
  // Alpha falls from 1 for black to 0.15 for white, by the largest colour channel: 1 - 0.85 x 0.5
  // = 0.575 for the middle colour. Its green and red differ, so an average of the channels would
  // give another result.
  for (const Fade& fade : {Fade{{1, 1, 1, 1}, 0.15f}, Fade{{0.5f, 0.2f, 0.2f, 1}, 0.575f}, Fade{{0, 0, 0, 1}, 1}}) {
    SCOPED_TRACE(fade.alpha);
    first->main().startColor = fade.start;
    auto record = makeRecord("");
    auto [piece, flat, skin] = makePiece("Plain");
    record->accObjCentered = piece;
    mesh->ApplyMaterialToAttachedAccessory(*record, material, nullptr, nullptr, effect);
    mesh->ApplyMaterialToAttachedAccessory(*record, material, nullptr, nullptr, effect);
    t_->Frames(1);
    // The second call replaced the first effect: one effect, the one the container holds.
    int effects = 0;
    // The piece also has its skin child, so only children with a particle system are counted.
    for (int i = 0; i < piece->transform()->childCount(); ++i)
      effects += piece->transform()->GetChild(i)->GetComponent<Engine::ParticleSystem>() != nullptr;
    EXPECT_EQ(effects, 1);
    ASSERT_NE(shown(piece), nullptr);
    EXPECT_EQ(shown(piece)->transform()->parent(), piece->transform());
    auto systems = shown(piece)->GetComponentsInChildren<Engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);
    // The search lists the root's own system first, so index 0 is the one that fades and index 1
    // is Inner.
    EXPECT_NEAR(systems[0]->main().startColor.a, fade.alpha, 1e-4f);
    EXPECT_NEAR(systems[0]->main().startColor.r, fade.start.r, 1e-4f);
    EXPECT_FLOAT_EQ(systems[1]->main().startColor.a, 1) << "only the first system fades";
    EXPECT_EQ(systems[0]->shape().shapeType, Engine::ParticleSystemShapeType::Cone) << "no shape binding";
    EXPECT_EQ(flat->sharedMaterial() ? flat->sharedMaterial()->shader()->name() : "", "Potion");
  }
  // White again, since the loop ended on black. A fade would now give 0.15, so the alpha of 1
  // expected in the next block really shows that none took place; with black it would be 1 either
  // way.
  first->main().startColor = {1, 1, 1, 1};

  {
    SCOPED_TRACE("mesh shape");
    auto record = makeRecord("89900");
    auto [piece, flat, skin] = makePiece("Shaped");
    record->accObjCentered = piece;
    mesh->ApplyMaterialToAttachedAccessory(*record, material, nullptr, nullptr, effect);
    for (Engine::ParticleSystem* system : shown(piece)->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
      EXPECT_EQ(system->shape().shapeType, Engine::ParticleSystemShapeType::SkinnedMeshRenderer);
      EXPECT_EQ(system->shape().skinnedMeshRenderer.get(), skin);
      EXPECT_FALSE(system->shape().useMeshColors);
    }
    EXPECT_FLOAT_EQ(shown(piece)->GetComponent<Engine::ParticleSystem>()->main().startColor.a, 1) << "no fade";
  }
  {
    SCOPED_TRACE("surface particles");
    auto record = makeRecord("101193");
    auto [left, leftFlat, leftSkin] = makePiece("Left");
    auto [right, rightFlat, rightSkin] = makePiece("Right");
    record->accObjCentered = left;
    record->accObjCentered2 = right;
    mesh->ApplyMaterialToAttachedAccessory(*record, material, nullptr, nullptr, effect);
    auto* target = shown(left)->GetComponentInChildren<SkinnedParticles>(true);
    ASSERT_NE(target, nullptr);
    std::vector<Engine::Renderer*> targets;
    for (const auto& r : target->targetRenderers) targets.push_back(r.get());
    // The casts give the list one element type. The order of the targets is left open; only their
    // presence is checked.
    for (Engine::Renderer* r : {static_cast<Engine::Renderer*>(leftFlat), static_cast<Engine::Renderer*>(leftSkin),
                                static_cast<Engine::Renderer*>(rightFlat), static_cast<Engine::Renderer*>(rightSkin)})
      EXPECT_NE(std::find(targets.begin(), targets.end(), r), targets.end()) << r->gameObject()->name();
    EXPECT_TRUE(shown(right)->GetComponentInChildren<SkinnedParticles>(true)->targetRenderers.empty())
        << "the second piece's own target stays empty";
  }
}

// A saddle ("61524") on the owner seats its primary pet on the saddle's node in the sit mode,
// and the pet refuses every den perch asked of it meanwhile, walking or by teleport.
TEST_F(ActorMeshAccessoriesTest, ASaddledOwnersPetRidesSittingAndRefusesEveryPerch) {
  // The sample manifest's scarf folder holds the saddle's piece.
  WriteData("scarf", R"({"defaultBundleID":"Model1"})");
  WriteQuality("scarf", "model1", "SeatPiece", true, R"([{"name":"Saddle","position":{"x":0,"y":0.4,"z":-0.2}}])");
  // The owner's actor is kept in its own variable, since the pet put together below has to be
  // linked to it.
  ActorMesh* ownerMesh = Built("150", true);
  ActorBase* owner = actor_;
  ASSERT_NE(Attach(ownerMesh, Accessory("61524", "scarf", AP::back)), nullptr) << t_->log().Dump();
  ASSERT_TRUE(ownerMesh->HasPetSaddle());

  cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", actortest::Model(), false);
  // The pet is assembled by hand, with its mover and state machine on the same object before the
  // body is built.
  GameObject* go = GameObject::Create("(Pet) Rider");
  ActorMesh* petMesh = go->AddComponent<ActorMesh>();
  auto* pet = go->AddComponent<Actor_Pet>();
  go->AddComponent<Actor_Mover_World>();
  auto* machine = go->AddComponent<Actor_Pet_StateMachine>();
  pet->SetQualities(AssetQualityLevel::High);
  petMesh->SetAvatarDef(AvatarChartData::GetDefWithDefID("150"));
  const Engine::Coroutine build = petMesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  ASSERT_TRUE(Frames([&] { return build.IsFinished(); }));
  pet->setInfo(std::make_shared<PetInfo>(77));
  // The link is set in both directions, pet to owner and owner to pet, before the mover starts.
  // The frames after that give the state machine time to find the saddle and seat the pet.
  pet->SetOwnerActor(owner);
  owner->ActivePetPrimary = pet;
  pet->Mover()->MStart();
  t_->Frames(3);
  EXPECT_EQ(machine->_aiMode, Actor_Pet_StateMachine::PetAIMode::Sit);
  EXPECT_TRUE(machine->petAttachedToOwner);
  EXPECT_EQ(pet->Mover()->State(), ActorMoverState::ParentedToAnimatedTransform);
  Transform* seat = CoreTransformExtensions::FindChildByName(ownerMesh->transform(), "Saddle", false, true);
  ASSERT_NE(seat, nullptr);
  // Both positions are in world space, so the Saddle node's own offset inside the piece is part of
  // what must match.
  const Engine::Vector3 at = petMesh->transform()->position(), want = seat->position();
  EXPECT_NEAR(at.x, want.x, 1e-4);
  EXPECT_NEAR(at.y, want.y, 1e-4);
  EXPECT_NEAR(at.z, want.z, 1e-4);

  // A den item away from the owner, with its model and data object set directly, so the refusal is
  // not due to an item without a model.
  GameObject* stool = GameObject::Create("Stool");
  stool->transform()->SetPosition({3, 0, 0});
  auto* toy = stool->AddComponent<DenItem>();
  GameObject* model = GameObject::Create("StoolModel");
  model->transform()->SetParent(stool->transform(), false);
  toy->SetModelForTesting(model, Engine::Asset::Make<DenAccessoryDataObject>());
  for (const bool teleport : {false, true}) {
    SCOPED_TRACE(teleport ? "by teleport" : "walking");
    // Each way of asking must leave no target behind, so that the pet does not go to the stool
    // later, and must keep it in the sit mode.
    machine->PerchOnDenItem(toy, 0, teleport);
    t_->Frames(2);
    EXPECT_EQ(machine->TargetDenItem(), nullptr);
    EXPECT_EQ(machine->CurrentState(), Actor_Pet_StateMachine::PetAIStates::FollowOwnerOrWander);
    EXPECT_EQ(machine->_aiMode, Actor_Pet_StateMachine::PetAIMode::Sit);
  }
}

}  // namespace
