/*
 * Declares the class table, which ends at a null clsid.
 */
#pragma once
#include "atl.h"

extern const atl::ObjectMapEntry VireoObjectMap[];
