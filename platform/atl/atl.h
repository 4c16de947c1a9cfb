// Our COM layer: object roots, leaf objects, class objects, module,
// registration, IDispatch over the module's type library, windows,
// ActiveX hosting and event sinks.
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
#include "atl_ax_host.h"
#include "atl_event_sink.h"
