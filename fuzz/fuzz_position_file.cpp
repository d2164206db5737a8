// The PTC and FA camp data file reader.
#include "campfiles/position_camp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvik::PositionCampFile file;
    // A file that decodes must encode back to the same first 120 bytes it was read from; any
    // differing byte traps.
    if (tarvik::decodePositionCampFile(tarvik::Bytes(data, data + size), file)) {
        const tarvik::Bytes again = tarvik::encodePositionCampFile(file);
        for (std::size_t i = 0; i < 120; ++i)
            if (again[i] != data[i]) __builtin_trap();
    }
    return 0;
}
