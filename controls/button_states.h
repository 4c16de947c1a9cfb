// State flags of the push and image buttons.
#pragma once

enum ButtonState : unsigned {
  BUTTON_DISABLED = 0x04,  // disabled look (image button)
  BUTTON_HOVER = 0x08,     // pointer over it, not held (image button)
  BUTTON_PUSHED = 0x10,    // pushed look; the push button's focus too
  BUTTON_HELD = 0x80,      // the left button went down here and is held
  BUTTON_FIFTH = 0x100,    // fifth image state, only through changeState
};

// What a press does to either button: held and pushed when enabled.
unsigned PressedState(unsigned flags, bool enabled);
