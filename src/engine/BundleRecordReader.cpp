/*
 * Builds engine objects from checked bundle records: object trees for scenes and templates, and
 * textures, sprites, meshes and data assets. A tree takes two passes through one ObjectBuilder:
 * Build creates the objects and components, fills their fields and notes the handles among them,
 * and ResolveReferences then points those handles at their targets, once the objects they may name
 * exist. Inside a tree, a component or child that does not read is logged and left out. A texture,
 * sprite, mesh or data asset that does not read comes back as null with the reason in `error`.
 */
#include "engine/BundleRecordReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/BundleFile.h"
#include "engine/BundleTypes.h"
#include "engine/JsonUtility.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace Engine {

using Json = nlohmann::json;

namespace {

// A root has depth 0. A level of objects costs two levels of JSON, the object and its list of
// children, so depth 100 uses about 200 of the 256 that ParseJson accepts and leaves room for the
// fields.
constexpr int kMaxObjectDepth = 100;

bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Tested as a double before narrowing: 1e39 is finite there but beyond float, and converting it
  // would be undefined. On failure `out` keeps its value.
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
  // A scale of {"x": 2} changes x and leaves y and z at what the caller preset. When a later
  // component is bad, the earlier ones have been written already.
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
  // Squares are summed as doubles, since a component of 1e30 squared would overflow a float. (0,
  // 0, 0, 2) has length 2 and becomes (0, 0, 0, 1).
  const double length = std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
  // Written as a negated comparison so that a NaN length also ends up as the identity.
  if (!(length > 1e-6) || !std::isfinite(length)) return Quaternion::identity();
  return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
          static_cast<float>(q.w / length)};
}

using AssetLookup = BundleRecordReader::AssetLookup;

// Serves one record. Between Build and ResolveReferences it holds raw addresses of fields' owners,
// so the built objects must stay alive and in place until the handles are set.
class ObjectBuilder {
 public:
  ObjectBuilder(std::string_view record, bool asTemplate, AssetLookup assets)
      : record_(record), asTemplate_(asTemplate), assets_(std::move(assets)) {}

  // Points the handle fields read while building at their objects: {"ref": path} names an object
  // by the names on the way from a root ("" the first root; "Header/Label" below it in a
  // template, "Spawn/Marker" from the scene root "Spawn"), and the handle takes the object or its
  // first component of the field's type; {"asset": name} names an asset of the same bundle (a
  // template: the template or its first component of the field's type).
  // The handle fields of a data asset: names of other assets of the bundle, set at once.
  void ResolveDataAssetReferences(std::string_view owner, std::string_view type, const MemberTable& table, void* object,
                                  const Json& fields) {
    if (fields.is_object()) NoteReferences(owner, type, table, object, fields);
    // There are no roots here, so a {"ref": path} handle finds nothing and is logged; {"asset":
    // name} is the form that can be filled.
    ResolveReferences({});
  }

  void ResolveReferences(const std::vector<GameObject*>& roots) {
    for (const Reference& r : references_) {
      Object* target = nullptr;
      bool set = false;
      if (r.path) {
        GameObject* go = FindByPath(roots, *r.path);
        if (go) {
          // SetHandle returns false when the target does not suit the field's type, so the object
          // itself is tried first and then its components in order until one fits.
          set = SetHandle(r, go);
          for (size_t i = 0; !set && i < go->components().size(); ++i) set = SetHandle(r, go->components()[i].get());
        }
        if (!set)
          Fault(r, go ? "the object '" + *r.path + "' has nothing of the field's type" : "no object '" + *r.path + "'");
      } else {
        // The lookup may be empty; a handle that names an asset is then reported as not found.
        target = assets_ ? assets_(r.asset) : nullptr;
        set = target && SetHandle(r, target);
        // A template stands for its first component of the field's type.
        if (auto* go = dynamic_cast<GameObject*>(target))
          for (size_t i = 0; !set && i < go->components().size(); ++i) set = SetHandle(r, go->components()[i].get());
        if (!set)
          Fault(r, target ? "the asset '" + r.asset + "' is not of the field's type" : "no asset '" + r.asset + "'");
      }
    }
    // Drops the notes, so a further call cannot set the same handles again through old addresses.
    references_.clear();
  }

  // The object (with its children) of `j` below `parent` (none: a root); none, with the fault
  // logged, when the object itself does not read. A child that does not read is logged and left out.
  GameObject* Build(const Json& j, Transform* parent, int depth, std::string_view fallbackName) {
    std::string error;
    // Runs before anything is created, so a refused object leaves nothing behind. The get calls
    // below rely on it, as they would throw on a value of the wrong type.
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
    // Results are ignored because Check has read the same keys with success. Absent keys leave the
    // presets: scale one and no rotation.
    ReadVector3(j, "position", position, error);
    ReadVector3(j, "scale", scale, error);
    static const char* const quaternion[] = {"x", "y", "z", "w"};
    ReadFloats(j, "rotation", quaternion, {&rotation.x, &rotation.y, &rotation.z, &rotation.w}, error);
    t->SetLocalPositionAndRotation(position, Normalized(rotation));
    t->SetLocalScale(scale);
    if (const auto it = j.find("components"); it != j.end())
      for (const Json& c : *it) AddComponent(*go, c);
    // A child attaches itself to `t` inside the call, so its result is not needed; one that is
    // refused does not stop its siblings.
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
    // Takes the type test as a member pointer. An absent key passes, but a null does not: {"name":
    // null} is refused as not a text.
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
    // Compared as 64-bit, because 4294967296 cut to an int could turn into 0 and pass. A number
    // written as 3.0 is no integer and is refused too.
    if (const auto it = j.find("layer"); it != j.end() && (!it->is_number_integer() || it->get<int64_t>() < 0 ||
                                                           it->get<int64_t>() > 31)) {
      error = "'layer' is not a layer number 0..31";
      return false;
    }
    // A trial read into throwaway values, just to find faults before the object exists.
    Vector3 v;
    Quaternion q;
    static const char* const quaternion[] = {"x", "y", "z", "w"};
    if (!ReadVector3(j, "position", v, error) || !ReadVector3(j, "scale", v, error) ||
        !ReadFloats(j, "rotation", quaternion, {&q.x, &q.y, &q.z, &q.w}, error))
      return false;
    return true;
  }

  // One handle waiting for its target. Either `field` or `property` is set, and Fault and
  // SetHandle ask for `property` first.
  struct Reference {
    std::string owner;  // "<object>.<component type>"
    const FieldInfo* field;  // or, for a handle property, none
    // The component or data asset, or a record nested in it: the address that the field or
    // property is relative to.
    void* object;
    // Optional because an empty path is valid and names the first root; having no path means that
    // `asset` applies.
    std::optional<std::string> path;
    std::string asset;
    std::optional<size_t> index;  // an element of a list of handles
    const PropertyInfo* property = nullptr;  // a handle set through its setter
  };

  // The handle a reference fills, and how to set it.
  static void* HandleAddress(const Reference& r) {
    void* at = r.field->At(r.object);
    if (!r.index) return at;
    const ValueType& list = *r.field->valueType;
    // Grows a list that is too short: index 2 in a list of one element resizes it to 3. The
    // element's address is taken afterwards, since a resize may move the elements.
    if (list.listSize(at) <= *r.index) list.listResize(at, *r.index + 1);
    return list.listAt(at, *r.index);
  }
  static bool SetHandle(const Reference& r, Object* object) {
    // A property has no address to write to. The handle is set in a boxed default value, which
    // goes to the setter only if the target suits the type.
    if (r.property) {
      const ValueType& t = *r.property->valueType;
      Boxed box = t.makeDefault();
      return t.setObject(t.boxedAddress(box), object) && r.property->set(r.object, box);
    }
    // For a list element the type of the element decides, as the field's own type is the list.
    const ValueType& t = r.index ? *r.field->valueType->element : *r.field->valueType;
    return t.setObject(HandleAddress(r), object);
  }

  void Fault(const Reference& r, const std::string& what) {
    const std::string_view name = r.property ? r.property->name : r.field->name;
    Debug::LogError("AssetBundle: '" + record_ + "': the field '" + std::string(name) + "' of " + r.owner +
                    " is left empty: " + what);
  }

  // A template's paths start below its root, a scene's name one of its roots first.
  GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) const {
    if (roots.empty()) return nullptr;
    if (path.empty()) return roots.front();
    // In a scene `at` starts empty, so the first segment is looked up among the roots; in a
    // template it starts at the root, so the first segment is already a child.
    GameObject* at = asTemplate_ ? roots.front() : nullptr;
    // "Spawn/Marker" takes 0..5, then 6..12, and start 13 ends the loop. Among siblings of the
    // same name the first one wins.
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

  // Notes the handle fields of a component that the record fills, for ResolveReferences; handles
  // inside records (a record field, or the elements of a list of records) too.
  void NoteReferences(std::string_view owner, std::string_view type, const MemberTable& table, void* object,
                      const Json& fields) {
    for (const PropertyInfo& p : table.Properties()) {
      // Takes properties that have a setter and hold an object handle. One that shares its name
      // with a field is skipped, so the field loop below notes that handle once.
      if (!p.set || !p.valueType || p.valueType->kind != ValueKind::Object || !p.valueType->setObject ||
          !p.valueType->makeDefault || table.FindField(p.name))
        continue;
      const auto it = fields.find(std::string(p.name));
      if (it == fields.end() || it->is_null()) continue;
      NoteReference({std::string(owner) + "." + std::string(type), nullptr, object, std::nullopt, {}, std::nullopt, &p},
                    *it);
    }
    for (const FieldInfo& f : table.Fields()) {
      if (f.hidden) continue;
      const auto it = fields.find(std::string(f.name));
      // A null leaves the handle as it is and counts as no fault.
      if (it == fields.end() || it->is_null()) continue;
      // True means the field was a record or a list of records and its handles are dealt with,
      // even if the JSON had the wrong shape.
      if (NoteRecordReferences(owner, type, f, object, *it)) continue;
      const bool single = f.valueType->kind == ValueKind::Object && f.valueType->setObject;
      const ValueType* element = f.valueType->kind == ValueKind::List ? f.valueType->element : nullptr;
      const bool list = element && element->kind == ValueKind::Object && element->setObject;
      if (!single && !list) continue;
      Reference r{std::string(owner) + "." + std::string(type), &f, object, std::nullopt, {}, std::nullopt};
      if (single) {
        NoteReference(std::move(r), *it);
      } else if (it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
          // The index is the position in the JSON, so [a, null, b] notes 0 and 2, and b does not
          // slide into the gap.
          Reference e = r;
          e.index = i;
          if (!(*it)[i].is_null()) NoteReference(std::move(e), (*it)[i]);
        }
      }
    }
  }

  // A record field or a list of records: the handles of each record read (the lists were sized
  // by the field reader, so the records stay where they are). False for any other field.
  bool NoteRecordReferences(std::string_view owner, std::string_view type, const FieldInfo& f, void* object,
                            const Json& value) {
    const ValueType& t = *f.valueType;
    if (t.kind == ValueKind::Record) {
      // The record's own address becomes the new `object`, while owner and type stay, so messages
      // still name the component.
      if (value.is_object()) NoteReferences(owner, type, t.record(), f.At(object), value);
      return true;
    }
    if (t.kind != ValueKind::List || !t.element || t.element->kind != ValueKind::Record) return false;
    if (!value.is_array()) return true;
    void* list = f.At(object);
    // Stops at the shorter of the two and does not resize the list: notes already taken hold
    // addresses of records in it.
    const size_t count = std::min(value.size(), t.listSize(list));
    for (size_t i = 0; i < count; ++i)
      if (value[i].is_object()) NoteReferences(owner, type, t.element->record(), t.listAt(list, i), value[i]);
    return true;
  }

  void NoteReference(Reference r, const Json& handle) {
    // For a value that is no object, end() stands for "not found" and leads to the fault. If both
    // keys hold texts, "ref" wins. An asset name is lowered to match the table:
    // "Assets/UI/Box.png" looks up "assets/ui/box.png".
    const auto ref = handle.is_object() ? handle.find("ref") : handle.end();
    const auto asset = handle.is_object() ? handle.find("asset") : handle.end();
    if (ref != handle.end() && ref->is_string())
      r.path = ref->get<std::string>();
    else if (asset != handle.end() && asset->is_string())
      r.asset = BundleFile::ToLowerAscii(asset->get_ref<const std::string&>());
    else
      return Fault(r, "a handle is {\"ref\": path} or {\"asset\": name}");
    references_.push_back(std::move(r));
  }

  void AddComponent(GameObject& go, const Json& c) {
    const auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string()) {
      Debug::LogError("AssetBundle: '" + record_ + "': a component of '" + go.name() + "' has no type");
      return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const BundleTypes::Entry* entry = BundleTypes::Find(typeName);
    // A registered type can still lack a component factory, for example one registered as a data
    // asset, so both are tested.
    if (!entry || !entry->component) {
      Debug::LogError("AssetBundle: '" + record_ + "': the component type '" + typeName + "' of '" + go.name() +
                      "' is not registered; left out");
      return;
    }
    // The factory returns the Component for the hook below and, through `object`, the address that
    // the member table works on.
    void* object = nullptr;
    Component* made = entry->component(go, &object);
    if (const auto fields = c.find("fields"); fields != c.end()) {
      if (!fields->is_object()) {
        Debug::LogError("AssetBundle: '" + record_ + "': the fields of " + go.name() + "." + typeName +
                        " are not an object; none read");
      } else {
        JsonUtility::FaultCollector faults;
        // Fields are read before the handles are noted, because reading may resize lists and so
        // move the records whose addresses the notes keep.
        JsonUtility::FromJsonOverwrite(fields->dump(), entry->table(), object);
        LogFieldFaults(go.name() + "." + typeName, faults.faults());
        NoteReferences(go.name(), typeName, entry->table(), object, *fields);
      }
    }
    // Also called for a component without fields. Handles are not set yet at this point; that
    // waits until the whole tree is built.
    if (entry->fieldsRead) entry->fieldsRead(made);
  }

  // One error per field of the component whose value did not read (its first fault).
  void LogFieldFaults(const std::string& owner, const std::vector<JsonUtility::FaultCollector::Fault>& faults) {
    std::vector<std::string_view> logged;
    for (const auto& f : faults) {
      const std::string_view path = f.path;
      // Cuts the path at its first dot or bracket, so faults at "items[0].size" and "items[3]"
      // both count as "items" and give one message. The views point into `faults`, which outlives
      // them.
      const std::string_view field = path.substr(0, path.find_first_of(".["));
      if (std::find(logged.begin(), logged.end(), field) != logged.end()) continue;
      logged.push_back(field);
      Debug::LogError("AssetBundle: '" + record_ + "': the field '" + f.path + "' of " + owner + " " + f.text);
    }
  }

  std::string record_;
  // Chooses how Build creates objects and where FindByPath starts.
  bool asTemplate_;
  AssetLookup assets_;
  std::vector<Reference> references_;
};


}  // namespace

void BundleRecordReader::BuildScene(const BundleRecord& rec, const AssetLookup& assets) {
  std::string error;
  const Json j = BundleFile::ParseJson(rec.blob, "the scene", error);
  // A document that is no object gets end(), which the test below treats like a missing list.
  const auto roots = j.is_object() ? j.find("roots") : j.end();
  if (!error.empty() || roots == j.end() || !roots->is_array()) {
    Debug::LogError("AssetBundle: '" + rec.name + "': " + (error.empty() ? "the scene has no list of roots" : error));
    return;
  }
  // One builder for all roots, so a handle below one root can name an object below another.
  ObjectBuilder builder(rec.name, false, assets);
  std::vector<GameObject*> built;
  // Refused roots are not in the list, so the empty path means the first root that was built.
  for (const Json& root : *roots)
    if (GameObject* go = builder.Build(root, nullptr, 0, "New Game Object")) built.push_back(go);
  builder.ResolveReferences(built);
}

namespace {

// A number of the meta, or `fallback` when absent; false when present but not a finite number.
bool MetaFloat(const Json& meta, const char* key, float& out) {
  const auto it = meta.find(key);
  return it == meta.end() || ReadFloat(*it, out);
}

bool MetaEnum(const Json& meta, const char* key, int low, int high, int& out) {
  const auto it = meta.find(key);
  if (it == meta.end()) return true;
  // The range is tested in 64 bits before the value is narrowed, so the casts to the engine's
  // enums see nothing outside low..high. An absent key keeps the caller's preset.
  if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) return false;
  out = it->get<int>();
  return true;
}

}  // namespace

Texture2D* BundleRecordReader::MakeTexture(const BundleRecord& r, const std::string& name, std::string& error) {
  int filter = 1, wrap = 0;
  // Both settings are tested before the texture exists, so this refusal has nothing to release.
  if (!MetaEnum(r.meta, "filterMode", 0, 2, filter) || !MetaEnum(r.meta, "wrapMode", 0, 3, wrap)) {
    error = "'filterMode' or 'wrapMode' is out of range";
    return nullptr;
  }
  // Starts as a 1 by 1 texture, into which LoadImage then reads the blob.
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

Sprite* BundleRecordReader::MakeSprite(const BundleRecord& r, Texture2D* texture, const std::string& name, std::string& error) {
  if (!texture) {
    error = "the sprite's texture did not load";
    return nullptr;
  }
  // Presets for an absent meta: the whole texture, a centred pivot and 100 pixels per unit. On a
  // 64 by 32 texture, a rect of {"width": 16} keeps x and y at 0 and the height at 32.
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
    // MetaFloat writes no text, so an empty `fault` means that pixelsPerUnit was the bad value.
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

namespace {

template <class T, size_t N>
bool ReadTuples(const Json& j, const char* key, std::vector<T>& out, float* (*at)(T&, size_t), std::string& error) {
  // An absent key leaves `out` empty, which MakeMesh takes as "channel not given".
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() % N != 0) {
    error = std::string("'") + key + "' is not a flat list of " + std::to_string(N) + "-number groups";
    return false;
  }
  // Number i goes to element i / N, component i % N: with N = 3, number 7 lands in element 2,
  // component 1, its y. The size is a multiple of N, so no element is left half filled.
  out.resize(it->size() / N);
  for (size_t i = 0; i < it->size(); ++i)
    if (!ReadFloat((*it)[i], *at(out[i / N], i % N))) {
      error = std::string("'") + key + "' holds something that is not a finite number";
      return false;
    }
  return true;
}

}  // namespace

Mesh* BundleRecordReader::MakeMesh(const BundleRecord& r, const std::string& name, std::string& error) {
  const Json j = BundleFile::ParseJson(r.blob, "the mesh", error);
  // Tests the text rather than the value, so `error` must be empty when the caller passes it in.
  if (!error.empty()) return nullptr;
  if (!j.is_object()) {
    error = "the mesh is not an object";
    return nullptr;
  }
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  // These lambdas capture nothing, so they convert to the plain function pointer that ReadTuples
  // takes. The conversion needs the template arguments spelled out in the calls.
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
  // Compared here, while `vertices` still holds its data; it is moved into the mesh below, and
  // from then on the count comes from the mesh.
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
  // A mesh gets at least one sub-mesh, which stays without triangles when the record lists none.
  mesh->SetSubMeshCount(static_cast<int>(std::max<size_t>(count, 1)));
  for (size_t s = 0; s < count; ++s) {
    const Json& list = (*subMeshes)[s];
    std::vector<int> indices;
    // An empty list passes, as 0 is a multiple of 3.
    bool ok = list.is_array() && list.size() % 3 == 0;
    for (size_t i = 0; ok && i < list.size(); ++i) {
      // With 4 vertices the indices 0..3 are accepted. The test is done in 64 bits before
      // narrowing, and the first bad index ends the loop.
      ok = list[i].is_number_integer() && list[i].get<int64_t>() >= 0 &&
           list[i].get<int64_t>() < static_cast<int64_t>(mesh->vertexCount());
      if (ok) indices.push_back(list[i].get<int>());
    }
    if (!ok || !mesh->SetTriangles(std::move(indices), static_cast<int>(s))) {
      // The mesh exists by now, unlike at the refusals above, so it has to be released.
      Asset::Release(mesh);
      error = "sub-mesh " + std::to_string(s) + " is not a list of triangles over the vertices";
      return nullptr;
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

DataAsset* BundleRecordReader::MakeDataAsset(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                             std::string& error) {
  // Relies on the check made when the file was parsed: the meta is const here, and indexing a
  // missing key of const JSON is undefined.
  const std::string& typeName = r.meta["type"].get_ref<const std::string&>();
  const BundleTypes::Entry* entry = BundleTypes::Find(typeName);
  if (!entry || !entry->dataAsset) {
    error = "the data type '" + typeName + "' is not registered";
    return nullptr;
  }
  void* object = nullptr;
  DataAsset* asset = entry->dataAsset(&object);
  asset->SetName(name);
  // Unlike a component, whose bad fields are logged one by one, a data asset is given up when this
  // read fails.
  if (!JsonUtility::FromJsonOverwrite(r.blob, entry->table(), object)) {
    Asset::Release(asset);
    error = "the data asset's fields do not read";
    return nullptr;
  }
  // Handle fields name other assets of the bundle ({"asset": name}).
  std::string unread;
  // Parsed a second time because the field reader takes text while the handle search needs the
  // tree. `unread` is not looked at: a discarded result is no object, so no handles are noted.
  const Json fields = BundleFile::ParseJson(r.blob, "the data asset", unread);
  // The template flag has no effect here, since Build is not called and the list of roots is
  // empty.
  ObjectBuilder builder(r.name, true, assets);
  builder.ResolveDataAssetReferences(name, typeName, entry->table(), object, fields);
  return asset;
}

GameObject* BundleRecordReader::MakeTemplate(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                             std::string& error) {
  const Json j = BundleFile::ParseJson(r.blob, "the template", error);
  if (!error.empty()) return nullptr;
  ObjectBuilder builder(r.name, true, assets);
  // `name` is used when the JSON gives the root none. Build logs its own refusal, so null can come
  // back with `error` still empty.
  GameObject* root = builder.Build(j, nullptr, 0, name);
  if (root) builder.ResolveReferences({root});
  return root;
}

}  // namespace Engine
