// The whole layer.
#pragma once
#include "command.h"
#include "connection.h"
#include "enums.h"
#include "object.h"
#include "recordset.h"
