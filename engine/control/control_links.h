// What the control base calls in the image, drawing and script code.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "dispatch_call.h"
#include "draw_helpers.h"
#include "ui_buffer.h"
#include "image_objects.h"
#include "ui_theme.h"
