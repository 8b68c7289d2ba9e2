/*
 * Looks up how each pack allegiance is presented, writes pack details into labels and textures,
 * and starts the flows that lead to pack windows. The allegiance functions go through RowOf, which
 * picks a row of one constant table; the row holds ids, and the localisation, list and image
 * charts turn those into text and pictures. Crests are handed to PackManager. The flows check
 * their conditions first and then open a window, load a level or run a coroutine that waits for
 * the hideout. Nothing is kept between calls.
 */
#include "ui/social/PackUtils.h"

#include <array>

#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/CanvasGraphic.h"
#include "engine/HtmlColor.h"
#include "engine/Random.h"
#include "engine/WidgetKit.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "social/BuddyManager.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/social/UI_Window_PackCertificate.h"
#include "ui/social/UI_Window_PackInfo.h"
#include "ui/social/UI_Window_PackInviteBuddies.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

// One allegiance. Only color is used directly, as an HTML colour string; name and description are
// ids for the localisation chart, messageList for the list chart and images for the image chart.
struct AllegianceRow {
  const char* color;
  const char* name;
  const char* description;
  const char* messageList;
  std::array<const char*, 4> images;  // icon, badge, image, image 2
};

// A row's position is the numeric value of its PackAlpha, so reordering rows would give
// allegiances each other's colours and texts. GetRandomAlpha and AllegianceImageDefId repeat the
// sizes 6 and 4 as literals and must change along with the table.
constexpr std::array<AllegianceRow, 6> kAllegiances{{
    {"#58a838", "42011", "42019", "92884", {"45136", "45144", "45152", "45298"}},
    {"#C72525FF", "42015", "42014", "92888", {"45140", "45146", "45151", "45294"}},
    {"#9E7F65FF", "42010", "42017", "92887", {"45135", "45139", "45150", "45296"}},
    {"#4561a8", "42012", "42018", "92889", {"45138", "45142", "45155", "45299"}},
    {"#734696", "42009", "42008", "92885", {"45141", "45137", "45153", "45297"}},
    {"#eb70bd", "42016", "42013", "92886", {"45143", "45145", "45154", "45295"}},
}};
constexpr const char* kOtherAllegianceColor = "#B65EBFFF";
constexpr float kAllegianceShade = 80.0f / 255.0f;

// The signed cast lets one range test turn away negative values as well as those from 6 up.
// Callers have to handle the null returned for them.
const AllegianceRow* RowOf(PackAlpha alpha) {
  const auto i = static_cast<int32_t>(alpha);
  return i >= 0 && i < static_cast<int32_t>(kAllegiances.size()) ? &kAllegiances[static_cast<size_t>(i)] : nullptr;
}

// The column is a pointer to member, so one lookup serves both names and descriptions: alpha 2
// with the name column reads "42010" and asks the localisation chart for it. Without a row the
// result is an empty string.
std::string LocalizedColumn(const char* AllegianceRow::*column, PackAlpha alpha) {
  const AllegianceRow* row = RowOf(alpha);
  return row ? LocalizationChartData::GetString(row->*column) : std::string();
}

// A null label is skipped without a log, so the allegiance setters and SetPackName can be called
// with one.
void SetAllegianceLabel(Engine::UILabel* label, std::string text) {
  if (label) label->text = std::move(text);
}

// The four public picture setters differ only in the column they pass here. An alpha outside the
// table does not return early: the chart is asked for an empty id and its answer goes on to the
// texture.
void SetAllegiancePicture(PackAlpha alpha, int32_t column, Engine::UITexture* texture) {
  SharedUtils::SetIconUsingImageDef(ImageChartData::GetDefWithDefID(PackUtils::AllegianceImageDefId(alpha, column)),
                                    texture, nullptr, false);
}

}  // namespace

// Worked on the first row, "#58a838" or 88, 168, 56 in steps of 255: highlight gives 168, 248,
// 136, while shadow gives 8, 88, -24. A caller that needs channels within range must clamp them
// itself.
Engine::Color PackUtils::GetAllegianceColor(PackAlpha alpha, bool highlight, bool shadow) {
  const AllegianceRow* row = RowOf(alpha);
  Engine::Color color;
  Engine::HtmlColor::TryParse(row ? row->color : kOtherAllegianceColor, color);
  if (highlight) return color + Engine::Color(kAllegianceShade, kAllegianceShade, kAllegianceShade, 1.0f);
  if (shadow) return color - Engine::Color(kAllegianceShade, kAllegianceShade, kAllegianceShade, 0.0f);
  return color;
}

std::string PackUtils::GetAlligienceName(PackAlpha alpha) { return LocalizedColumn(&AllegianceRow::name, alpha); }

void PackUtils::SetAllegianceName(PackAlpha alpha, Engine::UILabel* label) {
  SetAllegianceLabel(label, GetAlligienceName(alpha));
}

void PackUtils::SetAllegianceDescription(PackAlpha alpha, Engine::UILabel* label) {
  SetAllegianceLabel(label, LocalizedColumn(&AllegianceRow::description, alpha));
}

// Takes two lookups, first the list and then its first entry as a localisation id. The empty test
// must come before front(), which is undefined on an empty list. When either lookup has nothing to
// give, the label is cleared, so it does not keep the text of an earlier allegiance.
void PackUtils::SetAllegianceMessage(PackAlpha alpha, Engine::UILabel* label) {
  const AllegianceRow* row = RowOf(alpha);
  const auto list = row ? ListChartData::GetListWithDefID(row->messageList) : std::nullopt;
  SetAllegianceLabel(label, list && !list->empty() ? LocalizationChartData::GetString(list->front()) : std::string());
}

// Both indexes are checked before the array is read: alpha 1 with column 2 gives "45151", column 4
// gives an empty string.
std::string PackUtils::AllegianceImageDefId(PackAlpha alpha, int32_t column) {
  const AllegianceRow* row = RowOf(alpha);
  return row && column >= 0 && column < 4 ? row->images[static_cast<size_t>(column)] : "";
}

void PackUtils::SetAllegianceIcon(PackAlpha alpha, Engine::UITexture* texture) { SetAllegiancePicture(alpha, 0, texture); }
void PackUtils::SetAllegianceBadge(PackAlpha alpha, Engine::UITexture* texture) { SetAllegiancePicture(alpha, 1, texture); }
void PackUtils::SetAllegianceImage(PackAlpha alpha, Engine::UITexture* texture) { SetAllegiancePicture(alpha, 2, texture); }
void PackUtils::SetAllegianceImage2(PackAlpha alpha, Engine::UITexture* texture) {
  SetAllegiancePicture(alpha, 3, texture);
}

// Uses the same columns as SetAllegianceIcon and SetAllegianceBadge, but returns the definition
// and draws nothing.
std::shared_ptr<ImageDef> PackUtils::GetPackIconOrBadgeDef(PackAlpha alpha, bool badge) {
  return ImageChartData::GetDefWithDefID(AllegianceImageDefId(alpha, badge ? 1 : 0));
}

// The bounds are tied to the row numbers of kAllegiances, which run from 0 to 5.
PackAlpha PackUtils::GetRandomAlpha() { return static_cast<PackAlpha>(Engine::Random::Range(0, 6)); }

void PackUtils::SetPackName(const PackInfo* pack, Engine::UILabel* label) {
  if (!pack) return Dbg::LogError("PackInfo is NULL");
  SetAllegianceLabel(label, pack->NameForDisplay());
}

// Unlike SetPackName, this logs a missing label too, because it writes to the label directly and
// not through SetAllegianceLabel.
void PackUtils::SetPackMembers(const PackInfo* pack, Engine::UILabel* label) {
  if (!pack) return Dbg::LogError("PackInfo is NULL");
  if (!label) return Dbg::LogError("Label is NULL");
  label->text = std::to_string(pack->MemberCount());
}

std::string PackUtils::GetPackName(const std::string* name) {
  return LocalizationChartData::Format("41981", {name ? *name : std::string("TEST")});
}

void PackUtils::SetPackCrest(const PackCrestInfo& crest, Engine::UITexture* texture) {
  if (!texture) return Dbg::LogError("inUITexture is NULL");
  PackManager::SetPackCrest(crest, texture, nullptr);
}

// PackManager takes both kinds of target in one call; each overload here fills its own and passes
// null for the other.
void PackUtils::SetPackCrest(const PackCrestInfo& crest, Engine::RawImage* rawImage) {
  if (!rawImage) return Dbg::LogError("inUITexture is NULL");
  PackManager::SetPackCrest(crest, nullptr, rawImage);
}

void PackUtils::SetPackCrest(const PackInfo* pack, Engine::UITexture* texture) {
  if (!texture) return Dbg::LogError("inUITexture is NULL");
  if (!pack) return Dbg::LogError("PackInfo is NULL");
  PackManager::SetPackCrest(pack->crest, texture, nullptr);
}

// Someone who is not a member, or a missing user record, ends the call quietly before any window
// is closed.
void PackUtils::StartPack() {
  const auto me = UserInfo::Me::User();
  if (!me || !me->isMember()) return;
  KVRTWindowManager::CloseAll(true, nullptr);
  RoomManager::LoadLevel(kStartPackLevelDefId);
}

// The manager is tested before its buddy list is read; with no manager or no buddies nothing opens
// and nothing is logged.
void PackUtils::InviteBuddies(std::shared_ptr<PackInfo> pack) {
  if (BuddyManager::instance() && !BuddyManager::Buddies().empty()) UI_Window_PackInviteBuddies::OpenWindow(std::move(pack));
}

void PackUtils::OpenPackCertificate(std::shared_ptr<PackInfo> pack) {
  UI_Window_PackCertificate::OpenWindow(std::move(pack), false);
}

// The wait spans many frames, so it runs as a coroutine on GCR. Without a runner neither the
// travel nor the certificate happens.
void PackUtils::OpenPackCertificateInHideout(std::shared_ptr<PackInfo> pack) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(CertificateInHideout(std::move(pack)));
}

// The pack is taken by value so that the coroutine shares ownership of it until the certificate
// opens, whatever the caller does with its own pointer meanwhile. The managers are fetched afresh
// on each pass, since they may not exist while a level loads.
Engine::Routine PackUtils::CertificateInHideout(std::shared_ptr<PackInfo> pack) {
  RoomManager::LoadHideoutLevel();
  // Gives the load a frame to begin before the room is first tested.
  co_yield nullptr;
  auto notInHideoutYet = [] {
    RoomManager* rooms = RoomManager::instance();
    return CoreLoadingManager::IsLoading() || !rooms || !rooms->CurrentLevelDef() ||
           rooms->CurrentLevelDef()->levelType != ELevelType::HIDEOUT || !PackManager::instance();
  };
  while (notInHideoutYet()) co_yield nullptr;
  while (!RoomManager::instance() || !RoomManager::instance()->IsPackHideout) co_yield nullptr;
  // Reached only after loading has ended, the current level is of the hideout type and the room
  // reports itself as a pack hideout.
  OpenPackCertificate(std::move(pack));
}

// The window or popup is chosen inside the callback, once the pack's record is there. A missing or
// invalid pack shows nothing.
void PackUtils::OpenPackInfoWindow(int32_t packId) {
  if (packId <= 0) return;
  PackManager::GetPackInfo(packId, [](std::shared_ptr<PackInfo> pack) {
    if (!pack || !pack->IsValid()) return;
    // The pack stores its language as a plain number, so the account's language id is cast to
    // compare the two.
    if (static_cast<int32_t>(UserInfo::Me::AccountLanguageId()) == pack->language) {
      UI_Window_PackInfo::OpenWindow(pack->packId);
      return;
    }
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("45243", {pack->NameForDisplay()}),
                                    LocalizationChartData::GetString("45192"));
  });
}
