// The sample client as the app tests start it: the packaged sample content with its charts served
// by a chart host, and the statics a fresh process starts with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "support/FrameWaits.h"

class AvatarInfo;
class TestRuntime;

namespace Engine {
class RecordingLogSink;
}

namespace TestSupport {

class ChartHost;

// The packaged sample content, with the charts of `host`.
Engine::RuntimeOptions SampleClientOptions(const ChartHost& host);

// Clears what an earlier client run left in statics: the cores, the bus, the bundles, the data
// folder and the network manager's request clock.
void ResetClientStatics();

// Once the main menu's log-in window is up, logs in on the fake server and gives the player the
// sample wolf (animal "101") as its current avatar, the record a game server's avatar list would
// carry (a log-in without a user name gets no list). `wolf` receives that record. A user name
// logs in under it (replies that name their owner, such as an item use, then read as the player's).
::testing::AssertionResult LogInAsTheSampleWolf(TestRuntime& t, const FrameWait& wait,
                                                std::shared_ptr<AvatarInfo>* wolf = nullptr,
                                                const std::string& userName = "");

// Loads level `level` and waits until its loading screen is hidden.
::testing::AssertionResult EnterLevel(TestRuntime& t, const std::string& level, const FrameWait& wait);

// Runs kvrt-client in this process as the README's run does, offline on the fake server, on the
// session's settings and the simulated clock: the device input `script` for `seconds`, with `sets`
// as further "--set NAME=VALUE" options. The log goes to `log` while it runs; the statics are reset
// before and after. Returns the client's exit code.
int RunSampleClient(const std::string& script, int seconds, Engine::RecordingLogSink& log,
                    const std::vector<std::string>& sets = {});

// Whether the log holds a line containing each text of `road`, in that order (a later text on a
// later line); else names the first missing one and the line after which it was looked for.
::testing::AssertionResult LogFollowsRoad(const Engine::RecordingLogSink& log, const std::vector<std::string>& road);

}  // namespace TestSupport
