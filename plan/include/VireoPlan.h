// VireoPlan's exported API.
#pragma once
#include "Calc.h"
#include "CardApi.h"
#include "InputDlg.h"
#include "NumberText.h"
#include "UdMenuBar.h"
#include "UiInfo.h"
