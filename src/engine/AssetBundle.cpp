#include "engine/AssetBundle.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/BundleTypes.h"
#include "engine/JsonUtility.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/ThreadPool.h"
#include "engine/Transform.h"

namespace Engine {

using Json = nlohmann::json;

// One record of a file, checked on open.
struct BundleRecord {
  BundleAssetKind kind = BundleAssetKind::Text;
  std::string name;
  Json meta;          // an object (empty when the file stored no meta bytes)
  std::string blob;   // the record's bytes
  std::string scene;  // scene records: the scene's name
  size_t texture = 0; // sprite records: the index of their texture record
};

// A checked file: made off the main thread by the async open, then shared by the bundle and the
// builders of its scenes.
struct BundleContents {
  bool levels = false;
  std::vector<BundleRecord> records;
  std::map<std::string, size_t, std::less<>> byName;
  size_t bytes = 0;
};

namespace {

constexpr char kMagic[8] = {'K', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};
constexpr size_t kHeaderBytes = 32;
constexpr size_t kRecordHeaderBytes = 16;
constexpr uint32_t kLevelFlag = 1;
constexpr uint32_t kMaxRecords = 65536;
constexpr size_t kMaxNameBytes = 1024;
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;
// Templates and scenes nest two levels of JSON per level of objects.
constexpr int kMaxJsonDepth = 256;
constexpr int kMaxObjectDepth = 100;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint64_t ReadU64(const uint8_t* p) { return uint64_t{ReadU32(p)} | uint64_t{ReadU32(p + 4)} << 32; }

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Names are lower-case project paths below "assets/": no empty, "." or ".." segment, no
// backslash and no control character.
bool ValidName(std::string_view name) {
  if (name.size() > kMaxNameBytes || !name.starts_with("assets/") || name.ends_with("/")) return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\' || (c >= 'A' && c <= 'Z')) return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ValidKind(uint8_t kind) { return kind >= 1 && kind <= 7; }

// The last segment without its last extension: the name of the object made from a record.
std::string ObjectName(std::string_view name) {
  std::string_view stem = name.substr(name.rfind('/') + 1);
  if (const size_t dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  return std::string(stem);
}

Json ParseJson(std::string_view text, const char* what, std::string& error) {
  if (JsonUtility::NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    error = std::string(what) + " is nested deeper than " + std::to_string(kMaxJsonDepth);
    return Json(Json::value_t::discarded);
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) error = std::string(what) + " is not readable JSON";
  return j;
}

// Checks the meta of one record; the scene name and sprite texture are taken from it.
bool CheckMeta(BundleContents& c, BundleRecord& r, std::string& error) {
  const std::string prefix = "record '" + r.name + "': ";
  switch (r.kind) {
    case BundleAssetKind::Scene: {
      const auto it = r.meta.find("scene");
      if (it == r.meta.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = prefix + "a scene record needs its scene name";
        return false;
      }
      r.scene = it->get<std::string>();
      return true;
    }
    case BundleAssetKind::Sprite: {
      const auto it = r.meta.find("texture");
      if (it == r.meta.end() || !it->is_string()) {
        error = prefix + "a sprite record needs its texture";
        return false;
      }
      const auto found = c.byName.find(it->get_ref<const std::string&>());
      if (found == c.byName.end() || c.records[found->second].kind != BundleAssetKind::Texture) {
        error = prefix + "the sprite's texture '" + it->get<std::string>() + "' is not a texture of the bundle";
        return false;
      }
      r.texture = found->second;
      return true;
    }
    case BundleAssetKind::Data: {
      const auto it = r.meta.find("type");
      if (it == r.meta.end() || !it->is_string()) {
        error = prefix + "a data record needs its type";
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// Reads and checks a whole file; none with `error` set when it is refused. Touches no engine
// object, so it runs on any thread.
std::shared_ptr<BundleContents> Parse(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < kHeaderBytes + 4) {
    error = "truncated: " + std::to_string(bytes.size()) + " bytes is shorter than a header";
    return nullptr;
  }
  const uint8_t* p = bytes.data();
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) {
    error = "not a bundle file";
    return nullptr;
  }
  const uint32_t version = ReadU32(p + 8);
  if (version != AssetBundle::kFormatVersion) {
    error = "format version " + std::to_string(version) + ", this program reads version " +
            std::to_string(AssetBundle::kFormatVersion);
    return nullptr;
  }
  const uint32_t flags = ReadU32(p + 12);
  const uint32_t count = ReadU32(p + 16);
  const uint64_t tableBytes = ReadU32(p + 20);
  const uint64_t dataBytes = ReadU64(p + 24);
  if ((flags & ~kLevelFlag) != 0) {
    error = "unknown flags " + std::to_string(flags);
    return nullptr;
  }
  if (count > kMaxRecords) {
    error = std::to_string(count) + " records, more than " + std::to_string(kMaxRecords);
    return nullptr;
  }
  if (dataBytes > kMaxFileBytes || kHeaderBytes + tableBytes + dataBytes + 4 != bytes.size()) {
    error = "truncated or padded: the header announces " + std::to_string(tableBytes) + " table and " +
            std::to_string(dataBytes) + " data bytes, the file has " + std::to_string(bytes.size()) + " bytes";
    return nullptr;
  }
  const size_t body = bytes.size() - 4;
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), p, static_cast<uInt>(body));
  if (static_cast<uint32_t>(crc) != ReadU32(p + body)) {
    error = "corrupt: the checksum does not match";
    return nullptr;
  }

  auto contents = std::make_shared<BundleContents>();
  contents->levels = (flags & kLevelFlag) != 0;
  contents->bytes = bytes.size();
  contents->records.resize(count);
  std::vector<std::pair<uint64_t, uint64_t>> lengths(count);
  size_t at = kHeaderBytes;
  const size_t tableEnd = kHeaderBytes + static_cast<size_t>(tableBytes);
  for (uint32_t i = 0; i < count; ++i) {
    if (tableEnd - at < kRecordHeaderBytes) {
      error = "record table ends inside record " + std::to_string(i);
      return nullptr;
    }
    const uint8_t* r = p + at;
    const uint8_t kind = r[0];
    const size_t nameBytes = size_t{r[2]} | size_t{r[3]} << 8;
    lengths[i] = {ReadU32(r + 4), ReadU64(r + 8)};
    at += kRecordHeaderBytes;
    if (!ValidKind(kind) || r[1] != 0) {
      error = "record " + std::to_string(i) + " has the unknown kind " + std::to_string(kind);
      return nullptr;
    }
    if (tableEnd - at < nameBytes) {
      error = "record table ends inside the name of record " + std::to_string(i);
      return nullptr;
    }
    BundleRecord& rec = contents->records[i];
    rec.kind = static_cast<BundleAssetKind>(kind);
    rec.name.assign(reinterpret_cast<const char*>(p + at), nameBytes);
    at += nameBytes;
    if (!ValidName(rec.name)) {
      error = "record " + std::to_string(i) + " has a name that is not a lower-case project path";
      return nullptr;
    }
    if (!contents->byName.emplace(rec.name, i).second) {
      error = "the name '" + rec.name + "' stands twice";
      return nullptr;
    }
    if ((rec.kind == BundleAssetKind::Scene) != contents->levels) {
      error = contents->levels ? "record '" + rec.name + "' is not a scene, in a level bundle"
                               : "record '" + rec.name + "' is a scene, outside a level bundle";
      return nullptr;
    }
  }
  if (at != tableEnd) {
    error = "the record table is longer than its records";
    return nullptr;
  }
  uint64_t left = dataBytes;
  for (uint32_t i = 0; i < count; ++i) {
    const auto [metaBytes, blobBytes] = lengths[i];
    if (metaBytes > left || blobBytes > left - metaBytes) {
      error = "the data ends inside record '" + contents->records[i].name + "'";
      return nullptr;
    }
    left -= metaBytes + blobBytes;
    BundleRecord& rec = contents->records[i];
    const std::string_view meta(reinterpret_cast<const char*>(p + at), static_cast<size_t>(metaBytes));
    at += static_cast<size_t>(metaBytes);
    rec.blob.assign(reinterpret_cast<const char*>(p + at), static_cast<size_t>(blobBytes));
    at += static_cast<size_t>(blobBytes);
    if (meta.empty()) {
      rec.meta = Json::object();
    } else {
      std::string metaError;
      rec.meta = ParseJson(meta, "its meta", metaError);
      if (!metaError.empty() || !rec.meta.is_object()) {
        error = "record '" + rec.name + "': " + (metaError.empty() ? "its meta is not an object" : metaError);
        return nullptr;
      }
    }
  }
  if (left != 0) {
    error = "the data is longer than its records";
    return nullptr;
  }
  std::map<std::string, size_t, std::less<>> scenes;
  for (BundleRecord& rec : contents->records) {
    if (!CheckMeta(*contents, rec, error)) return nullptr;
    if (rec.kind == BundleAssetKind::Scene && !scenes.emplace(rec.scene, 0).second) {
      error = "the scene '" + rec.scene + "' stands twice";
      return nullptr;
    }
  }
  return contents;
}

// Reads a file whole; false with `error` set when it cannot be read or is too large.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot be read: " + ec.message();
    return false;
  }
  if (size > kMaxFileBytes + kHeaderBytes) {
    error = "too large: " + std::to_string(size) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

void LogRefused(std::string_view label, std::string_view error) {
  Debug::LogError("AssetBundle: '" + std::string(label) + "' refused: " + std::string(error));
}

// ---- records to objects ----

bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
  out = static_cast<float>(d);
  return true;
}

// An object of named float components; missing components keep their value.
template <size_t N>
bool ReadFloats(const Json& parent, const char* key, const char* const (&names)[N], float* (&&out)[N],
                std::string& error) {
  const auto it = parent.find(key);
  if (it == parent.end()) return true;
  if (!it->is_object()) {
    error = std::string("'") + key + "' is not an object";
    return false;
  }
  for (size_t i = 0; i < N; ++i) {
    const auto c = it->find(names[i]);
    if (c != it->end() && !ReadFloat(*c, *out[i])) {
      error = std::string("'") + key + "." + names[i] + "' is not a finite number";
      return false;
    }
  }
  return true;
}

bool ReadVector3(const Json& parent, const char* key, Vector3& v, std::string& error) {
  static const char* const names[] = {"x", "y", "z"};
  return ReadFloats(parent, key, names, {&v.x, &v.y, &v.z}, error);
}

// A rotation from a file as a unit quaternion; one of (almost) no length turns nothing.
Quaternion Normalized(Quaternion q) {
  const double length = std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
  if (!(length > 1e-6) || !std::isfinite(length)) return Quaternion::identity();
  return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
          static_cast<float>(q.w / length)};
}

// Another asset of the same bundle by name (none when it does not load).
using AssetLookup = std::function<Object*(std::string_view name)>;

class ObjectBuilder {
 public:
  ObjectBuilder(std::string_view record, bool asTemplate, AssetLookup assets)
      : record_(record), asTemplate_(asTemplate), assets_(std::move(assets)) {}

  // Points the handle fields read while building at their objects: {"ref": path} names an object
  // by the names on the way from a root ("" the first root; "Header/Label" below it in a
  // template, "Spawn/Marker" from the scene root "Spawn"), and the handle takes the object or its
  // first component of the field's type; {"asset": name} names an asset of the same bundle.
  void ResolveReferences(const std::vector<GameObject*>& roots) {
    for (const Reference& r : references_) {
      Object* target = nullptr;
      bool set = false;
      if (r.path) {
        GameObject* go = FindByPath(roots, *r.path);
        if (go) {
          set = r.field->valueType->setObject(r.field->At(r.object), go);
          for (size_t i = 0; !set && i < go->components().size(); ++i)
            set = r.field->valueType->setObject(r.field->At(r.object), go->components()[i].get());
        }
        if (!set)
          Fault(r, go ? "the object '" + *r.path + "' has nothing of the field's type" : "no object '" + *r.path + "'");
      } else {
        target = assets_ ? assets_(r.asset) : nullptr;
        if (!target || !r.field->valueType->setObject(r.field->At(r.object), target))
          Fault(r, target ? "the asset '" + r.asset + "' is not of the field's type" : "no asset '" + r.asset + "'");
      }
    }
    references_.clear();
  }

  // The object (with its children) of `j` below `parent` (none: a root); none, with the fault
  // logged, when the object itself does not read. A child that does not read is logged and left out.
  GameObject* Build(const Json& j, Transform* parent, int depth, std::string_view fallbackName) {
    std::string error;
    if (!Check(j, depth, error)) {
      Debug::LogError("AssetBundle: '" + record_ + "': " + error);
      return nullptr;
    }
    std::string name = j.contains("name") ? j["name"].get<std::string>() : std::string(fallbackName);
    GameObject* go = asTemplate_ ? GameObject::CreateTemplate(std::move(name)) : GameObject::Create(std::move(name));
    if (parent) go->transform()->SetParent(parent, false);
    if (const auto it = j.find("active"); it != j.end()) go->SetActive(it->get<bool>());
    if (const auto it = j.find("layer"); it != j.end()) go->SetLayer(it->get<int>());
    if (const auto it = j.find("tag"); it != j.end()) go->SetTag(it->get<std::string>());
    Transform* t = go->transform();
    Vector3 position, scale{1, 1, 1};
    Quaternion rotation = Quaternion::identity();
    ReadVector3(j, "position", position, error);
    ReadVector3(j, "scale", scale, error);
    static const char* const quaternion[] = {"x", "y", "z", "w"};
    ReadFloats(j, "rotation", quaternion, {&rotation.x, &rotation.y, &rotation.z, &rotation.w}, error);
    t->SetLocalPositionAndRotation(position, Normalized(rotation));
    t->SetLocalScale(scale);
    if (const auto it = j.find("components"); it != j.end())
      for (const Json& c : *it) AddComponent(*go, c);
    if (const auto it = j.find("children"); it != j.end())
      for (const Json& child : *it) Build(child, t, depth + 1, "New Game Object");
    return go;
  }

 private:
  static bool Check(const Json& j, int depth, std::string& error) {
    if (depth > kMaxObjectDepth) {
      error = "objects nested deeper than " + std::to_string(kMaxObjectDepth);
      return false;
    }
    if (!j.is_object()) {
      error = "an object is not a JSON object";
      return false;
    }
    const auto expect = [&](const char* key, bool (Json::*is)() const noexcept, const char* what) {
      const auto it = j.find(key);
      if (it == j.end() || ((*it).*is)()) return true;
      error = std::string("'") + key + "' is not " + what;
      return false;
    };
    if (!expect("name", &Json::is_string, "a text") || !expect("active", &Json::is_boolean, "true or false") ||
        !expect("tag", &Json::is_string, "a text") || !expect("components", &Json::is_array, "a list") ||
        !expect("children", &Json::is_array, "a list"))
      return false;
    if (const auto it = j.find("layer"); it != j.end() && (!it->is_number_integer() || it->get<int64_t>() < 0 ||
                                                           it->get<int64_t>() > 31)) {
      error = "'layer' is not a layer number 0..31";
      return false;
    }
    Vector3 v;
    Quaternion q;
    static const char* const quaternion[] = {"x", "y", "z", "w"};
    if (!ReadVector3(j, "position", v, error) || !ReadVector3(j, "scale", v, error) ||
        !ReadFloats(j, "rotation", quaternion, {&q.x, &q.y, &q.z, &q.w}, error))
      return false;
    return true;
  }

  struct Reference {
    std::string owner;  // "<object>.<component type>"
    const FieldInfo* field;
    void* object;
    std::optional<std::string> path;
    std::string asset;
  };

  void Fault(const Reference& r, const std::string& what) {
    Debug::LogError("AssetBundle: '" + record_ + "': the field '" + std::string(r.field->name) + "' of " + r.owner +
                    " is left empty: " + what);
  }

  // A template's paths start below its root, a scene's name one of its roots first.
  GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) const {
    if (roots.empty()) return nullptr;
    if (path.empty()) return roots.front();
    GameObject* at = asTemplate_ ? roots.front() : nullptr;
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string_view::npos) end = path.size();
      const std::string_view segment = path.substr(start, end - start);
      GameObject* next = nullptr;
      if (at) {
        for (const auto& child : at->children())
          if (child->name() == segment) {
            next = child.get();
            break;
          }
      } else {
        for (GameObject* root : roots)
          if (root->name() == segment) {
            next = root;
            break;
          }
      }
      if (!next) return nullptr;
      at = next;
      start = end + 1;
    }
    return at;
  }

  // Notes the handle fields of a component that the record fills, for ResolveReferences.
  void NoteReferences(const GameObject& go, std::string_view type, const MemberTable& table, void* object,
                      const Json& fields) {
    for (const FieldInfo& f : table.Fields()) {
      if (f.hidden || f.valueType->kind != ValueKind::Object || !f.valueType->setObject) continue;
      const auto it = fields.find(std::string(f.name));
      if (it == fields.end() || it->is_null()) continue;
      Reference r{go.name() + "." + std::string(type), &f, object, std::nullopt, {}};
      const auto ref = it->is_object() ? it->find("ref") : it->end();
      const auto asset = it->is_object() ? it->find("asset") : it->end();
      if (ref != it->end() && ref->is_string()) r.path = ref->get<std::string>();
      else if (asset != it->end() && asset->is_string()) r.asset = ToLowerAscii(asset->get_ref<const std::string&>());
      else {
        Fault(r, "a handle is {\"ref\": path} or {\"asset\": name}");
        continue;
      }
      references_.push_back(std::move(r));
    }
  }

  void AddComponent(GameObject& go, const Json& c) {
    const auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string()) {
      Debug::LogError("AssetBundle: '" + record_ + "': a component of '" + go.name() + "' has no type");
      return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const BundleTypes::Entry* entry = BundleTypes::Find(typeName);
    if (!entry || !entry->component) {
      Debug::LogError("AssetBundle: '" + record_ + "': the component type '" + typeName + "' of '" + go.name() +
                      "' is not registered; left out");
      return;
    }
    void* object = nullptr;
    entry->component(go, &object);
    if (const auto fields = c.find("fields"); fields != c.end()) {
      JsonUtility::FromJsonOverwrite(fields->dump(), entry->table(), object);
      if (fields->is_object()) NoteReferences(go, typeName, entry->table(), object, *fields);
    }
  }

  std::string record_;
  bool asTemplate_;
  AssetLookup assets_;
  std::vector<Reference> references_;
};


void BuildScene(const BundleRecord& rec, const AssetLookup& assets) {
  std::string error;
  const Json j = ParseJson(rec.blob, "the scene", error);
  const auto roots = j.is_object() ? j.find("roots") : j.end();
  if (!error.empty() || roots == j.end() || !roots->is_array()) {
    Debug::LogError("AssetBundle: '" + rec.name + "': " + (error.empty() ? "the scene has no list of roots" : error));
    return;
  }
  ObjectBuilder builder(rec.name, false, assets);
  std::vector<GameObject*> built;
  for (const Json& root : *roots)
    if (GameObject* go = builder.Build(root, nullptr, 0, "New Game Object")) built.push_back(go);
  builder.ResolveReferences(built);
}

// A number of the meta, or `fallback` when absent; false when present but not a finite number.
bool MetaFloat(const Json& meta, const char* key, float& out) {
  const auto it = meta.find(key);
  return it == meta.end() || ReadFloat(*it, out);
}

bool MetaEnum(const Json& meta, const char* key, int low, int high, int& out) {
  const auto it = meta.find(key);
  if (it == meta.end()) return true;
  if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) return false;
  out = it->get<int>();
  return true;
}

Texture2D* MakeTexture(const BundleRecord& r, const std::string& name, std::string& error) {
  int filter = 1, wrap = 0;
  if (!MetaEnum(r.meta, "filterMode", 0, 2, filter) || !MetaEnum(r.meta, "wrapMode", 0, 3, wrap)) {
    error = "'filterMode' or 'wrapMode' is out of range";
    return nullptr;
  }
  auto* texture = Asset::Make<Texture2D>(1, 1);
  texture->SetName(name);
  const auto* bytes = reinterpret_cast<const uint8_t*>(r.blob.data());
  if (!texture->LoadImage(std::span<const uint8_t>(bytes, r.blob.size()))) {
    Asset::Release(texture);
    error = "the texture's image does not read";
    return nullptr;
  }
  texture->filterMode = static_cast<FilterMode>(filter);
  texture->wrapMode = static_cast<TextureWrapMode>(wrap);
  return texture;
}

Sprite* MakeSprite(const BundleRecord& r, Texture2D* texture, const std::string& name, std::string& error) {
  if (!texture) {
    error = "the sprite's texture did not load";
    return nullptr;
  }
  Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float pixelsPerUnit = 100.0f;
  std::string fault;
  static const char* const rectNames[] = {"x", "y", "width", "height"};
  static const char* const pivotNames[] = {"x", "y"};
  static const char* const borderNames[] = {"x", "y", "z", "w"};
  if (!ReadFloats(r.meta, "rect", rectNames, {&rect.x, &rect.y, &rect.width, &rect.height}, fault) ||
      !ReadFloats(r.meta, "pivot", pivotNames, {&pivot.x, &pivot.y}, fault) ||
      !ReadFloats(r.meta, "border", borderNames, {&border.x, &border.y, &border.z, &border.w}, fault) ||
      !MetaFloat(r.meta, "pixelsPerUnit", pixelsPerUnit)) {
    error = fault.empty() ? "'pixelsPerUnit' is not a finite number" : fault;
    return nullptr;
  }
  Sprite* sprite = Sprite::Create(texture, rect, pivot, pixelsPerUnit, border);
  if (!sprite) {
    error = "the sprite's rectangle or scale does not fit its texture";
    return nullptr;
  }
  sprite->SetName(name);
  return sprite;
}

template <class T, size_t N>
bool ReadTuples(const Json& j, const char* key, std::vector<T>& out, float* (*at)(T&, size_t), std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() % N != 0) {
    error = std::string("'") + key + "' is not a flat list of " + std::to_string(N) + "-number groups";
    return false;
  }
  out.resize(it->size() / N);
  for (size_t i = 0; i < it->size(); ++i)
    if (!ReadFloat((*it)[i], *at(out[i / N], i % N))) {
      error = std::string("'") + key + "' holds something that is not a finite number";
      return false;
    }
  return true;
}

Mesh* MakeMesh(const BundleRecord& r, const std::string& name, std::string& error) {
  const Json j = ParseJson(r.blob, "the mesh", error);
  if (!error.empty()) return nullptr;
  if (!j.is_object()) {
    error = "the mesh is not an object";
    return nullptr;
  }
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  const auto v3 = [](Vector3& v, size_t i) { return i == 0 ? &v.x : i == 1 ? &v.y : &v.z; };
  const auto v2 = [](Vector2& v, size_t i) { return i == 0 ? &v.x : &v.y; };
  const auto c4 = [](Color& c, size_t i) { return i == 0 ? &c.r : i == 1 ? &c.g : i == 2 ? &c.b : &c.a; };
  if (!ReadTuples<Vector3, 3>(j, "vertices", vertices, v3, error) ||
      !ReadTuples<Vector3, 3>(j, "normals", normals, v3, error) || !ReadTuples<Vector2, 2>(j, "uv", uv, v2, error) ||
      !ReadTuples<Color, 4>(j, "colors", colors, c4, error))
    return nullptr;
  const auto subMeshes = j.find("subMeshes");
  if (subMeshes != j.end() && (!subMeshes->is_array() || subMeshes->size() > 256)) {
    error = "'subMeshes' is not a list of at most 256 index lists";
    return nullptr;
  }
  for (const auto* channel : {&normals}) {
    if (!channel->empty() && channel->size() != vertices.size()) {
      error = "'normals' does not have one entry per vertex";
      return nullptr;
    }
  }
  if ((!uv.empty() && uv.size() != vertices.size()) || (!colors.empty() && colors.size() != vertices.size())) {
    error = "'uv' or 'colors' does not have one entry per vertex";
    return nullptr;
  }
  auto* mesh = Asset::Make<Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  if (!normals.empty()) mesh->SetNormals(std::move(normals));
  if (!uv.empty()) mesh->SetUV(std::move(uv));
  if (!colors.empty()) mesh->SetColors(std::move(colors));
  const size_t count = subMeshes == j.end() ? 0 : subMeshes->size();
  mesh->SetSubMeshCount(static_cast<int>(std::max<size_t>(count, 1)));
  for (size_t s = 0; s < count; ++s) {
    const Json& list = (*subMeshes)[s];
    std::vector<int> indices;
    bool ok = list.is_array() && list.size() % 3 == 0;
    for (size_t i = 0; ok && i < list.size(); ++i) {
      ok = list[i].is_number_integer() && list[i].get<int64_t>() >= 0 &&
           list[i].get<int64_t>() < static_cast<int64_t>(mesh->vertexCount());
      if (ok) indices.push_back(list[i].get<int>());
    }
    if (!ok || !mesh->SetTriangles(std::move(indices), static_cast<int>(s))) {
      Asset::Release(mesh);
      error = "sub-mesh " + std::to_string(s) + " is not a list of triangles over the vertices";
      return nullptr;
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

DataAsset* MakeDataAsset(const BundleRecord& r, const std::string& name, std::string& error) {
  const std::string& typeName = r.meta["type"].get_ref<const std::string&>();
  const BundleTypes::Entry* entry = BundleTypes::Find(typeName);
  if (!entry || !entry->dataAsset) {
    error = "the data type '" + typeName + "' is not registered";
    return nullptr;
  }
  void* object = nullptr;
  DataAsset* asset = entry->dataAsset(&object);
  asset->SetName(name);
  if (!JsonUtility::FromJsonOverwrite(r.blob, entry->table(), object)) {
    Asset::Release(asset);
    error = "the data asset's fields do not read";
    return nullptr;
  }
  return asset;
}

}  // namespace

// ---- the bundle ----

struct AssetBundle::Loaded {
  std::vector<Ref<Object>> made;
  std::vector<bool> making;  // records being made (a template naming itself)
  std::vector<std::string> scenes;  // registered with the scene manager while open
};

AssetBundle::AssetBundle(std::string name, std::shared_ptr<const BundleContents> contents)
    : Asset(std::move(name)), contents_(std::move(contents)), loaded_(std::make_unique<Loaded>()) {
  loaded_->made.resize(contents_->records.size());
  loaded_->making.resize(contents_->records.size());
}

AssetBundle::~AssetBundle() { Close(false); }

AssetBundle* AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, std::string_view label) {
  std::string error;
  auto contents = Parse(bytes, error);
  if (!contents) {
    LogRefused(label, error);
    return nullptr;
  }
  return Adopt(label, std::move(contents));
}

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  std::shared_ptr<BundleContents> contents;
  if (ReadFile(path, bytes, error)) contents = Parse(bytes, error);
  if (!contents) {
    LogRefused(path.string(), error);
    return nullptr;
  }
  return Adopt(path.filename().string(), std::move(contents));
}

AssetBundle* AssetBundle::Adopt(std::string_view label, std::shared_ptr<const BundleContents> contents) {
  for (const BundleRecord& r : contents->records)
    if (r.kind == BundleAssetKind::Scene && SceneManager::HasScene(r.scene)) {
      LogRefused(label, "the scene '" + r.scene + "' is already registered");
      return nullptr;
    }
  AssetBundle* bundle = Asset::Make<AssetBundle>(std::string(label), contents);
  for (size_t i = 0; i < contents->records.size(); ++i) {
    const BundleRecord& r = contents->records[i];
    if (r.kind != BundleAssetKind::Scene) continue;
    SceneManager::RegisterScene(r.scene, [contents, i, self = Ref<AssetBundle>(bundle)](Scene&) {
      BuildScene(contents->records[i], [self](std::string_view name) -> Object* {
        AssetBundle* b = self.get();
        return b ? b->LoadAsset(name) : nullptr;
      });
    });
    bundle->loaded_->scenes.push_back(r.scene);
  }
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  Runtime& runtime = Runtime::Current();
  ThreadPool::Current().Queue([path, request, &runtime] {
    std::vector<uint8_t> bytes;
    std::string error;
    std::shared_ptr<BundleContents> contents;
    if (ReadFile(path, bytes, error)) contents = Parse(bytes, error);
    runtime.Post([path, request, contents = std::move(contents), error = std::move(error)]() mutable {
      if (!contents) {
        LogRefused(path.string(), error);
      } else {
        request->bundle_ = Adopt(path.filename().string(), std::move(contents));
      }
      request->Complete();
    });
  });
  return request;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return FindAssetsOfType<AssetBundle>(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
  for (AssetBundle* b : GetAllLoadedAssetBundles()) b->Unload(unloadAllLoadedObjects);
}

bool AssetBundle::isStreamedSceneAssetBundle() const { return contents_->levels; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (contents_->levels) return out;
  for (const BundleRecord& r : contents_->records) out.push_back(r.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  if (!contents_->levels) return out;
  for (const BundleRecord& r : contents_->records) out.push_back(r.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllSceneNames() const {
  std::vector<std::string> out;
  for (const BundleRecord& r : contents_->records)
    if (r.kind == BundleAssetKind::Scene) out.push_back(r.scene);
  return out;
}

bool AssetBundle::Contains(std::string_view name) const { return contents_->byName.count(ToLowerAscii(name)) > 0; }

Object* AssetBundle::LoadAsset(std::string_view name) { return LoadAsset(name, Object::StaticType()); }

Object* AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
  const auto it = contents_->byName.find(ToLowerAscii(name));
  if (closed_ || it == contents_->byName.end()) {
    Debug::LogError("AssetBundle: '" + this->name() + "' has no asset '" + std::string(name) + "'");
    return nullptr;
  }
  Object* object = Make(it->second);
  return object && object->GetType().Is(type) ? object : nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets() { return LoadAllAssets(Object::StaticType()); }

std::vector<Object*> AssetBundle::LoadAllAssets(const TypeInfo& type) {
  std::vector<Object*> out;
  if (closed_ || contents_->levels) return out;
  for (size_t i = 0; i < contents_->records.size(); ++i)
    if (Object* object = Make(i); object && object->GetType().Is(type)) out.push_back(object);
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const TypeInfo& type) {
  auto request = std::make_shared<AssetBundleRequest>();
  Ref<AssetBundle> self(this);
  Runtime::Current().Post([self, request, name = std::string(name), &type] {
    if (AssetBundle* b = self.get()) request->asset_ = b->LoadAsset(name, type);
    request->Complete();
  });
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  Close(unloadAllLoadedObjects);
  Asset::Release(this);
}

size_t AssetBundle::MemorySize() const { return FixedMemorySize + contents_->bytes; }

void AssetBundle::Close(bool unloadAllLoadedObjects) {
  if (closed_) return;
  closed_ = true;
  if (Runtime::Exists() && !Runtime::Current().IsDestroying()) {
    for (const std::string& scene : loaded_->scenes) SceneManager::UnregisterScene(scene);
    if (unloadAllLoadedObjects)
      for (Ref<Object>& made : loaded_->made)
        if (Object* object = made.get()) Object::DestroyImmediate(object);
  }
  loaded_->scenes.clear();
  loaded_->made.clear();
}

Object* AssetBundle::Make(size_t index) {
  if (Object* made = loaded_->made[index].get()) return made;
  const BundleRecord& r = contents_->records[index];
  if (loaded_->making[index]) {
    Debug::LogError("AssetBundle: '" + r.name + "' refers to itself");
    return nullptr;
  }
  loaded_->making[index] = true;
  Object* made = MakeRecord(index);
  loaded_->making[index] = false;
  loaded_->made[index] = made;
  return made;
}

Object* AssetBundle::MakeRecord(size_t index) {
  const BundleRecord& r = contents_->records[index];
  const std::string objectName = ObjectName(r.name);
  Object* made = nullptr;
  std::string error;
  switch (r.kind) {
    case BundleAssetKind::Scene:
      return nullptr;
    case BundleAssetKind::Template: {
      const Json j = ParseJson(r.blob, "the template", error);
      if (!error.empty()) break;
      ObjectBuilder builder(r.name, true, [this](std::string_view name) { return LoadAsset(name); });
      GameObject* root = builder.Build(j, nullptr, 0, objectName);
      if (root) builder.ResolveReferences({root});
      made = root;
      break;
    }
    case BundleAssetKind::Texture:
      made = MakeTexture(r, objectName, error);
      break;
    case BundleAssetKind::Sprite:
      made = MakeSprite(r, static_cast<Texture2D*>(Make(r.texture)), objectName, error);
      break;
    case BundleAssetKind::Mesh:
      made = MakeMesh(r, objectName, error);
      break;
    case BundleAssetKind::Text:
      made = Asset::Make<TextAsset>(objectName, r.blob);
      break;
    case BundleAssetKind::Data:
      made = MakeDataAsset(r, objectName, error);
      break;
  }
  if (!error.empty()) Debug::LogError("AssetBundle: '" + r.name + "': " + error);
  return made;
}

}  // namespace Engine
