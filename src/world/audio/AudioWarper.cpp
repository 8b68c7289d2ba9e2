#include "world/audio/AudioWarper.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable AudioWarper::MakeMemberTable() { return Engine::MemberTableBuilder<AudioWarper>("AudioWarper").Build(); }
KVRT_BUNDLE_COMPONENT(AudioWarper);
