#include "engine/Input.h"

#include "engine/Runtime.h"

namespace Engine {

int Input::touchCount() { return Runtime::Current().device().touchCount; }
void Input::SetTouchCount(int count) { Runtime::Current().device().touchCount = count < 0 ? 0 : count; }

}  // namespace Engine
