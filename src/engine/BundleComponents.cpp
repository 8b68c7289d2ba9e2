// The member tables through which bundle templates and scenes read the engine's components
// (docs/engine.md lists the fields), and their registrations. BundleTypes links this file, so
// every program that reads bundles knows these names.
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/BundleAssets.h"
#include "engine/BundleTypes.h"
#include "engine/CameraBrain.h"
#include "engine/CameraImpulse.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/LineRenderer.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMeshAgent.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Terrain.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"

namespace Engine {

namespace detail {
// The body does nothing; the reference to it is what counts. From a static library the linker
// takes an object file only when something needs a symbol in it, and without such a reference the
// registrations at the end of this file could be left out of the program.
void LinkEngineBundleComponents() {}
}  // namespace detail

// ---- cameras

MemberTable LensSettings::MakeMemberTable() {
  // The quoted names are the ones bundle data uses, as in every table below. Changing one breaks
  // data already written with it, while a C++ member can be renamed freely as long as its pointer
  // here follows.
  return MemberTableBuilder<LensSettings>("Engine.LensSettings")
      .Field("fieldOfView", &LensSettings::fieldOfView)
      .Field("orthographicSize", &LensSettings::orthographicSize)
      .Field("nearClipPlane", &LensSettings::nearClipPlane)
      .Field("farClipPlane", &LensSettings::farClipPlane)
      .Field("dutch", &LensSettings::dutch)
      .Build();
}

MemberTable NoiseShake::MakeMemberTable() {
  return MemberTableBuilder<NoiseShake>("Engine.NoiseShake")
      .Field("positionAmplitude", &NoiseShake::positionAmplitude)
      .Field("rotationAmplitude", &NoiseShake::rotationAmplitude)
      .Field("frequency", &NoiseShake::frequency)
      .Field("seed", &NoiseShake::seed)
      .Build();
}

MemberTable CameraNoise::MakeMemberTable() {
  // The gains are bound as plain data members, but "profile" goes through a getter and a setter:
  // the data holds the numbers of a NoiseShake, and SetShake has to build the NoiseProfile from
  // them.
  return MemberTableBuilder<CameraNoise>("Engine.CameraNoise")
      .Field("amplitudeGain", &CameraNoise::amplitudeGain)
      .Field("frequencyGain", &CameraNoise::frequencyGain)
      .Property("profile", &CameraNoise::shake, &CameraNoise::SetShake)
      .Build();
}

void CameraNoise::SetShake(NoiseShake shake) {
  // The numbers are kept beside the profile built from them, so the two have to change together;
  // assigning `profile` alone leaves shake_ as it was.
  shake_ = shake;
  // One amplitude that is not zero is enough for a profile. Amplitudes 0 and 0.5 build one, while
  // 0 and 0 give null whatever the frequency and seed are.
  profile = shake.positionAmplitude != 0 || shake.rotationAmplitude != 0
                ? NoiseProfile::Shake(shake.positionAmplitude, shake.rotationAmplitude, shake.frequency, shake.seed)
                : nullptr;
}

MemberTable VirtualCamera::MakeMemberTable() {
  // Each .Field names a data member directly, so a value stored through it runs no code of the
  // camera. A member that needs a reaction to its change has to be a .Property with a setter
  // instead.
  return MemberTableBuilder<VirtualCamera>("Engine.VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("lens", &VirtualCamera::lens)
      .Field("body", &VirtualCamera::body)
      .Field("binding", &VirtualCamera::binding)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("bodyDamping", &VirtualCamera::bodyDamping)
      .Field("aim", &VirtualCamera::aim)
      .Field("aimDamping", &VirtualCamera::aimDamping)
      .Field("screenX", &VirtualCamera::screenX)
      .Field("noise", &VirtualCamera::noise_)
      .Build();
}

MemberTable BlendDefinition::MakeMemberTable() {
  // This type is not registered as a component at the end of the file; the table describes a plain
  // value that other types can hold as a member.
  return MemberTableBuilder<BlendDefinition>("Engine.BlendDefinition")
      .Field("style", &BlendDefinition::style)
      .Field("time", &BlendDefinition::time)
      .Field("customCurve", &BlendDefinition::customCurve)
      .Build();
}

MemberTable CustomBlend::MakeMemberTable() {
  return MemberTableBuilder<CustomBlend>("Engine.CustomBlend")
      .Field("from", &CustomBlend::from)
      .Field("to", &CustomBlend::to)
      .Field("blend", &CustomBlend::blend)
      .Build();
}

MemberTable CameraBrain::MakeMemberTable() {
  return MemberTableBuilder<CameraBrain>("Engine.CameraBrain")
      .Field("defaultBlend", &CameraBrain::defaultBlend)
      .Field("customBlends", &CameraBrain::customBlends)
      .Build();
}

MemberTable ImpulseDefinition::MakeMemberTable() {
  // The gains and the channel belong to the definition, so in the data they go inside the source's
  // "definition" member and not beside "defaultVelocity".
  return MemberTableBuilder<ImpulseDefinition>("Engine.ImpulseDefinition")
      .Field("duration", &ImpulseDefinition::duration)
      .Field("frequency", &ImpulseDefinition::frequency)
      .Field("dissipationDistance", &ImpulseDefinition::dissipationDistance)
      .Field("channel", &ImpulseDefinition::channel)
      .Field("amplitudeGain", &ImpulseDefinition::amplitudeGain)
      .Field("frequencyGain", &ImpulseDefinition::frequencyGain)
      .Build();
}

MemberTable ImpulseSource::MakeMemberTable() {
  return MemberTableBuilder<ImpulseSource>("Engine.ImpulseSource")
      .Field("definition", &ImpulseSource::definition)
      .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
      .Build();
}

MemberTable ImpulseListener::MakeMemberTable() {
  return MemberTableBuilder<ImpulseListener>("Engine.ImpulseListener")
      .Field("gain", &ImpulseListener::gain)
      .Field("channelMask", &ImpulseListener::channelMask)
      .Build();
}

// ---- animation

MemberTable AnimationCurveRecord::MakeMemberTable() {
  // Curve records are the inner level of a stored clip: a clip record lists them under "curves",
  // and Animation takes whole clip records under "clips".
  return MemberTableBuilder<AnimationCurveRecord>("Engine.AnimationCurveRecord")
      .Field("path", &AnimationCurveRecord::path)
      .Field("type", &AnimationCurveRecord::type)
      .Field("property", &AnimationCurveRecord::property)
      .Field("curve", &AnimationCurveRecord::curve)
      .Build();
}

MemberTable AnimationClipRecord::MakeMemberTable() {
  return MemberTableBuilder<AnimationClipRecord>("Engine.AnimationClipRecord")
      .Field("name", &AnimationClipRecord::name)
      .Field("wrapMode", &AnimationClipRecord::wrapMode)
      .Field("curves", &AnimationClipRecord::curves)
      .Build();
}

MemberTable Animation::MakeMemberTable() {
  // "clips" is handed to SetClipRecords as one value, so the component receives the full set in a
  // single call, whereas the two settings before it are stored directly.
  return MemberTableBuilder<Animation>("Engine.Animation")
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Property("clips", &Animation::clipRecords, &Animation::SetClipRecords)
      .Build();
}

MemberTable Animator::MakeMemberTable() {
  // The data names a controller asset, not a controller, so the property works on the asset
  // reference and SetControllerAsset takes the controller out of it.
  return MemberTableBuilder<Animator>("Engine.Animator")
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Property("runtimeAnimatorController", &Animator::controllerAsset, &Animator::SetControllerAsset)
      .Build();
}

void Animator::SetControllerAsset(Ref<AnimatorControllerAsset> asset) {
  // The reference is kept as well as the controller, because the controller pointer alone does not
  // tell which asset it came from.
  controllerAsset_ = asset;
  // An empty reference passes null on, which replaces the earlier controller instead of leaving it
  // in place. Otherwise the asset's own shared pointer is passed, so animators naming one asset
  // are given the same controller object.
  SetRuntimeAnimatorController(asset ? asset->controller : nullptr);
}

MemberTable PlayableBinding::MakeMemberTable() {
  return MemberTableBuilder<PlayableBinding>("Engine.PlayableBinding")
      .Field("track", &PlayableBinding::track)
      .Field("target", &PlayableBinding::target)
      .Build();
}

MemberTable PlayableDirector::MakeMemberTable() {
  // "bindings" is a plain list next to the timeline, and storing it does not touch
  // bindingsApplied_; only the setter behind "playableAsset" clears that flag here.
  return MemberTableBuilder<PlayableDirector>("Engine.PlayableDirector")
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("initialTime", &PlayableDirector::initialTime)
      .Field("bindings", &PlayableDirector::bindings)
      .Property("playableAsset", &PlayableDirector::timelineAsset, &PlayableDirector::SetTimelineAsset)
      .Build();
}

void PlayableDirector::SetTimelineAsset(Ref<PlayableAsset> asset) {
  timelineAsset_ = asset;
  // The timeline is shared with the asset and not cloned, so a change made to it through one
  // director shows in the others that use the asset. An empty reference leaves the director
  // without a timeline.
  playableAsset = asset ? asset->timeline : nullptr;
  // Bindings applied for the previous timeline say nothing about the tracks of the new one. If the
  // flag stayed true, they would still count as applied after the switch.
  bindingsApplied_ = false;
}

MemberTable AudioSpatialSettings::MakeMemberTable() {
  return MemberTableBuilder<AudioSpatialSettings>("Engine.AudioSpatialSettings")
      .Field("spatialBlend", &AudioSpatialSettings::spatialBlend)
      .Field("minDistance", &AudioSpatialSettings::minDistance)
      .Field("maxDistance", &AudioSpatialSettings::maxDistance)
      .Field("dopplerLevel", &AudioSpatialSettings::dopplerLevel)
      .Field("spread", &AudioSpatialSettings::spread)
      .Field("rolloffMode", &AudioSpatialSettings::rolloffMode)
      .Build();
}

MemberTable AudioSource::MakeMemberTable() {
  // Distances, blend and rolloff mode are written inside "spatial", whereas "customRolloffCurve"
  // belongs to the source itself.
  return MemberTableBuilder<AudioSource>("Engine.AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("priority", &AudioSource::priority)
      .Field("panStereo", &AudioSource::panStereo)
      .Field("reverbZoneMix", &AudioSource::reverbZoneMix)
      .Field("spatial", &AudioSource::spatial)
      .Field("customRolloffCurve", &AudioSource::customRolloffCurve)
      .Build();
}

// ---- navigation

MemberTable NavMeshAgent::MakeMemberTable() {
  // Every value here goes through the agent's setter, so reading a bundle has the same effects as
  // setting the values from code. Binding the data members directly would skip whatever the
  // setters do.
  return MemberTableBuilder<NavMeshAgent>("Engine.NavMeshAgent")
      .Property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed)
      .Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration)
      .Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed)
      .Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance)
      .Property("baseOffset", &NavMeshAgent::baseOffset, &NavMeshAgent::SetBaseOffset)
      .Property("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius)
      .Property("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight)
      .Property("updatePosition", &NavMeshAgent::updatePosition, &NavMeshAgent::SetUpdatePosition)
      .Property("updateRotation", &NavMeshAgent::updateRotation, &NavMeshAgent::SetUpdateRotation)
      .Property("areaMask", &NavMeshAgent::areaMask, &NavMeshAgent::SetAreaMask)
      .Build();
}

MemberTable NavMeshObstacle::MakeMemberTable() {
  // Each value arrives by a setter call of its own, so while the table is being read the obstacle
  // can hold a new shape with old dimensions. The setters must cope with such a half-read state.
  return MemberTableBuilder<NavMeshObstacle>("Engine.NavMeshObstacle")
      .Property("shape", &NavMeshObstacle::shape, &NavMeshObstacle::SetShape)
      .Property("center", &NavMeshObstacle::center, &NavMeshObstacle::SetCenter)
      .Property("size", &NavMeshObstacle::size, &NavMeshObstacle::SetSize)
      .Property("radius", &NavMeshObstacle::radius, &NavMeshObstacle::SetRadius)
      .Property("height", &NavMeshObstacle::height, &NavMeshObstacle::SetHeight)
      .Property("carving", &NavMeshObstacle::carving, &NavMeshObstacle::SetCarving)
      .Build();
}

// ---- rendering

MemberTable Renderer::MakeMemberTable() {
  // Derived renderers take these members in with .Base<Renderer>(), so a member added here becomes
  // readable in all of them. The materials are bound to the data member and bypass any setter; the
  // other four go through theirs.
  return MemberTableBuilder<Renderer>("Engine.Renderer")
      .Field("sharedMaterials", &Renderer::materials_)
      .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
      .Property("shadowCastingMode", &Renderer::shadowCastingMode, &Renderer::SetShadowCastingMode)
      .Property("receiveShadows", &Renderer::receiveShadows, &Renderer::SetReceiveShadows)
      .Build();
}

MemberTable MeshRenderer::MakeMemberTable() {
  // There are no members of its own to add, but the type still needs a table under its own name to
  // be registered with the renderer's members.
  return MemberTableBuilder<MeshRenderer>("Engine.MeshRenderer").Base<Renderer>().Build();
}

MemberTable MeshFilter::MakeMemberTable() {
  // The mesh of a MeshRenderer is given here, on the filter, since the renderer's own table has no
  // "sharedMesh".
  return MemberTableBuilder<MeshFilter>("Engine.MeshFilter").Field("sharedMesh", &MeshFilter::mesh_).Build();
}

MemberTable SkinnedMeshRenderer::MakeMemberTable() {
  // Unlike MeshRenderer, this type names its mesh itself, so its data needs no MeshFilter entry
  // for it.
  return MemberTableBuilder<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer")
      .Base<Renderer>()
      .Field("sharedMesh", &SkinnedMeshRenderer::mesh_)
      .Field("bones", &SkinnedMeshRenderer::bones_)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone_)
      .Field("quality", &SkinnedMeshRenderer::quality_)
      .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen_)
      .Build();
}

MemberTable Light::MakeMemberTable() {
  // All of these are plain data members, so their values are stored as read, and this table does
  // no range check on intensity, range or angle.
  return MemberTableBuilder<Light>("Engine.Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("cullingMask", &Light::cullingMask)
      .Build();
}

MemberTable RibbonStyle::MakeMemberTable() {
  // Lines and trails both hold their look under "style", which keeps width, colour and corner
  // settings out of their own tables.
  return MemberTableBuilder<RibbonStyle>("Engine.RibbonStyle")
      .Field("startWidth", &RibbonStyle::startWidth)
      .Field("endWidth", &RibbonStyle::endWidth)
      .Field("widthMultiplier", &RibbonStyle::widthMultiplier)
      .Field("colorGradient", &RibbonStyle::colorGradient)
      .Field("numCornerVertices", &RibbonStyle::numCornerVertices)
      .Field("numCapVertices", &RibbonStyle::numCapVertices)
      .Field("alignment", &RibbonStyle::alignment)
      .Field("textureMode", &RibbonStyle::textureMode)
      .Build();
}

MemberTable LineRenderer::MakeMemberTable() {
  // Points are part of a line's data, and "useWorldSpace" belongs with them: it has to agree with
  // the space in which they were written.
  return MemberTableBuilder<LineRenderer>("Engine.LineRenderer")
      .Base<Renderer>()
      .Field("positions", &LineRenderer::positions_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Field("loop", &LineRenderer::loop_)
      .Field("style", &LineRenderer::style_)
      .Build();
}

MemberTable TrailRenderer::MakeMemberTable() {
  // There is no member for points, unlike in the line's table: a trail's data gives the settings
  // "time" and "minVertexDistance" instead.
  return MemberTableBuilder<TrailRenderer>("Engine.TrailRenderer")
      .Base<Renderer>()
      .Field("time", &TrailRenderer::time_)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance_)
      .Field("emitting", &TrailRenderer::emitting_)
      .Field("autodestruct", &TrailRenderer::autodestruct_)
      .Field("style", &TrailRenderer::style_)
      .Build();
}

// ---- physics

MemberTable MeshCollider::MakeMemberTable() {
  // "sharedMesh" is tied to the source mesh accessors. Both it and "convex" are set one at a time,
  // and Collider::FieldsRead, named in the registration, runs for the collider as a whole.
  return MemberTableBuilder<MeshCollider>("Engine.MeshCollider")
      .Base<Collider>()
      .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
      .Property("sharedMesh", &MeshCollider::sourceMesh, &MeshCollider::SetSourceMesh)
      .Build();
}

MemberTable Rigidbody::MakeMemberTable() {
  // The body is configured through its setters alone. It is registered without a follow-up
  // function, so each setter has to leave the body consistent by itself.
  return MemberTableBuilder<Rigidbody>("Engine.Rigidbody")
      .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
      .Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
      .Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode, &Rigidbody::SetCollisionDetectionMode)
      .Build();
}

MemberTable CharacterController::MakeMemberTable() {
  // The controller is a collider too: it takes in the collider's members and, like MeshCollider,
  // is registered with Collider::FieldsRead.
  return MemberTableBuilder<CharacterController>("Engine.CharacterController")
      .Base<Collider>()
      .Property("center", &CharacterController::center, &CharacterController::SetCenter)
      .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
      .Property("height", &CharacterController::height, &CharacterController::SetHeight)
      .Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit)
      .Property("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset)
      .Property("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth)
      .Property("minMoveDistance", &CharacterController::minMoveDistance, &CharacterController::SetMinMoveDistance)
      .Build();
}

MemberTable TerrainHeights::MakeMemberTable() {
  return MemberTableBuilder<TerrainHeights>("Engine.TerrainHeights")
      .Field("resolution", &TerrainHeights::resolution)
      .Field("size", &TerrainHeights::size)
      .Field("heights", &TerrainHeights::heights)
      .Field("trees", &TerrainHeights::trees)
      .ReadCheck([](void* object, std::string& error) {
        // The check gets an untyped pointer, so this cast has to name the same type as the builder
        // above.
        const auto& t = *static_cast<const TerrainHeights*>(object);
        // Both bounds are allowed. This test has to come first, since a negative resolution cast
        // to size_t below would turn into a huge count.
        if (t.resolution < 2 || t.resolution > 4097) {
          error = "resolution " + std::to_string(t.resolution) + " is not 2..4097";
          return false;
        }
        // The heights form a square with `resolution` samples on each side: 3 needs 9 of them, and
        // the largest, 4097, needs 16785409. Too many are refused just like too few.
        const size_t cells = static_cast<size_t>(t.resolution) * static_cast<size_t>(t.resolution);
        if (t.heights.size() != cells) {
          error = std::to_string(t.heights.size()) + " heights for resolution " + std::to_string(t.resolution) +
                  ", not " + std::to_string(cells);
          return false;
        }
        // The range test is written as a negation so that NaN, which fails every comparison, is
        // refused as well. The reported index counts from 0.
        for (size_t i = 0; i < t.heights.size(); ++i)
          if (!(t.heights[i] >= 0 && t.heights[i] <= 1)) {
            error = "height " + std::to_string(i) + " is not in 0..1";
            return false;
          }
        // Only the height may be 0, which gives a flat terrain; a width or depth of 0 is refused.
        // The negation catches NaN here too.
        if (!(t.size.x > 0 && t.size.y >= 0 && t.size.z > 0)) {
          error = "the size is not positive";
          return false;
        }
        // Tree positions are in 0..1 on each axis and not in world units, so a tree at (12.5, 0,
        // 3) is refused. An empty list passes.
        for (size_t i = 0; i < t.trees.size(); ++i) {
          const Vector3& at = t.trees[i];
          if (!(at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1 && at.z >= 0 && at.z <= 1)) {
            error = "tree " + std::to_string(i) + " is not in 0..1";
            return false;
          }
        }
        return true;
      })
      .Build();
}

MemberTable Terrain::MakeMemberTable() {
  // "terrainData" is read and set as heights, although the terrain's terrainData() is what the
  // functions below pass on to a collider.
  return MemberTableBuilder<Terrain>("Engine.Terrain")
      .Property("terrainData", &Terrain::heights, &Terrain::SetHeights)
      .Property("castShadows", &Terrain::castShadows, &Terrain::SetCastShadows)
      .Build();
}

MemberTable TerrainCollider::MakeMemberTable() {
  // The table has no member for the terrain's shape, because the collider gets it from the Terrain
  // on its object through the two functions below.
  return MemberTableBuilder<TerrainCollider>("Engine.TerrainCollider").Base<Collider>().Build();
}

namespace {

// A terrain collider takes the data of the terrain on its object, whichever was read first.
void TerrainColliderRead(Component* made) {
  // The cast is unchecked and relies on the registration below pairing this function with
  // TerrainCollider.
  auto* collider = static_cast<TerrainCollider*>(made);
  // If the collider is read first, there is no terrain or no data yet and nothing is set;
  // TerrainRead then supplies it when the terrain's turn comes.
  if (auto* terrain = made->gameObject()->GetComponent<Terrain>(); terrain && terrain->terrainData())
    collider->SetTerrainData(terrain->terrainData());
  // The registration names this function in place of Collider::FieldsRead, so it has to make that
  // call itself. It comes last so that terrain data already at hand is set by then.
  Collider::FieldsRead(made);
}

// The other half of the pairing: when the terrain is read first, no collider is found here and
// TerrainColliderRead fetches the data later. Dropping either function would leave one reading
// order with a collider that has no terrain data.
void TerrainRead(Component* made) {
  auto* terrain = static_cast<Terrain*>(made);
  if (auto* collider = made->gameObject()->GetComponent<TerrainCollider>(); collider && terrain->terrainData())
    collider->SetTerrainData(terrain->terrainData());
}

}  // namespace

// A type needs both its table above and a line here to be usable as a component in bundles. Value
// types such as LensSettings and the base type Renderer have a table only.
KVRT_BUNDLE_COMPONENT(Animation);
KVRT_BUNDLE_COMPONENT(VirtualCamera);
KVRT_BUNDLE_COMPONENT(CameraBrain);
KVRT_BUNDLE_COMPONENT(ImpulseSource);
KVRT_BUNDLE_COMPONENT(ImpulseListener);
KVRT_BUNDLE_COMPONENT(Animator);
KVRT_BUNDLE_COMPONENT(PlayableDirector);
KVRT_BUNDLE_COMPONENT(AudioSource);
KVRT_BUNDLE_COMPONENT(NavMeshAgent);
KVRT_BUNDLE_COMPONENT(NavMeshObstacle);
KVRT_BUNDLE_COMPONENT(MeshRenderer);
KVRT_BUNDLE_COMPONENT(MeshFilter);
KVRT_BUNDLE_COMPONENT(SkinnedMeshRenderer);
KVRT_BUNDLE_COMPONENT(Light);
KVRT_BUNDLE_COMPONENT(LineRenderer);
KVRT_BUNDLE_COMPONENT(TrailRenderer);
// The _THEN form also names a function that gets the component once its members are read.
// Colliders use it for work that depends on several members together, which no single setter can
// do.
KVRT_BUNDLE_COMPONENT_THEN(MeshCollider, Collider::FieldsRead);
KVRT_BUNDLE_COMPONENT(Rigidbody);
KVRT_BUNDLE_COMPONENT_THEN(CharacterController, Collider::FieldsRead);
// Terrain and TerrainCollider each need their own function, since either may come first in the
// data.
KVRT_BUNDLE_COMPONENT_THEN(Terrain, TerrainRead);
KVRT_BUNDLE_COMPONENT_THEN(TerrainCollider, TerrainColliderRead);

}  // namespace Engine
