// Import/export of the layer's classes and functions.
#pragma once
#ifdef MFCLAYER_BUILD
#define MFC_API __declspec(dllexport)
#else
#define MFC_API __declspec(dllimport)
#endif
