// VireoPlan's exported API.
#pragma once
#include "Calc.h"
#include "CardApi.h"
#include "NumberText.h"
#include "UiInfo.h"
