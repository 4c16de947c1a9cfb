#include "start_window.h"

// No window class of the library has a message filter yet.
CMessageFilter* DialogMessageFilter(IUnknown*) { return nullptr; }
