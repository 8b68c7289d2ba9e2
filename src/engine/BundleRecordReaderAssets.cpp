// The render, animation and navigation records of bundle files: shaders, materials, animator
// controllers, timelines and navigation sources (docs/bundles.md).
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/BundleAssets.h"
#include "engine/BundleFile.h"
#include "engine/BundleRecordReader.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/PlayableDirector.h"
#include "engine/Shader.h"
#include "engine/Texture.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Each reader answers false with `error` naming the key; an absent key keeps `out`.
bool Number(const Json& j, const std::string& key, float& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  // The value is tested as a double because 1e39 is finite there but would turn infinite as a
  // float. 3.4e38 lies just under the largest float, so whatever passes stays finite after the
  // conversion below.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 3.4e38) {
    error = "'" + key + "' is not a finite number";
    return false;
  }
  out = it->get<float>();
  return true;
}

// Both bounds are inclusive and have to fit an int, since the value is narrowed after the check.
// The JSON type counts, not just the value: 2.0 is stored as a floating number and is refused
// where 2 passes.
bool Whole(const Json& j, const std::string& key, int64_t low, int64_t high, int& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) {
    error = "'" + key + "' is not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  out = static_cast<int>(it->get<int64_t>());
  return true;
}

// Only the JSON literals true and false pass; 0, 1 and "true" are errors.
bool Flag(const Json& j, const std::string& key, bool& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    error = "'" + key + "' is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// An empty text is accepted and replaces the default in `out`, so a caller that needs a non-empty
// one tests for that itself, as MakeShader does with the shader's name.
bool Text(const Json& j, const std::string& key, std::string& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = "'" + key + "' is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool Texts(const Json& j, const std::string& key, std::vector<std::string>& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  bool ok = it->is_array();
  // Every element is checked before the first is copied, so a failure leaves `out` as it was. The
  // loop is skipped when the value is not a list, because indexing by number is only valid on an
  // array.
  for (size_t i = 0; ok && i < it->size(); ++i) ok = (*it)[i].is_string();
  if (!ok) {
    error = "'" + key + "' is not a list of texts";
    return false;
  }
  // Appends to `out` instead of replacing it; the callers here pass in an empty list.
  for (const Json& t : *it) out.push_back(t.get<std::string>());
  return true;
}

// A vector {x, y, z, w} or a colour {r, g, b, a}; missing components are 0 (alpha 1).
bool Four(const Json& j, const std::string& what, Vector4& out, std::string& error) {
  if (!j.is_object()) {
    error = what + " is not an object of components";
    return false;
  }
  // One colour key is enough to make the whole object a colour, and x, y, z and w are then
  // ignored. {"r": 1} gives (1, 0, 0, 1), {"x": 1} gives (1, 0, 0, 0), and an empty object counts
  // as a vector of four zeros.
  const bool colour = j.contains("r") || j.contains("g") || j.contains("b") || j.contains("a");
  const char* const names[4][2] = {{"x", "r"}, {"y", "g"}, {"z", "b"}, {"w", "a"}};
  float v[4] = {0, 0, 0, colour ? 1.0f : 0.0f};
  for (int i = 0; i < 4; ++i)
    if (!Number(j, names[i][colour ? 1 : 0], v[i], error)) {
      // Number has named only the component, such as 'g'; the prefix tells which value it belongs
      // to. `out` is written only once all four components are read.
      error = what + ": " + error;
      return false;
    }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// The position in the list is cast straight to the enum, so names and ShaderPropertyType must keep
// the same order, and a new type needs its name at the matching place and a larger loop bound. The
// comparison is case-sensitive: "color" is unknown.
bool PropertyType(const std::string& text, ShaderPropertyType& out) {
  static const char* const names[] = {"Color", "Vector", "Float", "Range", "Texture", "Int"};
  for (int i = 0; i < 6; ++i)
    if (text == names[i]) {
      out = static_cast<ShaderPropertyType>(i);
      return true;
    }
  return false;
}

// Failure is told by `error` alone: some Json value comes back either way, so callers test `error`
// before they use the result. `what` opens the message, as in "the shader is not an object".
Json ObjectBlob(const BundleRecord& r, const char* what, std::string& error) {
  Json j = BundleFile::ParseJson(r.blob, what, error);
  if (error.empty() && !j.is_object()) error = std::string(what) + " is not an object";
  return j;
}

// Applies the optional "clips" list of a controller to the placeholder clips. `placeholder` must
// answer the same clip each time it gets the same name, since the states of the controller later
// fetch their clips through it and have to meet the length and events set here.
template <typename Placeholder>
bool ReadControllerClips(const BundleRecord& r, Placeholder& placeholder, std::string& error) {
  const Json doc = Json::parse(r.blob, nullptr, false);
  // A blob that does not parse, or is no object, is not reported here: MakeAnimatorController
  // passes the same text to AnimatorController::FromJson next. The parse above is told not to
  // throw and yields a discarded value instead.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips")) return true;
  const Json& clips = doc.at("clips");
  // An absent key keeps the 0 set by the caller; a negative or non-finite number fails. The lambda
  // sets no message, so each caller writes its own.
  const auto number = [](const Json& j, const char* key, double& out) {
    if (!j.contains(key)) return true;
    if (!j.at(key).is_number() || !std::isfinite(j.at(key).get<double>()) || j.at(key).get<double>() < 0) return false;
    out = j.at(key).get<double>();
    return true;
  };
  const std::string where = "controller \"" + r.name + "\": ";
  if (!clips.is_array()) {
    error = where + "\"clips\" is not a list";
    return false;
  }
  for (const Json& c : clips) {
    const std::string clipName = c.is_object() && c.contains("name") && c.at("name").is_string() ? c.at("name").get<std::string>() : "";
    double length = 0;
    // The name test comes first for a reason: a non-empty name proves that `c` is an object, which
    // the key lookups in `number` and below rely on.
    if (clipName.empty() || !number(c, "length", length)) {
      error = where + "a clip has no name or a length that is no number of 0 or more";
      return false;
    }
    // Two entries with one name reach the same clip: the later length and loop setting are applied
    // over the earlier ones, and the events of both are added.
    AnimationClipPtr clip = placeholder(clipName);
    clip->SetLength(static_cast<float>(length));
    // Anything but a literal true, including an absent key, means no looping and is no error.
    clip->loopTime = c.contains("loop") && c.at("loop").is_boolean() && c.at("loop").get<bool>();
    if (!c.contains("events")) continue;
    if (!c.at("events").is_array()) {
      error = where + "the events of clip \"" + clipName + "\" are not a list";
      return false;
    }
    for (const Json& e : c.at("events")) {
      AnimationEvent event;
      double time = 0;
      event.functionName = e.is_object() && e.contains("function") && e.at("function").is_string()
                               ? e.at("function").get<std::string>()
                               : "";
      // An event may sit exactly at the end: with a length of 1.5 a time of 1.5 passes and 1.6
      // fails. A clip without a length has length 0, so it can only hold events at time 0.
      if (event.functionName.empty() || !number(e, "time", time) || time > length) {
        error = where + "an event of clip \"" + clipName + "\" has no function or a time outside the clip";
        return false;
      }
      event.time = static_cast<float>(time);
      clip->AddEvent(std::move(event));
    }
  }
  return true;
}

}  // namespace

// Everything is read into locals first and the asset is made only after the last check, so a
// faulty record leaves no half-filled shader behind.
Shader* BundleRecordReader::MakeShader(const BundleRecord& r, const std::string& name, std::string& error) {
  const Json j = ObjectBlob(r, "the shader", error);
  if (!error.empty()) return nullptr;
  // The record's name is only the fallback; a "name" in the blob takes its place. A "name" that is
  // present but empty gets past Text and is refused further down.
  std::string shaderName = name;
  int queue = 2000, lod = -1;
  std::vector<std::string> keywords;
  if (!Text(j, "name", shaderName, error) || !Whole(j, "renderQueue", 0, 5000, queue, error) ||
      !Whole(j, "maximumLOD", -1, 100000, lod, error) || !Texts(j, "keywords", keywords, error))
    return nullptr;
  if (shaderName.empty()) {
    error = "the shader's 'name' is empty";
    return nullptr;
  }
  std::vector<ShaderProperty> properties;
  if (const auto it = j.find("properties"); it != j.end()) {
    if (!it->is_array() || it->size() > 1024) {
      error = "'properties' is not a list of at most 1024 properties";
      return nullptr;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& p = (*it)[i];
      const std::string at = "property " + std::to_string(i);
      ShaderProperty property;
      std::string type = "Float";
      if (!p.is_object() || !Text(p, "name", property.name, error) || !Text(p, "type", type, error) ||
          !Text(p, "texture", property.defaultTexture, error)) {
        // `error` is still empty here only if the object test itself failed, as the readers after
        // it set a message when they fail. The 'raster' block below and the navigation settings
        // use the same trick.
        error = at + ": " + (error.empty() ? "not an object" : error);
        return nullptr;
      }
      if (property.name.empty() || !PropertyType(type, property.type)) {
        error = at + ": " + (property.name.empty() ? "no name" : "the type '" + type + "' is unknown");
        return nullptr;
      }
      if (const auto d = p.find("default"); d != p.end()) {
        bool ok = true;
        // A plain number fills the first component: 0.5 becomes (0.5, 0, 0, 0). It is read again
        // by its key so that it gets the range check of Number.
        if (d->is_number()) {
          float x = 0;
          ok = Number(p, "default", x, error);
          property.defaultValue = {x, 0, 0, 0};
        } else {
          ok = Four(*d, "'default'", property.defaultValue, error);
        }
        if (!ok) {
          error = at + ": " + error;
          return nullptr;
        }
      }
      properties.push_back(std::move(property));
    }
  }
  ShaderRaster raster;
  if (const auto it = j.find("raster"); it != j.end()) {
    // Whole writes ints, so the enums travel through int copies that start from the defaults of
    // ShaderRaster; an absent key thus casts back to its default. The 0..10 and 0..2 limits keep
    // the casts within range and must follow the enums if those change. Texts and flags go
    // straight into `raster`, which is dropped on failure.
    int src = static_cast<int>(raster.srcBlend), dst = static_cast<int>(raster.dstBlend),
        cull = static_cast<int>(raster.cull);
    if (!it->is_object() || !Whole(*it, "srcBlend", 0, 10, src, error) || !Whole(*it, "dstBlend", 0, 10, dst, error) ||
        !Text(*it, "srcBlendProperty", raster.srcBlendProperty, error) ||
        !Text(*it, "dstBlendProperty", raster.dstBlendProperty, error) ||
        !Text(*it, "colorProperty", raster.colorProperty, error) ||
        !Text(*it, "textureProperty", raster.textureProperty, error) || !Whole(*it, "cull", 0, 2, cull, error) ||
        !Flag(*it, "zWrite", raster.zWrite, error) || !Flag(*it, "zTest", raster.zTest, error)) {
      error = "'raster': " + (error.empty() ? std::string("not an object") : error);
      return nullptr;
    }
    raster.srcBlend = static_cast<BlendMode>(src);
    raster.dstBlend = static_cast<BlendMode>(dst);
    raster.cull = static_cast<CullMode>(cull);
  }
  auto* shader = Asset::Make<Shader>(shaderName);
  shader->SetRenderQueue(queue);
  shader->SetMaximumLOD(lod);
  for (ShaderProperty& p : properties) shader->AddProperty(std::move(p));
  for (std::string& k : keywords) shader->AddKeyword(std::move(k));
  shader->raster() = std::move(raster);
  return shader;
}

// The shader must already be findable by name when this runs, otherwise no material is made.
// Textures are fetched through `assets` during the checks, so a failure may come after some of
// them were loaded.
Material* BundleRecordReader::MakeMaterial(const BundleRecord& r, const std::string& name, const AssetLookup& assets,
                                           std::string& error) {
  const Json j = ObjectBlob(r, "the material", error);
  if (!error.empty()) return nullptr;
  std::string shaderName;
  int queue = -1;
  std::vector<std::string> keywords;
  if (!Text(j, "shader", shaderName, error) || !Whole(j, "renderQueue", -1, 5000, queue, error) ||
      !Texts(j, "keywords", keywords, error))
    return nullptr;
  // An absent and an empty "shader" both select "Standard".
  Shader* shader = Shader::Find(shaderName.empty() ? "Standard" : shaderName);
  if (!shader) {
    error = "the material's shader '" + shaderName + "' is not found";
    return nullptr;
  }
  // Every value is checked before the material is made.
  const auto each = [&](const char* key, auto&& read) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_object()) {
      error = std::string("'") + key + "' is not an object of properties";
      return false;
    }
    for (const auto& [property, value] : it->items())
      if (!read(property, value)) {
        error = std::string("'") + key + "." + property + "': " + error;
        return false;
      }
    return true;
  };
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, Vector4>> vectors, colors;
  std::vector<std::pair<std::string, Texture*>> textures;
  const bool read =
      each("floats",
           [&](const std::string& p, const Json& v) {
             float x = 0;
             // Number looks its value up by key, so the bare value is wrapped in a one-key object
             // to get the same finite and range check.
             if (!Number(Json{{"value", v}}, "value", x, error)) return false;
             floats.emplace_back(p, x);
             return true;
           }) &&
      each("colors",
           [&](const std::string& p, const Json& v) {
             Vector4 c;
             if (!Four(v, "a colour", c, error)) return false;
             colors.emplace_back(p, c);
             return true;
           }) &&
      each("vectors",
           [&](const std::string& p, const Json& v) {
             Vector4 c;
             if (!Four(v, "a vector", c, error)) return false;
             vectors.emplace_back(p, c);
             return true;
           }) &&
      each("textures", [&](const std::string& p, const Json& v) {
        const auto asset = v.is_object() ? v.find("asset") : v.end();
        if (asset == v.end() || !asset->is_string()) {
          error = "a texture is {\"asset\": name}";
          return false;
        }
        // The lookup gets the name in lower case, while the message below quotes the record's
        // spelling. An empty std::function throws when called, hence the test. The cast of a null
        // pointer is null, so one check covers both a missing asset and one of another kind.
        Object* found = assets ? assets(BundleFile::ToLowerAscii(asset->get_ref<const std::string&>())) : nullptr;
        auto* texture = dynamic_cast<Texture*>(found);
        if (!texture) {
          error = "'" + asset->get<std::string>() + "' is not a texture of the bundle";
          return false;
        }
        textures.emplace_back(p, texture);
        return true;
      });
  if (!read) return nullptr;
  auto* material = Asset::Make<Material>(shader);
  material->SetName(name);
  material->SetRenderQueue(queue);
  for (const std::string& k : keywords) material->EnableKeyword(k);
  for (const auto& [p, v] : floats) material->SetFloat(p, v);
  for (const auto& [p, c] : colors) material->SetColor(p, Color(c.x, c.y, c.z, c.w));
  for (const auto& [p, v] : vectors) material->SetVector(p, v);
  for (const auto& [p, t] : textures) material->SetTexture(p, t);
  return material;
}

AnimatorControllerAsset* BundleRecordReader::MakeAnimatorController(const BundleRecord& r, const std::string& name,
                                                                    std::string& error) {
  std::vector<std::string> warnings;
  // Clips are no record kind of their own: a state naming one gets an empty placeholder clip of
  // that name (one per name), which an override controller can replace by name.
  std::map<std::string, AnimationClipPtr, std::less<>> placeholders;
  // std::less<> on the map lets the string_view be searched directly; a string is built only for a
  // new name. The clips are shared pointers, so those the controller takes outlive this map.
  auto placeholder = [&placeholders](std::string_view clipName) {
    auto it = placeholders.find(clipName);
    if (it == placeholders.end())
      it = placeholders.emplace(std::string(clipName), std::make_shared<AnimationClip>(std::string(clipName))).first;
    return it->second;
  };
  // A controller may give its clips a length, a loop setting and events: "clips": [{"name",
  // "length", "loop", "events": [{"time", "function"}]}]. Such a clip has no curves.
  if (!ReadControllerClips(r, placeholder, error)) return nullptr;
  auto controller = AnimatorController::FromJson(r.blob, placeholder, error, &warnings);
  // Warnings are logged before the result is tested, so they appear even when the controller fails
  // to load.
  for (const std::string& w : warnings) Debug::LogWarning("AssetBundle: '" + r.name + "': " + w);
  if (!controller) return nullptr;
  // A name in the blob wins for the controller itself; the asset made below carries the record's
  // name in either case.
  if (controller->name.empty()) controller->name = name;
  return Asset::Make<AnimatorControllerAsset>(name, std::move(controller));
}

PlayableAsset* BundleRecordReader::MakeTimeline(const BundleRecord& r, const std::string& name,
                                                const AssetLookup& assets, std::string& error) {
  TimelineAsset::Assets found;
  // Resolves a nested timeline by its lower-cased name. The parent shares ownership of the
  // timeline held by the nested asset rather than getting a copy made here. A name that does not
  // load, or is another kind of asset, answers null to FromJson.
  found.timeline = [&assets](std::string_view nested) -> std::shared_ptr<TimelineAsset> {
    auto* asset = dynamic_cast<PlayableAsset*>(assets ? assets(BundleFile::ToLowerAscii(nested)) : nullptr);
    return asset ? asset->timeline : nullptr;
  };
  std::vector<std::string> warnings;
  auto timeline = TimelineAsset::FromJson(r.blob, found, error, &warnings);
  for (const std::string& w : warnings) Debug::LogWarning("AssetBundle: '" + r.name + "': " + w);
  if (!timeline) return nullptr;
  if (timeline->name.empty()) timeline->name = name;
  return Asset::Make<PlayableAsset>(name, std::move(timeline));
}

NavMeshSourceAsset* BundleRecordReader::MakeNavigationSource(const BundleRecord& r, const std::string& name,
                                                             std::string& error) {
  const Json j = ObjectBlob(r, "the navigation source", error);
  if (!error.empty()) return nullptr;
  NavMeshSourceData source;
  source.name = name;
  // Answers a pointer into `j`, so it is valid only while `j` lives, or null for an absent key. A
  // value that is no list still gives a pointer, with `error` set, so `error` must be tested
  // before any pointer is used.
  const auto list = [&](const char* key) -> const Json* {
    const auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) error = std::string("'") + key + "' is not a list";
    return &*it;
  };
  const Json* vertices = list("vertices");
  const Json* triangles = list("triangles");
  const Json* areas = list("areas");
  if (!error.empty()) return nullptr;
  // Both keys are required, but empty lists pass. Only "areas" may be absent.
  if (!vertices || !triangles || vertices->size() % 3 != 0 || triangles->size() % 3 != 0) {
    error = "'vertices' and 'triangles' are flat lists of 3-number groups";
    return nullptr;
  }
  source.vertices.resize(vertices->size() / 3);
  for (size_t i = 0; i < vertices->size(); ++i) {
    const Json& v = (*vertices)[i];
    // The same limits as in Number, repeated because list elements have no key to look up.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 3.4e38) {
      error = "'vertices' holds something that is not a finite number";
      return nullptr;
    }
    // The flat list is dealt out in threes: element 4 goes to vertex 4 / 3 = 1 and, as 4 % 3 = 1,
    // to its y.
    Vector3& at = source.vertices[i / 3];
    (i % 3 == 0 ? at.x : i % 3 == 1 ? at.y : at.z) = v.get<float>();
  }
  for (const Json& t : *triangles) {
    // The upper bound is the number of vertices read above, so the vertices must come first. With
    // 6 numbers there are 2 vertices and only the indices 0 and 1 pass.
    if (!t.is_number_integer() || t.get<int64_t>() < 0 || t.get<int64_t>() >= static_cast<int64_t>(source.vertices.size())) {
      error = "'triangles' holds something that is not a vertex index";
      return nullptr;
    }
    source.triangles.push_back(static_cast<int32_t>(t.get<int64_t>()));
  }
  if (areas) {
    // Three indices make a triangle, so 9 indices need exactly 3 areas. Without the key
    // `source.areas` stays empty.
    if (areas->size() != source.triangles.size() / 3) {
      error = "'areas' does not have one area per triangle";
      return nullptr;
    }
    for (const Json& a : *areas) {
      if (!a.is_number_integer() || a.get<int64_t>() < 0 || a.get<int64_t>() > 15) {
        error = "'areas' holds something that is not an area 0..15";
        return nullptr;
      }
      source.areas.push_back(static_cast<uint8_t>(a.get<int64_t>()));
    }
  }
  if (const auto it = j.find("settings"); it != j.end()) {
    NavMeshBuildSettings& s = source.settings;
    // Absent settings keep the defaults of NavMeshBuildSettings. The numbers are checked here only
    // for being finite, so zero or negative sizes pass; tileSize alone has a range.
    if (!it->is_object() || !Number(*it, "agentRadius", s.agentRadius, error) ||
        !Number(*it, "agentHeight", s.agentHeight, error) || !Number(*it, "agentClimb", s.agentClimb, error) ||
        !Number(*it, "agentSlope", s.agentSlope, error) || !Number(*it, "cellSize", s.cellSize, error) ||
        !Number(*it, "cellHeight", s.cellHeight, error) || !Whole(*it, "tileSize", 1, 4096, s.tileSize, error)) {
      error = "'settings': " + (error.empty() ? std::string("not an object") : error);
      return nullptr;
    }
  }
  return Asset::Make<NavMeshSourceAsset>(name, std::move(source));
}

}  // namespace Engine
