#pragma once
// Marks the disk; landed balls are attached to it so they turn with it.
#include "platform/Component.h"

namespace eggspin {

class RotateObj : public Component {};

}  // namespace eggspin
