#pragma once
// Turns an ITC camp file of the older 1268-byte layout into the current
// 764-byte layout in place; any other file is left alone.
#include <string>

#include "league/file_io.h"

namespace tarvik {

inline constexpr const char* kItcScratchFileName = "itctemp.dat";

// Converts `campFilePath` when it is exactly 1268 bytes long. The new bytes go
// to the scratch file in `scratchFolder` first and then replace the camp file
// by a rename, so the camp file is never lost: on any failure it stays as it
// was, the scratch file is removed and the result says why.
IoResult convertOldLayout(const std::string& campFilePath, const std::string& scratchFolder);

// Whether 1268 bytes hold the older layout: the high bytes of the 16-bit
// percentages of the first 53 entries are all zero. A current file followed
// by stale bytes fails the test. False for fewer than 1268 bytes.
bool itcHasLegacyLayout(const Bytes& bytes);

// The 764 bytes a 1268-byte file converts to: the older layout converted when
// `itcHasLegacyLayout`, otherwise the file's first 764 bytes. Fewer bytes than
// that are taken as they are, padded with zeros to 764.
Bytes convertedItcBytes(const Bytes& legacy);

}  // namespace tarvik
