#pragma once
// Sends the engine log nowhere for the rest of the process: parsers of bad input log a line per
// fault, and the fuzzer's speed should not depend on the terminal.
#include "engine/Log.h"

inline void SilenceLogs() {
  struct NullSink final : Engine::LogSink {
    void Write(Engine::LogLevel, std::string_view, const Engine::Object*) override {}
  };
  static const bool done = [] {
    static NullSink sink;
    Engine::Debug::AddSink(&sink);
    Engine::Debug::SetDefaultSinkEnabled(false);
    return true;
  }();
  (void)done;
}
