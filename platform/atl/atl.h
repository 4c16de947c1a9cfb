// Our COM layer: object roots, leaf objects, class objects, module,
// registration and IDispatch over the module's type library.
#pragma once
#include "atl_uuid.h"
#include "atl_ptr.h"
#include "atl_object_root.h"
#include "atl_module.h"
#include "atl_object.h"
#include "atl_coclass.h"
#include "atl_dispatch.h"
#include "atl_registry.h"
#include "atl_window.h"
#include "atl_message_filter.h"
