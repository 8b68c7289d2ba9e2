/*
 * Forwards a pack assignment from the model's record to PackManager.
 */
#include "model/RecordSocial.h"

#include "model/PackInfo.h"
#include "social/PackManager.h"

void RecordSocial::AssignPack(const std::shared_ptr<PackInfo>& pack) { PackManager::AssignPack(pack); }
