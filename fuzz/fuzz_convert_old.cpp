// The conversion of 1268-byte ITC files to the current layout.
#include "campfiles/convert_old.h"
#include "campfiles/itc_camp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvik::Bytes legacy(data, data + size);
    legacy.resize(tarvik::kItcLegacyFileSize, 0);
    const tarvik::Bytes converted = tarvik::convertedItcBytes(legacy);
    if (converted.size() != tarvik::kItcFileSize) __builtin_trap();
    return 0;
}
