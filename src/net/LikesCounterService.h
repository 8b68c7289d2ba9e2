#pragma once
// The likes service and the "lmh" request now live under net/services.
#include "net/services/LikesCounterService.h"
