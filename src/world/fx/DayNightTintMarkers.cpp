// The two scene markers of the day/night tint: the ignored mesh and the override volume.
#include <algorithm>
#include <string>

// The global actor light and the local avatar's mover belong to the actors, a layer above.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "world/fx/DayNightIgnoreMesh.h"
#include "world/fx/DayNightLevelTint.h"
#include "world/fx/DayNightOverride.h"
#include "world/lights/Actor_Global_Light.h"

// Only ignoreMaterials is listed here; tintOverride is left out because Start looks it up in the
// scene.
Engine::MemberTable DayNightIgnoreMesh::MakeMemberTable() {
  return Engine::MemberTableBuilder<DayNightIgnoreMesh>("DayNightIgnoreMesh")
      .Field("ignoreMaterials", &DayNightIgnoreMesh::ignoreMaterials)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightIgnoreMesh);

// In this class tintOverride is a listed field and is not searched for. While it is null, the
// trigger handlers do nothing.
Engine::MemberTable DayNightOverride::MakeMemberTable() {
  return Engine::MemberTableBuilder<DayNightOverride>("DayNightOverride")
      .Field("tintOverride", &DayNightOverride::tintOverride)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightOverride);

// Switches the tint off once, on the materials of this object's own renderer. An empty
// ignoreMaterials means that every material on the renderer is taken; otherwise only those whose
// names are listed.
void DayNightIgnoreMesh::Start() {
  const auto tints = Engine::FindObjectsOfType<DayNightLevelTint>(true);
  // The search may find several tints or none: the first one found is used, and null is kept when
  // there is none.
  tintOverride = tints.empty() ? nullptr : tints.front();
  auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
  if (!renderer) return;
  // A material that fills two slots is handled once, so the logged number counts distinct
  // materials, not slots.
  std::vector<Engine::Material*> handled;
  for (Engine::Material* material : renderer->materials()) {
    if (!material || std::find(handled.begin(), handled.end(), material) != handled.end()) continue;
    if (!ignoreMaterials.empty()) {
      const std::string& name = material->name();
      // The name is cut at its first space before comparing, so "Rock (Instance)" matches a listed
      // "Rock". A name without a space is compared whole.
      const std::string stem = name.substr(0, name.find(' '));
      const bool listed = std::any_of(ignoreMaterials.begin(), ignoreMaterials.end(), [&stem](const auto& ignored) {
        return ignored && ignored->name() == stem;
      });
      if (!listed) continue;
    }
    handled.push_back(material);
    const Engine::Shader* shader = material->shader();
    const std::string shaderName = shader ? shader->name() : std::string();
    // These shaders are switched through keywords. A material with another shader, or with none,
    // gets the tint's daytime colour as its "_Color" instead, provided a tint was found.
    if (shaderName == "Tarrowind Mobile/Den Accessory") {
      material->EnableKeyword("TINT_OFF");
      material->DisableKeyword("TINT_ON");
    } else if (shaderName == "Tarrowind Mobile/Accessory Multi Shader") {
      material->EnableKeyword("HQ_OFF");
      material->DisableKeyword("HQ_ON");
    } else if (shaderName == "Tarrowind Mobile/Unlit Multi Shader") {
      material->DisableKeyword("TINT_ON");
    } else if (DayNightLevelTint* tint = tintOverride.get()) {
      material->SetColor("_Color", tint->daytimeGlobalLight);
    }
  }
  Dbg::Log("#DayNightFX# " + gameObject()->name() + " leaves " + std::to_string(handled.size()) +
           " materials untinted");
}

// Writes the colour to the global actor light only when the collider belongs to the local avatar,
// and not while that avatar flies, slides or is in a slide transition. Other avatars that cross
// the volume change nothing.
void DayNightOverride::SetLight(Engine::Collider* other, Engine::Color color) {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar || avatar->isFlying() || !other || other->gameObject() != avatar->gameObject()) return;
  if (Actor_Mover_World* mover = avatar->Mover()) {
    const ActorMoverState state = mover->State();
    if (state == ActorMoverState::Slide || state == ActorMoverState::SlideTransition || state == ActorMoverState::Flight)
      return;
  }
  if (Actor_Global_Light* light = Actor_Global_Light::instance()) light->defaultLightColor = color;
}

void DayNightOverride::OnTriggerEnter(Engine::Collider* other) {
  if (tintOverride) SetLight(other, tintOverride->daytimeGlobalLight);
}

// Repeats the entry colour while the avatar stays inside: SetLight refuses an avatar that enters
// in flight, and this call applies the colour once it has landed.
void DayNightOverride::OnTriggerStay(Engine::Collider* other) {
  if (tintOverride) SetLight(other, tintOverride->daytimeGlobalLight);
}

// The colour from before the entry is not stored; leaving sets the tint's night colour.
void DayNightOverride::OnTriggerExit(Engine::Collider* other) {
  if (tintOverride) SetLight(other, tintOverride->nighttimeGlobalLight);
}
