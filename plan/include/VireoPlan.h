// VireoPlan's exported API.
#pragma once
#include "Calc.h"
#include "InputDlg.h"
#include "NumberText.h"
#include "UdMenuBar.h"
#include "UiInfo.h"
