#pragma once
// The Windows API for the few calls the standard library does not make,
// without windows.h's min and max macros, which would break std::min and
// std::max in every file that includes it.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
