// The whole layer.
#pragma once
#include "app.h"
#include "collections.h"
#include "dc.h"
#include "document.h"
#include "frame.h"
#include "menu.h"
#include "module.h"
#include "statusbar.h"
#include "mfcstring.h"
#include "treectrl.h"
#include "view.h"
#include "wnd.h"
