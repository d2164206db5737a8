#pragma once
// How many player records two versions of a player file differ in: what a
// restore records as the players it changed.
#include "league/file_io.h"

namespace tarvik {

// The player records (every record but the first, which holds no player)
// that differ between two player files of records of `recordSize` bytes. A
// record one file lacks, or holds only in part, counts as differing; an
// empty file (one that is missing) so counts every record of the other.
int differingPlayerRecords(const Bytes& before, const Bytes& after, int recordSize);

}  // namespace tarvik
