// The run history's manifest reader: any text is refused with a reason or
// read into a manifest that writes back to text that reads the same. What it
// accepts never names a place to write: the camp files a restore puts back
// are plain names, each a file directly in the data folder (and in the
// generation's folder of copies), whatever the text holds.
#include <cstdlib>
#include <filesystem>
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
    const std::filesystem::path folder = std::filesystem::u8path("/data/folder");
    for (const tarvik::CampFileRecord& record : manifest.campFiles) {
        if (!tarvik::isPlainFileName(record.name) || record.name.find('\0') != std::string::npos)
            std::abort();
        const std::filesystem::path target =
            (folder / std::filesystem::u8path(record.name)).lexically_normal();
        if (target.parent_path() != folder || target.filename().u8string() != record.name) std::abort();
    }
    tarvik::RunManifest again;
    if (!tarvik::parseManifest(tarvik::formatManifest(manifest), again, error)) std::abort();
    if (tarvik::formatManifest(again) != tarvik::formatManifest(manifest)) std::abort();
    return 0;
}
