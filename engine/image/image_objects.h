// Creation of the engine's internal buffer and image objects.
#pragma once
#include "ui_buffer.h"

HRESULT CreateBufferObject(IUIBuffer** out);
HRESULT CreateImageObject(IUIImage** out);
