// Import/export of the layer's classes and functions.
#pragma once
#ifdef ADOLAYER_BUILD
#define ADO_API __declspec(dllexport)
#else
#define ADO_API __declspec(dllimport)
#endif
