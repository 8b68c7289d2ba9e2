// Engine components, shaders, materials, controllers (with their clips' events), timelines and
// navigation sources read from bundle files made by scripts/make_bundle.py
// (tests/engine/bundles/components and clips, and the sample level "Sandbox").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "engine/Animator.h"
#include "engine/AssetBundle.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/CameraImpulse.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/LineRenderer.h"
#include "engine/MessageHandlers.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Terrain.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"

using namespace Engine;

namespace {

const std::string kComponents = "assets/bundledassets/test/components/";

// Looks at direct children only and returns the first with that name, or null.
GameObject* Child(GameObject* root, std::string_view name) {
  for (const auto& c : root->children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// Writes the animation events it is sent, by name.
class EventLog : public Behaviour {
  KVRT_TYPE(EventLog, Behaviour, "Tests.EventLog")

 public:
  EventLog() = default;
  EventLog(const EventLog& other) = default;
  // Names in order of arrival, repeats included, so a test can check both the order and the number
  // of events.
  std::vector<std::string> heard;
};

// The initialiser runs before any test does, so the handlers are registered by the time a clip
// sends an event. The bool exists only to make the lambda run. Each handler keeps a pointer to a
// string literal, which lasts as long as the program.
const bool gEventLogHandlers = [] {
  for (const char* name : {"OnSpinStart", "OnSpinEnd", "OnSway"})
    MessageHandlers::Register<EventLog>(name, [name](EventLog& e, const MessageArgument&) { e.heard.emplace_back(name); });
  return true;
}();

}  // namespace

TEST(BundleComponentsTest, AControllersClipsBringTheirLengthLoopAndEventsAndAFaultyListRefusesIt) {
  TestRuntime t;
  AssetBundle* bundle = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("clips.bundle"));
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  auto* source = bundle->LoadAsset<GameObject>("assets/bundledassets/test/clips/dancer.prefab");
  ASSERT_NE(source, nullptr) << t.log().Dump();
  GameObject* dancer = GameObject::Instantiate(*source);
  // Added to the copy, beside its Animator, so that the clips' events have a receiver on the same
  // object.
  auto* log = dancer->AddComponent<EventLog>();
  auto* animator = dancer->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  t.Frames(2);
  EXPECT_TRUE(log->heard.empty()) << "resting";
  animator->SetTrigger("Go");
  // 33 frames of 1/60 s make 0.55 s: beyond the event at 0.25 s and short of the one at 0.75 s.
  t.Frames(33);  // the spin's first half: past 0.25 s
  EXPECT_EQ(log->heard, (std::vector<std::string>{"OnSpinStart"}));
  // 63 frames in all, or 1.05 s. The sway may just have begun, but its first event comes only at
  // the end of a 0.5 s loop, so the list still has exactly two entries.
  t.Frames(30);  // past 0.75 s
  EXPECT_EQ(log->heard, (std::vector<std::string>{"OnSpinStart", "OnSpinEnd"}));
  // 153 frames in all, about 2.55 s. That leaves roughly 1.5 s of sway, so asking for two loop
  // events allows for some delay in the transition.
  t.Frames(90);  // the spin ends after 1 s; the looping sway (0.5 s) ends a loop at each 0.5 s
  ASSERT_GE(log->heard.size(), 3u);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sway"));
  EXPECT_EQ(log->heard[2], "OnSway");
  EXPECT_GE(std::count(log->heard.begin(), log->heard.end(), "OnSway"), 2) << "once per loop";

  struct Refused {
    const char* record;
    const char* fault;
  };
  // Each record holds one faulty clip list. A single bad clip or event makes the whole controller
  // fail to load, so the result is null rather than a controller without that clip.
  for (const Refused& r : {Refused{"notalist", "\"clips\" is not a list"},
                           Refused{"negative", "a clip has no name or a length that is no number of 0 or more"},
                           Refused{"unnamed", "a clip has no name or a length that is no number of 0 or more"},
                           Refused{"late", "has no function or a time outside the clip"},
                           Refused{"nameless", "has no function or a time outside the clip"}}) {
    const std::string name = std::string("assets/bundledassets/test/clips/") + r.record + ".controller";
    EXPECT_EQ(bundle->LoadAsset(name), nullptr) << r.record;
    EXPECT_TRUE(t.log().Contains(r.fault)) << r.record << "\n" << t.log().Dump();
  }
}

TEST(BundleComponentsTest, EveryComponentReadsItsFieldsFromATemplate) {
  TestRuntime t;
  AssetBundle* bundle = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("components.bundle"));
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  // The shader is there as soon as the bundle is open.
  Shader* tint = Shader::Find("Tests/Tint");
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->renderQueue(), 2100);
  EXPECT_EQ(tint->maximumLOD(), 300);
  EXPECT_EQ(tint->keywords(), (std::vector<std::string>{"GLOW_ON", "GLOW_OFF"}));
  ASSERT_NE(tint->FindProperty("_Glow"), nullptr);
  EXPECT_EQ(tint->FindProperty("_Glow")->type, ShaderPropertyType::Range);
  EXPECT_EQ(tint->FindProperty("_Glow")->defaultValue.x, 0.25f);
  EXPECT_EQ(tint->raster().srcBlend, BlendMode::SrcAlpha);
  EXPECT_EQ(tint->raster().dstBlend, BlendMode::OneMinusSrcAlpha);
  EXPECT_FALSE(tint->raster().zWrite);
  EXPECT_EQ(tint->raster().cull, CullMode::Off);

  // The loaded object is a template. The checks below read an instantiated copy, so they cover
  // both the reading of the fields and their transfer to the copy.
  auto* templ = bundle->LoadAsset<GameObject>(kComponents + "rig.prefab");
  ASSERT_NE(templ, nullptr) << t.log().Dump();
  GameObject* rig = GameObject::Instantiate(*templ);
  t.Frames(1);
  // Neither errors nor warnings are allowed from the bundle reader: every component type and field
  // in the record has to be accepted before the values are compared.
  EXPECT_EQ(t.log().Count("AssetBundle", LogLevel::Error), 0u) << t.log().Dump();
  EXPECT_EQ(t.log().Count("AssetBundle", LogLevel::Warning), 0u) << t.log().Dump();
  GameObject* target = Child(rig, "Target");
  ASSERT_NE(target, nullptr);

  auto* vcam = rig->GetComponent<VirtualCamera>();
  ASSERT_NE(vcam, nullptr);
  EXPECT_EQ(vcam->priority, 15);
  EXPECT_EQ(vcam->follow.get(), target->transform());  // the copy's own child
  EXPECT_EQ(vcam->lookAt.get(), target->transform());
  EXPECT_EQ(vcam->lens.fieldOfView, 45.0f);
  EXPECT_EQ(vcam->lens.dutch, 5.0f);
  EXPECT_EQ(vcam->lens.farClipPlane, 5000.0f);
  EXPECT_EQ(vcam->binding, BindingMode::LockToTarget);
  EXPECT_EQ(vcam->followOffset, Vector3(0, 3, -6));
  EXPECT_EQ(vcam->aimDamping, 0.25f);
  EXPECT_EQ(vcam->noise().amplitudeGain, 2.0f);
  EXPECT_EQ(vcam->noise().frequencyGain, 0.5f);
  // The noise profile is an object of its own, so the pointer is checked before the seed is read
  // through it.
  ASSERT_NE(vcam->noise().profile, nullptr);
  EXPECT_EQ(vcam->noise().profile->seed, 7u);

  auto* brain = rig->GetComponent<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Custom);
  EXPECT_EQ(brain->defaultBlend.time, 1.5f);
  // The curve's keys come sorted; the out tangent of the first shapes the middle.
  ASSERT_EQ(brain->defaultBlend.customCurve.length(), 2);
  EXPECT_EQ(brain->defaultBlend.customCurve[0].time, 0.0f);
  EXPECT_EQ(brain->defaultBlend.customCurve[0].outTangent, 2.0f);
  EXPECT_EQ(brain->defaultBlend.customCurve.postWrapMode, WrapMode::ClampForever);
  // A cubic from 0 to 1 that leaves with slope 2 and arrives flat has 0.5 + 2 * 0.125 = 0.75 at
  // its middle. With a flat start it would have 0.5, so the value depends on the tangent.
  EXPECT_EQ(brain->defaultBlend.customCurve.Evaluate(0.5f), 0.75f);
  ASSERT_EQ(brain->customBlends.size(), 1u);
  EXPECT_EQ(brain->customBlends[0].to, "Rig");
  EXPECT_EQ(brain->customBlends[0].blend.style, BlendStyle::Cut);

  auto* source = rig->GetComponent<ImpulseSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->definition.duration, 0.5f);
  EXPECT_EQ(source->definition.channel, 2);
  EXPECT_EQ(source->defaultVelocity, Vector3(0, 0, 1));
  ASSERT_NE(rig->GetComponent<ImpulseListener>(), nullptr);
  EXPECT_EQ(rig->GetComponent<ImpulseListener>()->channelMask, 3);

  auto* animator = rig->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->speed, 1.5f);
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController()->name, "Hop");
  // Runs the controller rather than only comparing its fields: the trigger has to lead to the Hop
  // state within 30 frames, which is half a second.
  animator->SetTrigger("Jump");
  t.Frames(30);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hop"));

  auto* director = rig->GetComponent<PlayableDirector>();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(director->playableAsset, nullptr);
  EXPECT_EQ(director->playableAsset->name, "Blink");
  EXPECT_EQ(director->extrapolationMode, DirectorWrapMode::Loop);
  EXPECT_EQ(director->timeUpdateMode, DirectorUpdateMode::Manual);
  EXPECT_EQ(director->initialTime, 0.5);
  EXPECT_EQ(director->state(), PlayState::Paused);
  // The director is in Manual mode, so it is evaluated by hand here. The binding has to name the
  // child of this copy, not the template's child.
  director->Evaluate();
  EXPECT_EQ(director->GetGenericBinding(0), target);

  auto* audio = rig->GetComponent<AudioSource>();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->volume, 0.25f);
  EXPECT_TRUE(audio->loop);
  EXPECT_EQ(audio->priority, 64);
  EXPECT_EQ(audio->spatial.spatialBlend, 1.0f);
  EXPECT_EQ(audio->spatial.maxDistance, 40.0f);
  EXPECT_EQ(audio->customRolloffCurve.Evaluate(1.0f), 0.0f);

  auto* agent = rig->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed(), 2.0f);
  EXPECT_EQ(agent->stoppingDistance(), 0.5f);
  EXPECT_EQ(agent->radius(), 0.3f);
  // The mask 5 is 1 + 4, which sets bits 0 and 2.
  EXPECT_EQ(agent->areaMask(), 5);
  auto* body = rig->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 3.0f);
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(body->isKinematic());
  auto* light = rig->GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, LightType::Directional);
  EXPECT_EQ(light->color, Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(light->range, 12.0f);

  GameObject* bodyObject = Child(rig, "Body");
  ASSERT_NE(bodyObject, nullptr);
  ASSERT_NE(bodyObject->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(bodyObject->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 3);
  auto* renderer = bodyObject->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sortingOrder(), 3);
  Material* material = renderer->sharedMaterial();
  ASSERT_NE(material, nullptr);
  // Compares pointers: the material must refer to the very shader that Find returned, not to a
  // second one of the same name.
  EXPECT_EQ(material->shader(), tint);
  // The material's own queue wins over the 2100 of its shader.
  EXPECT_EQ(material->renderQueue(), 2450);
  EXPECT_TRUE(material->IsKeywordEnabled("GLOW_ON"));
  // The shader's default for this property is 0.25, so 0.5 can only come from the material's
  // record.
  EXPECT_EQ(material->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(material->GetColor("_Color"), Color(0, 0.5f, 1, 1));
  EXPECT_EQ(material->GetVector("_Wind"), Vector4(1, 0, 2, 0));
  // material() answers with an instance, told by its name suffix, while the checks above read the
  // shared material.
  EXPECT_EQ(renderer->material()->name(), "tint (Instance)");
  auto* meshCollider = bodyObject->GetComponent<MeshCollider>();
  ASSERT_NE(meshCollider, nullptr);
  EXPECT_TRUE(meshCollider->convex());
  ASSERT_NE(meshCollider->sharedMesh(), nullptr);
  EXPECT_EQ(meshCollider->sharedMesh()->triangles, (std::vector<int32_t>{0, 1, 2}));
  auto* obstacle = bodyObject->GetComponent<NavMeshObstacle>();
  ASSERT_NE(obstacle, nullptr);
  EXPECT_EQ(obstacle->shape(), NavMeshObstacle::Shape::Capsule);
  EXPECT_EQ(obstacle->radius(), 0.75f);
  EXPECT_FALSE(obstacle->carving());

  GameObject* skinObject = Child(rig, "Skin");
  auto* skin = skinObject->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  // Bones are references to transforms inside the copy, and their order matters because a skinned
  // mesh refers to its bones by index. The list may include the renderer's own transform, as the
  // second entry shows.
  EXPECT_EQ(skin->bones(), (std::vector<Transform*>{target->transform(), skinObject->transform()}));
  EXPECT_EQ(skin->rootBone(), target->transform());
  EXPECT_EQ(skin->quality(), SkinQuality::Bone2);
  EXPECT_TRUE(skin->updateWhenOffscreen());

  auto* controller = Child(rig, "Walker")->GetComponent<CharacterController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->radius(), 0.4f);
  EXPECT_EQ(controller->slopeLimit(), 50.0f);
  EXPECT_EQ(controller->center(), Vector3(0, 0.9f, 0));

  GameObject* land = Child(rig, "Land");
  auto* terrain = land->GetComponent<Terrain>();
  ASSERT_NE(terrain, nullptr);
  ASSERT_NE(terrain->terrainData(), nullptr);
  EXPECT_EQ(terrain->terrainData()->heightmapResolution(), 2);
  // Heights are given in the terrain's units, not as fractions: 4 is the full height set by the y
  // of size().
  EXPECT_EQ(terrain->terrainData()->GetHeight(1, 1), 4.0f);
  EXPECT_EQ(terrain->terrainData()->size(), Vector3(10, 4, 10));
  ASSERT_EQ(terrain->terrainData()->treeInstances().size(), 2u);
  // Tree positions are fractions of the terrain's size. On this 10 by 10 terrain, (0.25, 0, 0.75)
  // stands at x 2.5 and z 7.5. The value 1 in the next tree is the edge and is still accepted.
  EXPECT_EQ(terrain->terrainData()->treeInstances()[0].position, Vector3(0.25f, 0, 0.75f));
  EXPECT_EQ(terrain->terrainData()->treeInstances()[1].position, Vector3(1, 0, 0));
  ASSERT_NE(land->GetComponent<TerrainCollider>(), nullptr);
  // The terrain and its collider have to share one data object, so the pointers are compared
  // rather than the contents.
  EXPECT_EQ(land->GetComponent<TerrainCollider>()->terrainData(), terrain->terrainData());

  GameObject* lines = Child(rig, "Lines");
  auto* line = lines->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_TRUE(line->loop());
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_EQ(line->style().startWidth, 0.5f);
  EXPECT_EQ(line->style().numCapVertices, 2);
  EXPECT_EQ(line->style().colorGradient.mode, GradientMode::Fixed);
  EXPECT_EQ(line->style().colorGradient.Evaluate(0), Color(0, 0, 1, 1));  // keys sorted by time
  // Fixed mode steps from key to key without mixing, so the middle is pure red and not a blend
  // with the blue at the start.
  EXPECT_EQ(line->style().colorGradient.Evaluate(0.5f), Color(1, 0, 0, 1));
  auto* trail = lines->GetComponent<TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->time(), 2.0f);
  EXPECT_FALSE(trail->emitting());
  EXPECT_EQ(trail->style().widthMultiplier, 3.0f);
}

TEST(BundleComponentsTest, AFaultyFieldOrComponentLogsOneErrorAndTheRestReads) {
  TestRuntime t;
  AssetBundle* bundle = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("components.bundle"));
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  // Cleared after the bundle is open, so the counts below cover only the loading of this one
  // prefab.
  t.log().Clear();
  auto* faulty = bundle->LoadAsset<GameObject>(kComponents + "faulty.prefab");
  ASSERT_NE(faulty, nullptr) << t.log().Dump();
  // The start shared by all the expected messages. It names the bundle record, and the rest names
  // the component and the field.
  const std::string record = "AssetBundle: '" + kComponents + "faulty.prefab': ";
  // Five kinds of fault: a value of the wrong type, an unknown component type, a bad curve key,
  // too many gradient keys, and a tree out of range. The unknown type costs a whole component;
  // each of the others costs only the field it is in.
  for (const char* fault : {
           "the field 'priority' of Faulty.Engine.VirtualCamera wants an integer, not string; left as it was",
           "the component type 'Engine.Hovercraft' of 'Faulty' is not registered; left out",
           "the field 'defaultBlend.customCurve' of Faulty.Engine.CameraBrain key 0: weighted mode 9 is not 0..3; "
           "left as it was",
           "the field 'style.colorGradient' of Faulty.Engine.LineRenderer 9 colour keys, at most 8; left as it was",
           "the field 'terrainData' of Faulty.Engine.Terrain tree 1 is not in 0..1; left as it was"})
    EXPECT_EQ(t.log().Count(record + fault, LogLevel::Error), 1u) << fault << "\n" << t.log().Dump();
  // Five errors in total, one for each fault above, so no fault may set off a second message.
  EXPECT_EQ(t.log().Count("", LogLevel::Error), 5u) << t.log().Dump();
  EXPECT_EQ(t.log().Count("", LogLevel::Warning), 0u) << t.log().Dump();

  auto* vcam = faulty->GetComponent<VirtualCamera>();
  ASSERT_NE(vcam, nullptr);
  // The refused priority keeps the value it had before reading, while the other fields of the same
  // component are still taken from the record.
  EXPECT_EQ(vcam->priority, 10);
  EXPECT_EQ(vcam->aimDamping, 0.75f);
  EXPECT_EQ(vcam->lens.fieldOfView, 30.0f);
  auto* brain = faulty->GetComponent<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  // The refusal reaches no further than the nested field: the style and time of the same blend are
  // read, and only its curve stays empty.
  EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Linear);
  EXPECT_EQ(brain->defaultBlend.time, 0.5f);
  EXPECT_EQ(brain->defaultBlend.customCurve.length(), 0);
  auto* line = faulty->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  // Read from the same component whose gradient was refused.
  EXPECT_TRUE(line->loop());
  EXPECT_EQ(line->style().colorGradient.colorKeys().size(), 2u);  // the default white pair
  ASSERT_NE(faulty->GetComponent<Light>(), nullptr);
  // The unregistered component is left out without stopping the others on the object from being
  // read.
  EXPECT_EQ(faulty->GetComponent<Light>()->intensity, 4.0f);
  // A tree off the terrain refuses the whole terrain record: no heights, no trees.
  ASSERT_NE(faulty->GetComponent<Terrain>(), nullptr);
  EXPECT_EQ(faulty->GetComponent<Terrain>()->terrainData(), nullptr);
}

// The sample level: its navigation mesh, walker, timeline and cameras all come from the bundle.
TEST(BundleComponentsTest, SampleLevelWalksPlaysItsTimelineAndBlendsItsCamera) {
  TestRuntime t(1.0 / 60.0);
  AssetBundle* level = AssetBundle::LoadFromFile(TestSupport::SampleBundlePath("android_levels_sandbox.bundle"));
  ASSERT_NE(level, nullptr) << t.log().Dump();
  ASSERT_NE(Shader::Find("Sandbox/Ground"), nullptr);
  // Opening the bundle makes its shaders available but brings no navigation data; that arrives
  // with the scene.
  EXPECT_FALSE(NavMesh::HasData());
  SceneManager::LoadScene("Sandbox");
  // The scene is checked only after a frame has run. This is frame 1 in the count used by the loop
  // below.
  t.Frames(1);
  EXPECT_EQ(t.log().Count("", LogLevel::Error), 0u) << t.log().Dump();
  ASSERT_TRUE(NavMesh::HasData());

  Material* ground = GameObject::Find("Ground")->GetComponent<MeshRenderer>()->sharedMaterial();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->shader(), Shader::Find("Sandbox/Ground"));
  EXPECT_EQ(ground->GetColor("_Color"), Color(0.3f, 0.6f, 0.25f, 1));

  GameObject* walker = GameObject::Find("Walker");
  auto* agent = walker->GetComponent<NavMeshAgent>();
  auto* animator = walker->GetComponent<Animator>();
  ASSERT_TRUE(agent->isOnNavMesh());
  // Called once the agent stands on the mesh, which the line before makes sure of. The walk has
  // the whole loop to finish.
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  // The lamp starts inactive (so no search by name finds it): the director's binding names it.
  auto* director = GameObject::Find("Director")->GetComponent<PlayableDirector>();
  // The binding is returned as a general object, so the cast also checks that it is a GameObject;
  // any other kind would give null.
  auto* lamp = dynamic_cast<GameObject*>(director->GetGenericBinding(0));
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->name(), "Lamp");
  EXPECT_EQ(director->state(), PlayState::Playing);
  auto* brain = GameObject::Find("Main Camera")->GetComponent<CameraBrain>();
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // Kept for the whole run, to tell whether the wide camera or the close one is active at a given
  // frame.
  const VirtualCamera* wide = GameObject::Find("WideCamera")->GetComponent<VirtualCamera>();
  bool walked = false;
  // Frame n ends at n / 60 s of the director's time (it started with the first frame); it plays
  // once (extrapolation None).
  for (int frame = 2; frame <= 300; ++frame) {
    t.Frames(1);
    // Links the agent to the animator, as a game script would. It is set after the frame has run,
    // so the animator works with it from the next frame on.
    animator->SetFloat("Speed", agent->velocity().magnitude());
    // Sampled at 1 s, while the agent should still be on its way. The result is checked after the
    // loop.
    if (frame == 60) walked = animator->GetCurrentAnimatorStateInfo(0).IsName("Walk");
    // At 20 / 60 = 0.33 s the timeline has not yet switched the lamp on or left the wide camera.
    if (frame == 20) {
      EXPECT_FALSE(lamp->activeSelf());
      EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    }
    // At 45 / 60 = 0.75 s the lamp has to be on.
    if (frame == 45) {
      EXPECT_TRUE(lamp->activeSelf());
    }
    // At 1.5 s the new virtual camera already counts as the active one, although the real camera
    // is still on its way. Its field of view therefore lies strictly between 40, the close
    // camera's, and 60.
    if (frame == 90) {
      SCOPED_TRACE("half-way through the blend to the close camera");
      EXPECT_NE(brain->ActiveVirtualCamera(), wide);
      EXPECT_TRUE(brain->IsBlending());
      EXPECT_GT(camera->fieldOfView, 40.0f);
      EXPECT_LT(camera->fieldOfView, 60.0f);
    }
    // At 2.75 s the lamp is off again and the blend is over, so the camera has the exact position
    // and field of view of the close shot and needs no tolerance.
    if (frame == 165) {
      EXPECT_FALSE(lamp->activeSelf());
      EXPECT_FALSE(brain->IsBlending());
      EXPECT_EQ(camera->transform()->position(), Vector3(0, 2, -4));
      EXPECT_EQ(camera->fieldOfView, 40.0f);
    }
    // At 5 s the timeline no longer holds the close camera, and the wide one is active again.
    if (frame == 300) {
      EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    }
  }
  EXPECT_TRUE(walked);
  // On the mesh's surface, which lies within a cell height above the floor.
  const Vector3 end = walker->transform()->position();
  // The agent stops near its target rather than exactly on it, hence the 0.05 tolerance along the
  // ground.
  EXPECT_NEAR(end.x, 6.0f, 0.05f);
  EXPECT_NEAR(end.z, 0.0f, 0.05f);
  EXPECT_NEAR(end.y, 0.0f, 0.15f);
  // Once the agent stands still, the Speed parameter fed from its velocity falls, which brings the
  // animator back from Walk to Idle.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The exact position shows that the blend back to the wide camera has also finished by the last
  // frame.
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 8, -12));
}
