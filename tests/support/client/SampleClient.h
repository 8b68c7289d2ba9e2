// The sample client as the app tests start it: the packaged sample content with its charts served
// by a chart host, and the statics a fresh process starts with.
#pragma once

#include "engine/Runtime.h"

namespace TestSupport {

class ChartHost;

// The packaged sample content, with the charts of `host`.
Engine::RuntimeOptions SampleClientOptions(const ChartHost& host);

// Clears what an earlier client run left in statics: the cores, the bus, the bundles, the data
// folder and the network manager's request clock.
void ResetClientStatics();

}  // namespace TestSupport
