/*
 * Turns each sound cue of the gesture battle into one debug log line through a shared file-local
 * helper; nothing is played. The two float loop calls have empty bodies, so pausing or resuming
 * them leaves no trace in the log.
 */
#include "minigames/gesturebattle/DazezirAudio.h"

#include "core/logging/Dbg.h"

namespace MiniGames::DorozuzArorizi {

namespace {
void Sound(const std::string& name) { DBG_LOG("#GestureBattle# sound " + name); }
}  // namespace

void DazezirAudio::StopAmbientLoops() { Sound("ambience stopped"); }
void DazezirAudio::HandleLevelChange(int32_t level) { Sound("level " + std::to_string(level)); }
void DazezirAudio::PlayGestureSuccessStinger() { Sound("gesture stinger"); }
void DazezirAudio::PlayLevelStinger(int32_t level) { Sound("level stinger " + std::to_string(level)); }
void DazezirAudio::PlaySuccessStinger() { Sound("success stinger"); }
void DazezirAudio::PlayDeathStinger() { Sound("death stinger"); }
void DazezirAudio::PauseFloatLoops() {}
void DazezirAudio::ResumeFloatLoops() {}

}  // namespace MiniGames::DorozuzArorizi
