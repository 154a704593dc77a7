#pragma once
// Reading a level file (LevelFile.h), one part at a time: the settings and
// upgrades (LevelFile.cpp), the character maps and the placed objects
// (LevelFileMaps.cpp). Internal to those files.

#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "game/level/file/LevelFile.h"

namespace vx {

/// What a character of a map stands for.
struct LevelSymbol {
    char symbol = ' ';
    std::string path;    // a tile asset, or a template when `object`
    bool object = false; // a template placed in the cell
    Json overrides = Json::object();
};

/// One pass over a level file, collecting every error on the way.
struct LevelFile::Reader {
    const Json& doc;
    const std::string& file;
    std::vector<std::string>& errors;
    LevelFile& out;
    std::vector<LevelSymbol> tileSymbols, terrainSymbols;
    std::vector<std::string> tileRows, terrainRows;

    void Error(const std::string& place, const std::string& reason) {
        errors.push_back(file + ": " + place + ": " + reason);
    }
    const Json* Get(const char* key) const {
        auto it = doc.find(key);
        return it == doc.end() ? nullptr : &*it;
    }

    // LevelFile.cpp
    void CheckKeys();
    void Copy(const char* key, Json& fields, const char* field, bool (Json::*isType)() const,
              const char* what);
    void ReadSettings();
    void ReadControls();
    void ReadUpgrades();
    void ReadSpecial(const Json& special);

    // LevelFileMaps.cpp
    void ReadLegend();
    bool ReadRows(const char* key, std::vector<std::string>& rows);
    void ReadMaps();
    void ReadObjects();

private:
    void PlaceSymbols(const std::vector<std::string>& rows, const std::vector<LevelSymbol>& symbols,
                      const char* key, Json& layout, std::vector<Json>& objects, int& generators);
    bool CellInside(const Json& cell, const std::string& place, Vec2i& out);
    void AddComponentObject(const Json& object, const std::string& place, Json& description);
};

} // namespace vx
