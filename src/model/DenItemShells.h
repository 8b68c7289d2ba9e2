#pragma once
// The den item records chosen by behaviour type, in one include for the record factory.
#include "model/DenAccessoryInfo.h"
#include "model/DenDisplayItemInfo.h"
#include "model/MasterBlockItemInfo.h"
#include "model/MasterpieceItemInfo.h"
#include "model/TimedDenItems.h"

