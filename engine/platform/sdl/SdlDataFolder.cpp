#include "engine/platform/sdl/SdlDataFolder.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace vx {

std::filesystem::path SdlDataFolder::Locate(const std::string& commandLineDir) {
    std::filesystem::path platformDefault;
    const char* environment = std::getenv("VORNEX_DATA_DIR");
    if (commandLineDir.empty() && !(environment && *environment)) {
        if (char* pref = SDL_GetPrefPath(ORGANISATION, APPLICATION)) {
            platformDefault = pref;
            SDL_free(pref);
        }
    }
    std::filesystem::path folder = ChooseDataFolder(commandLineDir, environment, platformDefault);
    if (folder.empty()) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::unique_ptr<DataFolder> SdlDataFolder::Open(const std::string& commandLineDir) {
    std::filesystem::path folder = Locate(commandLineDir);
    if (folder.empty()) {
        std::fprintf(stderr, "vornex: no data folder (%s); progress will not be saved\n", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<DataFolder>(folder);
}

} // namespace vx
