#pragma once

// Hook for the editing tools' instance set-up, called by the chart data manager before it lists
// its charts. This program ships no editing tools, so there is never anything to invoke.
class Runtime_SetInstance {
 public:
  static void ForceSetEditorInstances(bool /*force*/) {}
};
