#include "league/program_folder.h"

#include <cstdlib>
#include <filesystem>

#include "league/file_system.h"
#include "league/paths.h"
#include "league/windows_api.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarvik {

namespace {

std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == kSeparator)) folder.pop_back();
    return folder;
}

// An environment variable as UTF-8 ("" when unset).
std::string environmentText(const char* name) {
#ifdef _WIN32
    const std::filesystem::path wideName = std::filesystem::u8path(name);
    const wchar_t* value = ::_wgetenv(wideName.wstring().c_str());
    return value ? std::filesystem::path(value).u8string() : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

// Whether this user may create files in the folder.
bool writableFolder(const std::string& folder) {
#ifdef _WIN32
    // The read-only attribute says nothing of the folder's permissions (the
    // Program Files folder has none): a file made and dropped at once does.
    const std::filesystem::path probe =
        std::filesystem::u8path(withTrailingSeparator(folder) + "tarvik-write-probe.tmp");
    const HANDLE handle = ::CreateFileW(probe.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
#else
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

bool systemPlace(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return false;
#else
    return folder == "/usr" || folder.rfind("/usr/", 0) == 0 || folder == "/bin" || folder == "/sbin";
#endif
}

}  // namespace

ProgramFolder decideProgramFolder(const ProgramFolderInputs& inputs) {
    const std::string own = withoutTrailingSeparator(inputs.executableFolder);
    if (!inputs.named.empty()) {
        const std::string named = withoutTrailingSeparator(inputs.named);
        return {named, ProgramFolder::Kind::Named, named};
    }
    if (inputs.executableFolderWritable && !systemPlace(own)) return {own, ProgramFolder::Kind::Own, own};
#ifdef _WIN32
    const std::string base =
        !inputs.appData.empty() ? inputs.appData : withTrailingSeparator(inputs.home) + "AppData\\Roaming";
    const std::string perUser = withTrailingSeparator(base) + "Tarvik";
#else
    // As the XDG rules say: a relative XDG_DATA_HOME is ignored.
    const std::string base = !inputs.xdgDataHome.empty() && inputs.xdgDataHome.front() == '/'
                                 ? inputs.xdgDataHome
                                 : withTrailingSeparator(inputs.home) + ".local/share";
    const std::string perUser = withTrailingSeparator(base) + "tarvik";
#endif
    return {withoutTrailingSeparator(perUser), ProgramFolder::Kind::PerUser,
            inputs.home.empty() ? own : withoutTrailingSeparator(inputs.home)};
}

ProgramFolder programFolderFor(const std::string& executableFolder) {
    ProgramFolderInputs inputs;
    inputs.executableFolder = executableFolder;
    inputs.named = environmentText(kProgramFolderVariable);
    inputs.executableFolderWritable = inputs.named.empty() && writableFolder(executableFolder);
#ifdef _WIN32
    inputs.home = environmentText("USERPROFILE");
    inputs.appData = environmentText("APPDATA");
#else
    inputs.home = environmentText("HOME");
    inputs.xdgDataHome = environmentText("XDG_DATA_HOME");
#endif
    ProgramFolder decided = decideProgramFolder(inputs);
    // The user's own folder is the program's to make, as it is new on a first
    // run; a folder named by the environment or --backups must exist already.
    // Not made, the first backup says why.
    if (decided.kind == ProgramFolder::Kind::PerUser) (void)makeFolders(decided.folder);
    return decided;
}

std::string programFolderText(const ProgramFolder& folder) {
    const std::string where = nativePath(folder.folder);
    switch (folder.kind) {
        case ProgramFolder::Kind::Named:
            return "Backups and run history: " + where + " (named by " + kProgramFolderVariable + ")";
        case ProgramFolder::Kind::Own:
            return "Backups and run history: " + where + " (the program's folder)";
        case ProgramFolder::Kind::PerUser:
            return "Backups and run history: " + where +
                   " (your own folder: the program is installed for the system)";
    }
    return {};
}

}  // namespace tarvik
