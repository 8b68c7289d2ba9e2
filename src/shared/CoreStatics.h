#pragma once

// Clears the class-level state of the start-up spine (cores, manager registry, managed-behaviour
// name map, runners, scheduler, settings statics, local saves), for tests that start a fresh runtime.
void ResetCoreStatics();
