// Import/export of VireoPlan's classes, functions and data.
#pragma once
#ifdef VIREOPLAN_BUILD
#define PLAN_API __declspec(dllexport)
#define PLAN_FUNC
#define PLAN_DATA extern
#else
#define PLAN_API __declspec(dllimport)
#define PLAN_FUNC __declspec(dllimport)
#define PLAN_DATA extern __declspec(dllimport)
#endif
