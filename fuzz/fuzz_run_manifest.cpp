// The run history's manifest reader: any text is refused with a reason or
// read into a manifest that writes back to text that reads the same.
#include <cstdlib>
#include <string>

#include "history/run_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tarvik::RunManifest manifest;
    std::string error;
    if (!tarvik::parseManifest(text, manifest, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    tarvik::RunManifest again;
    if (!tarvik::parseManifest(tarvik::formatManifest(manifest), again, error)) std::abort();
    if (tarvik::formatManifest(again) != tarvik::formatManifest(manifest)) std::abort();
    return 0;
}
