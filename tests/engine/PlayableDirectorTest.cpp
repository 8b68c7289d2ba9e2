/*
 * Checks that a PlayableDirector drives activation, animation, signal and audio tracks by its own
 * clock, and that a timeline read from JSON behaves like one built in code. Cutscene() makes the
 * shared asset, and BuildRig() binds it to fresh objects. The tests then step a TestRuntime 0.1 s
 * at a time, so a frame count divided by ten is the time played. The runtime has to be constructed
 * before a rig is built. Most checks sit well away from clip edges, so small sums of rounding
 * error don't decide them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// Has no handler method of its own: BuildRig registers a lambda for "OnCue" that raises the count
// on whichever receiver gets the message.
class SignalReceiver : public Behaviour {
  KVRT_TYPE(SignalReceiver, Behaviour, "Tests.SignalReceiver")

 public:
  int calls = 0;
};

// 3 s: "Show" activates its object over [1, 2); "Move" slides its object from x 0 to 3;
// "Cue" calls OnCue at 1 s.
std::shared_ptr<TimelineAsset> Cutscene() {
  auto asset = std::make_shared<TimelineAsset>();
  asset->name = "cutscene";
  TimelineTrack show{"Show", TrackKind::Activation, false, {}, {}};
  show.clips.push_back({1, 1, 0, "on", nullptr, nullptr, nullptr});
  TimelineTrack move{"Move", TrackKind::Animation, false, {}, {}};
  auto slide = std::make_shared<AnimationClip>("slide");
  // Value equals time along this line, so the x of the moved object reads directly as the
  // director's time: 0.5 at 0.5 s, 3 at the end.
  slide->SetCurve("", "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 3, 3));
  move.clips.push_back({0, 3, 0, "slide", slide, nullptr, nullptr});
  TimelineTrack cue{"Cue", TrackKind::Signal, false, {}, {}};
  cue.markers.push_back({1, "OnCue", {}});
  // The order matters: BuildRig binds the signal track by index 2, and the bundle test reads its
  // marker through tracks[2].
  asset->tracks = {show, move, cue};
  return asset;
}

// Holds plain pointers and owns none of the objects. The stopped count moves only in a test that
// adds its own listener.
struct CutsceneRig {
  PlayableDirector* director;
  GameObject* shown;
  GameObject* moved;
  SignalReceiver* receiver;
  int stopped = 0;
};

CutsceneRig BuildRig(DirectorWrapMode mode) {
  // Runs again for each rig. The lambda keeps no state and counts on the receiver it is given, so
  // two rigs in one test have separate counts, and the expected counts need a repeated
  // registration not to add a second call.
  MessageHandlers::Register<SignalReceiver>("OnCue", [](SignalReceiver& r, const MessageArgument&) { ++r.calls; });
  CutsceneRig s{};
  s.director = GameObject::Create("director")->AddComponent<PlayableDirector>();
  // Leaves the start to the test's own Play() or Evaluate(); the audio test keeps the default and
  // starts by itself.
  s.director->playOnAwake = false;
  s.director->playableAsset = Cutscene();
  s.director->extrapolationMode = mode;
  s.shown = GameObject::Create("shown");
  s.moved = GameObject::Create("moved");
  s.receiver = GameObject::Create("receiver")->AddComponent<SignalReceiver>();
  s.director->SetGenericBinding("Show", s.shown);
  s.director->SetGenericBinding("Move", s.moved);
  // Bound by track index where the two above use the track name, so both forms of lookup are
  // exercised.
  s.director->SetGenericBinding(2, s.receiver->gameObject());
  return s;
}
}  // namespace

TEST(PlayableDirectorTest, NoneStopsOnceAfterItsDurationShowingTracksOnlyInsideTheirClips) {
  TestRuntime t(0.1);
  CutsceneRig s = BuildRig(DirectorWrapMode::None);
  // Added here and not in BuildRig because the lambda refers to this test's rig, which BuildRig
  // returns by value.
  s.director->stopped.Add([&](PlayableDirector&) { ++s.stopped; });
  EXPECT_DOUBLE_EQ(s.director->duration(), 3.0);
  s.director->Play();
  EXPECT_EQ(s.director->state(), PlayState::Playing);
  t.Frames(5);
  EXPECT_FALSE(s.shown->activeSelf());
  EXPECT_EQ(s.receiver->calls, 0);
  EXPECT_NEAR(s.moved->transform()->localPosition().x, 0.5f, 1e-4);
  t.Frames(10);  // 1.5 s
  EXPECT_TRUE(s.shown->activeSelf());
  EXPECT_EQ(s.receiver->calls, 1);
  // 25 frames make 2.5 s, past the activation clip's end at 2 s but before the timeline's end.
  t.Frames(10);
  EXPECT_FALSE(s.shown->activeSelf());
  t.Frames(10);  // past 3 s
  EXPECT_EQ(s.stopped, 1);
  EXPECT_EQ(s.director->state(), PlayState::Paused);
  EXPECT_EQ(s.director->time(), 0.0);
  // A further second shows that the stop is reported once and that the rewind to 0 does not start
  // another pass over the cue.
  t.Frames(10);
  EXPECT_EQ(s.stopped, 1);
  EXPECT_EQ(s.receiver->calls, 1);
}

TEST(PlayableDirectorTest, HoldKeepsTheLastPoseAndLoopWrapsFiringSignalsEachPass) {
  TestRuntime t(0.1);
  {
    CutsceneRig s = BuildRig(DirectorWrapMode::Hold);
    s.director->Play();
    // 4 s against a 3 s timeline: the time is held at the end, the state stays Playing, and the
    // cue is not repeated while holding.
    t.Frames(40);
    EXPECT_EQ(s.director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(s.director->time(), 3.0);
    EXPECT_FLOAT_EQ(s.moved->transform()->localPosition().x, 3.0f);
    EXPECT_EQ(s.receiver->calls, 1);
    // Takes the held director out before the second rig starts. Its other objects remain, but the
    // new rig binds its own objects by pointer, so equal names don't mix them up.
    Object::DestroyImmediate(s.director->gameObject());
  }
  CutsceneRig s = BuildRig(DirectorWrapMode::Loop);
  s.director->Play();
  t.Frames(35);  // 3.5 s: once round and half a second in
  EXPECT_NEAR(s.director->time(), 0.5, 1e-4);
  EXPECT_NEAR(s.moved->transform()->localPosition().x, 0.5f, 1e-3);
  EXPECT_EQ(s.receiver->calls, 1);
  // 4.5 s in all, which is 1.5 s into the second pass and so past its cue at 1 s.
  t.Frames(10);
  EXPECT_EQ(s.receiver->calls, 2);
}

TEST(PlayableDirectorTest, EvaluatePosesWithoutPlayingAndUnboundOrManualTracksStayPut) {
  TestRuntime t(0.1);
  CutsceneRig s = BuildRig(DirectorWrapMode::None);
  // Jumps over the cue at 1 s. Evaluate() poses the tracks at the new time but must not send the
  // signals that were skipped.
  s.director->SetTime(1.5);
  s.director->Evaluate();
  EXPECT_TRUE(s.shown->activeSelf());
  EXPECT_FLOAT_EQ(s.moved->transform()->localPosition().x, 1.5f);
  EXPECT_EQ(s.receiver->calls, 0);
  EXPECT_EQ(s.director->state(), PlayState::Paused);
  s.director->SetTime(0);
  s.director->Evaluate();
  EXPECT_FALSE(s.shown->activeSelf());
  EXPECT_FLOAT_EQ(s.moved->transform()->localPosition().x, 0.0f);

  // Unbound: the object keeps its state; manual: the pass does not move the time.
  s.director->SetGenericBinding("Show", nullptr);
  // The last Evaluate() hid the object. At 0.5 s a bound track would hide it again, so its staying
  // active below shows that the unbound track writes nothing.
  s.shown->SetActive(true);
  s.director->timeUpdateMode = DirectorUpdateMode::Manual;
  s.director->Play();
  t.Frames(20);
  EXPECT_EQ(s.director->time(), 0.0);
  // In manual mode the time moves only when set. The "Move" track is still bound, so it follows to
  // 0.5.
  s.director->SetTime(0.5);
  s.director->Evaluate();
  EXPECT_TRUE(s.shown->activeSelf());
  EXPECT_FLOAT_EQ(s.moved->transform()->localPosition().x, 0.5f);
}

TEST(PlayableDirectorTest, AudioTrackPlaysItsSourceInsideItsClip) {
  TestRuntime t(0.1);
  auto asset = std::make_shared<TimelineAsset>();
  TimelineTrack music{"Music", TrackKind::Audio, false, {}, {}};
  // The sound lasts 88200 / 44100 = 2 s but its clip only 1 s, over [0.5, 1.5), so the silence at
  // the end comes from the clip and not from the sound running out.
  music.clips.push_back({0.5, 1, 0, "tune", nullptr, std::make_shared<AudioClip>("tune", 88200, 1, 44100), nullptr});
  asset->tracks.push_back(music);
  // Keeps the timeline going after the clip ends at 1.5 s, so the last check, at about 1.8 s,
  // falls while the director is still inside its duration.
  asset->fixedDuration = 3;
  auto* d = GameObject::Create("director")->AddComponent<PlayableDirector>();
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  d->playableAsset = asset;
  d->SetGenericBinding(0, source);
  t.Frames(3);  // plays on start
  EXPECT_FALSE(source->isPlaying());
  t.Frames(5);
  EXPECT_TRUE(source->isPlaying());
  // Checked with no frame in between: pausing has to silence the source at once.
  d->Pause();
  EXPECT_FALSE(source->isPlaying());
  d->Resume();
  t.Frames(10);
  EXPECT_FALSE(source->isPlaying());
}

namespace {
// The bundle form of Cutscene(), its clip found by name.
constexpr const char* kCutsceneJson = R"({"name": "cutscene", "tracks": [
  {"name": "Show", "type": "Activation", "clips": [{"start": 1, "duration": 1, "name": "on"}]},
  {"name": "Move", "type": "Animation", "clips": [{"start": 0, "duration": 3, "name": "slide", "clip": "slide"}]},
  {"name": "Cue", "type": "Signal", "markers": [{"time": 1, "hook": "OnCue", "int": 4, "string": "go"}]}]})";

// Only the animation lookup is filled in, so a nested timeline can't be found through these
// assets.
TimelineAsset::Assets CutsceneAssets() {
  TimelineAsset::Assets a;
  a.animation = [](std::string_view name) -> AnimationClipPtr {
    if (name != "slide") return nullptr;
    // Builds a whole cutscene for each lookup; the returned shared pointer keeps the clip alive
    // after the rest is dropped.
    const auto built = Cutscene();
    for (const TimelineTrack& t : built->tracks)
      if (t.kind == TrackKind::Animation) return t.clips[0].animation;
    return nullptr;
  };
  return a;
}
}  // namespace

TEST(PlayableDirectorTest, BundleTimelinePlaysAsTheOneBuiltInCode) {
  TestRuntime t(0.1);
  std::string error;
  std::vector<std::string> warnings;
  auto asset = TimelineAsset::FromJson(kCutsceneJson, CutsceneAssets(), error, &warnings);
  ASSERT_TRUE(asset) << error;
  EXPECT_TRUE(warnings.empty());
  // Read straight from the asset because the OnCue handler ignores its argument.
  EXPECT_EQ(asset->tracks[2].markers[0].argument.intParameter, 4);
  EXPECT_EQ(asset->tracks[2].markers[0].argument.stringParameter, "go");
  CutsceneRig code = BuildRig(DirectorWrapMode::Loop);
  CutsceneRig bundle = BuildRig(DirectorWrapMode::Loop);
  // Swapped in before Play(). The bindings made by BuildRig still fit, as the JSON has the same
  // track names in the same order.
  bundle.director->playableAsset = asset;
  EXPECT_DOUBLE_EQ(bundle.director->duration(), 3.0);
  code.director->Play();
  bundle.director->Play();
  // Both directors advance in the same frames and are compared after each, so a mismatch is traced
  // to its frame. The run needs all 40: at 3.9 s the second cue is still 0.1 s away.
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    t.Frames(1);
    EXPECT_EQ(bundle.shown->activeSelf(), code.shown->activeSelf());
    EXPECT_FLOAT_EQ(bundle.moved->transform()->localPosition().x, code.moved->transform()->localPosition().x);
    EXPECT_EQ(bundle.receiver->calls, code.receiver->calls);
  }
  EXPECT_EQ(bundle.receiver->calls, 2);  // 4 s: the cue at 1 s of both passes
}

TEST(PlayableDirectorTest, BundleTimelineRefusesBrokenInputAndDropsClipsWithoutTheirAssets) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {"[1]", "timeline: not a JSON object"},
      {R"({"name": "t"})", "timeline \"t\": no tracks"},
      {R"({"tracks": [{"name": "A", "type": "Wobble"}]})", "track \"A\" has no name or an unknown type"},
      {R"({"tracks": [{"type": "Activation"}]})", "track \"\" has no name or an unknown type"},
      {R"({"tracks": [{"name": "A", "type": "Activation", "clips": [{"start": -1, "duration": 1}]}]})",
       "track \"A\": clip \"\" needs start"},
      {R"({"tracks": [{"name": "A", "type": "Activation", "clips": [{"start": 1, "duration": 0}]}]})",
       "needs start ≥ 0, duration > 0"},
      {R"({"tracks": [{"name": "M", "type": "Animation", "clips": [{"duration": 1, "name": "x"}]}]})",
       "track \"M\": clip \"x\" names no clip"},
      {R"({"tracks": [{"name": "S", "type": "Signal", "markers": [{"time": 1}]}]})", "a marker needs a time ≥ 0 and a hook"},
      {R"({"tracks": [{"name": "A", "type": "Activation", "markers": [{"time": 1, "hook": "H"}]}]})",
       "markers on a track that is not a signal track"},
      {R"({"duration": "long", "tracks": []})", "timeline \"\": "},
      {R"({"duration": -2, "tracks": []})", "duration is negative"},
  };
  // Each broken input must give a null asset and an error containing the listed text, which may be
  // just a part of the message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(TimelineAsset::FromJson(c.json, {}, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }

  std::string error;
  std::vector<std::string> warnings;
  // Missing assets are warnings, not errors. The animation clip without its asset is dropped,
  // while the control clip stays with a null nested timeline.
  auto asset = TimelineAsset::FromJson(R"({"tracks": [
    {"name": "Move", "type": "Animation", "clips": [{"duration": 1, "clip": "gone"}, {"start": 1, "duration": 2, "clip": "slide"}]},
    {"name": "Nest", "type": "Control", "clips": [{"duration": 2, "timeline": "missing"}]}]})",
                                       CutsceneAssets(), error, &warnings);
  ASSERT_TRUE(asset) << error;
  ASSERT_EQ(asset->tracks[0].clips.size(), 1u);
  // The start of 1 identifies the survivor as the second clip, the one that names "slide".
  EXPECT_DOUBLE_EQ(asset->tracks[0].clips[0].start, 1.0);
  ASSERT_EQ(asset->tracks[1].clips.size(), 1u);
  EXPECT_FALSE(asset->tracks[1].clips[0].nested);
  EXPECT_EQ(warnings, (std::vector<std::string>{"track \"Move\": clip \"gone\" not found",
                                                "track \"Nest\": timeline \"missing\" not found"}));
}
