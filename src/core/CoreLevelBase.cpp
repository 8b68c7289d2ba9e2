/*
 * The last level enabled becomes the live instance; the base load steps wait for nothing until
 * overridden.
 */
#include "core/CoreLevelBase.h"

void CoreLevelBase::OnEnable() { instance_ = this; }

void CoreLevelBase::OnDisable() { instance_ = nullptr; }

Engine::Routine CoreLevelBase::InitFromManager() { co_return; }

Engine::Routine CoreLevelBase::WaitForThingsToFinish() { co_return; }

Engine::Routine CoreLevelBaseWorld::InitFromManager() { co_return; }
