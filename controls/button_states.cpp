/*
 * Adds the held and pushed bits when enabled and keeps the other flags.
 */
#include "button_states.h"

unsigned PressedState(unsigned flags, bool enabled) { return enabled ? (flags | BUTTON_HELD | BUTTON_PUSHED) : flags; }
