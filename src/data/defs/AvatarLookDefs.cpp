/*
 * Loads emotes, actions, eyes and patterns from their chart rows, and turns shared emote options
 * into JSON text and back. Each LoadEntry runs its base class first and then reads its own
 * columns. For shared emotes, Tray builds a record, ToJson writes it as text and FromJson rebuilds
 * it, with a missing colour travelling as null.
 */
#include "data/defs/AvatarLookDefs.h"

#include <nlohmann/json.hpp>

#include "data/defs/ListCells.h"

void AvatarEmoteDef::LoadEntry() {
  BundledDef::LoadEntry();
  isPersistent = LoadBool("IsPersistent");
  duration = LoadFloat("Duration");
  persistentListsDefIDs = ListOrEmpty(LoadStringList("PersistentLists"));
  scale = LoadFloat("Scale");
  isEdible = LoadBool("IsEdible");
  sharedChildrenDefIDs = ListOrEmpty(LoadStringList("SharedChildren"));
  sharedChildMeshCount = LoadInt("SharedChildMeshCount");
}

void AvatarActionDef::LoadEntry() {
  BaseDef::LoadEntry();
  animationName = LoadString("AnimationName");
  serverName = LoadString("ServerName");
  rotateTowardCamera = LoadBool("RotateTowardCamera");
  rotateDegrees = LoadFloat("RotateDegrees");
  imageRef = LoadString("ImageRef");
  doWhilePerched = LoadBool("DoWhilePerched");
}

void AvatarEyeDef::LoadEntry() {
  BundledDef::LoadEntry();
  iconBundleID = LoadString("IconBundleID");
}

void AvatarPatternDef::LoadEntry() {
  BundledDef::LoadEntry();
  iconBundleID = LoadString("IconBundleID");
}

SharedEmoteOptions SharedEmoteOptions::Tray(int32_t meshCount, std::optional<std::string> c1,
                                            std::optional<std::string> c2, std::optional<std::string> c3) {
  SharedEmoteOptions out;
  out.type = SharedEmoteOptionType::Tray;
  // Mesh ids start at 1: a count of 3 gives 1, 2, 3, and zero or a negative count gives an empty
  // list. userID and meshID stay -1.
  for (int32_t i = 1; i <= meshCount; ++i) out.actMeshIDs.push_back(i);
  out.cID1 = std::move(c1);
  out.cID2 = std::move(c2);
  out.cID3 = std::move(c3);
  return out;
}

void to_json(nlohmann::json& j, const SharedEmoteOptions& in) {
  const auto text = [](const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); };
  j = nlohmann::json::object();
  j["userID"] = in.userID;
  j["type"] = static_cast<int32_t>(in.type);
  j["meshID"] = in.meshID;
  j["actMeshIDs"] = in.actMeshIDs;
  j["cID1"] = text(in.cID1);
  j["cID2"] = text(in.cID2);
  j["cID3"] = text(in.cID3);
}

void from_json(const nlohmann::json& j, SharedEmoteOptions& out) {
  const auto text = [&](const char* key, std::optional<std::string>& field) {
    // An absent key leaves the field alone, but a present value that is not text, such as the null
    // written for a missing colour, clears it.
    if (const auto it = j.find(key); it != j.end()) field = it->is_string() ? std::optional(it->get<std::string>()) : std::nullopt;
  };
  if (const auto it = j.find("userID"); it != j.end()) it->get_to(out.userID);
  if (const auto it = j.find("type"); it != j.end()) out.type = static_cast<SharedEmoteOptionType>(it->get<int32_t>());
  if (const auto it = j.find("meshID"); it != j.end()) it->get_to(out.meshID);
  // A value that is no array is skipped here, whereas a null userID, type or meshID raises a type
  // error.
  if (const auto it = j.find("actMeshIDs"); it != j.end() && it->is_array()) it->get_to(out.actMeshIDs);
  text("cID1", out.cID1);
  text("cID2", out.cID2);
  text("cID3", out.cID3);
}

// Uses ordered_json because plain nlohmann::json sorts its keys by name, which would put
// actMeshIDs first. Tray(2) begins with userID -1, type 1, meshID -1, actMeshIDs [1,2]. A field
// added here must also go into to_json and from_json.
std::string SharedEmoteOptions::ToJson() const {
  // Written in field order.
  nlohmann::ordered_json j;
  const auto text = [](const std::optional<std::string>& s) {
    return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json();
  };
  j["userID"] = userID;
  j["type"] = static_cast<int32_t>(type);
  j["meshID"] = meshID;
  j["actMeshIDs"] = actMeshIDs;
  j["cID1"] = text(cID1);
  j["cID2"] = text(cID2);
  j["cID3"] = text(cID3);
  return j.dump();
}

SharedEmoteOptions SharedEmoteOptions::FromJson(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text);
  // Without this check a list or a number would pass as a record of defaults, since find matches
  // nothing on a value that is no object.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "shared emote options are not an object", nullptr);
  SharedEmoteOptions out;
  from_json(j, out);
  return out;
}
