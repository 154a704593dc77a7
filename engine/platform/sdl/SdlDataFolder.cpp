/*
 * Gathers the candidate folders, lets ChooseDataFolder pick one and tries to create it; Open wraps
 * the result in a service or returns nullptr.
 */
#include "engine/platform/sdl/SdlDataFolder.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Diagnostics.h"

namespace vx {

std::filesystem::path SdlDataFolder::Locate(const Owner& owner, const std::string& commandLineDir) {
    std::filesystem::path platformDefault;
    const char* environment =
        owner.environmentVariable.empty() ? nullptr : std::getenv(owner.environmentVariable.c_str());
    // SDL_GetPrefPath creates the folder it names, so it is asked only when neither the command
    // line nor a non-empty environment variable names one.
    if (commandLineDir.empty() && !(environment && *environment)) {
        if (char* pref = SDL_GetPrefPath(owner.organisation.c_str(), owner.application.c_str())) {
            platformDefault = pref;
            // SDL allocated the string, so it goes back through SDL_free once the path has copied
            // it.
            SDL_free(pref);
        }
    }
    std::filesystem::path folder = ChooseDataFolder(commandLineDir, environment, platformDefault);
    if (folder.empty()) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::unique_ptr<DataFolder> SdlDataFolder::Open(const Owner& owner, const std::string& commandLineDir,
                                                const Diagnostics& log) {
    std::filesystem::path folder = Locate(owner, commandLineDir);
    if (folder.empty()) {
        log.Notice(std::string("no data folder (") + SDL_GetError() + "); progress will not be saved");
        return nullptr;
    }
    return std::make_unique<DataFolder>(folder);
}

} // namespace vx
