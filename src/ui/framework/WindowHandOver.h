#pragma once
// The window manager's hand-over of a window it instantiated from the bundles: the load hands the
// window to its caller frames after the instantiation, and a managed start in between would hide
// the window only for an open to show it again (enabling what it holds twice). From `Begin` to
// `End` the window's start is held; `End` tells whether one came meanwhile.
// Threads: main thread only.
class KVRTWindow;

namespace WindowHandOver {

void Begin(KVRTWindow* window);
// True when the window awaits its hand-over: its start is noted as held and must not run now.
bool HoldStart(KVRTWindow* window);
// Ends the wait; true when a start was held meanwhile.
bool End(KVRTWindow* window);

// A window's start: opens it when `OpenOnStart`, else hides it unless it is open or opening.
void RunStart(KVRTWindow& window);

}  // namespace WindowHandOver
