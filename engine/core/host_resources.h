// The host's resource module, as its site (held by the registry) names it.
#pragma once
#include <windows.h>

// Null without a site, when the site fails, or when it names no module.
HINSTANCE GetHostResourceModule();
