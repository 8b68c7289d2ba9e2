/*
 * Destroys its object on awake unless the server tier is one the object is meant for. The
 * environment type is a bundle field, so content picks the rule.
 */
#include "world/events/BuildEnvironmentEnablingObject.h"

#include "core/GlobalSettingsEnums.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "net/connection/NetworkManager.h"

Engine::MemberTable BuildEnvironmentEnablingObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<BuildEnvironmentEnablingObject>("BuildEnvironmentEnablingObject")
      .Field("environmentType", &BuildEnvironmentEnablingObject::environmentType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BuildEnvironmentEnablingObject);

// DEV and LOCAL keep every object; STAGE keeps only those marked Dev_And_Stage; any other tier
// keeps none.
bool BuildEnvironmentEnablingObject::KeptOn(EnvironmentType type, ServerTier tier) {
  if (tier == ServerTier::DEV || tier == ServerTier::LOCAL) return true;
  return tier == ServerTier::STAGE && type == EnvironmentType::Dev_And_Stage;
}

void BuildEnvironmentEnablingObject::MAwake() {
  ManagedBehaviour::MAwake();
  const NetworkManager* network = NetworkManager::instance();
  // Without a network manager the tier counts as PROD, so the object is removed.
  const ServerTier tier = network ? network->serverTier : ServerTier::PROD;
  if (!KeptOn(environmentType, tier)) Engine::Object::Destroy(gameObject());
}
