#pragma once
// The one way the core touches the file system: reads, listings, renames,
// positioned writes (league/file_system.h) and all-or-nothing writes
// (league/file_writes.h), each with an explicit error text and durable when
// it returns. The system calls themselves are in league/file_calls.h.
#include "league/file_system.h"
#include "league/file_writes.h"
