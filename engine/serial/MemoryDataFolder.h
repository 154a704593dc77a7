#pragma once
// A data folder that lives only as long as the run: files are kept in memory
// and nothing reaches the disk. For a game played on a throw-away save.

#include <map>
#include <string>

#include "engine/serial/DataFolder.h"

namespace vx {

class MemoryDataFolder : public DataFolder {
public:
    MemoryDataFolder() : DataFolder("(throw-away save)") {}

    bool Exists(std::string_view name) const override;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::size_t maxBytes,
                                                  std::string& error) const override;
    bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes, std::string& error) override;
    std::optional<std::string> KeepAside(std::string_view name, std::string& error) override;

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
};

} // namespace vx
