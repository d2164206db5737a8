// The ITC camp data file reader, both layouts.
#include "campfiles/itc_camp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tarvik::Bytes bytes(data, data + size);
    tarvik::ItcCampFile file;
    tarvik::decodeItcCampFile(bytes, false, file);
    tarvik::decodeItcCampFile(bytes, true, file);
    return 0;
}
