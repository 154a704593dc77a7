// Inspect or repair a save file.
//
//   vornex-save dump FILE     print the records as JSON
//   vornex-save write FILE    read that JSON on standard input and write FILE
//   vornex-save check FILE    exit 0 for a readable save, 1 with the reason otherwise
//
// Exit codes: 0 done, 1 the file or the input is bad, 2 bad usage.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/BuildInfo.h"
#include "engine/assets/Json.h"
#include "engine/serial/AtomicFile.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveJson.h"

namespace {

// Moves a save between its file form and JSON, with a SaveObject in the middle. Dumping and
// checking both go through ReadSave, so they accept and refuse the same files; writing runs the
// other way, from JSON text to encoded bytes. Each helper prints its own reason on standard error,
// which leaves main to turn the result into an exit code.
bool ReadSave(const std::string& file, vx::SaveObject& save) {
    std::error_code ec;
    // The size is asked for before anything is read, so an oversized file is refused without being
    // loaded. A missing file comes back through ec as a message instead of an exception.
    auto size = std::filesystem::file_size(file, ec);
    std::string error;
    if (ec)
        error = ec.message();
    else if (size > vx::SaveFile::MAX_BYTES)
        error = "larger than any save (" + std::to_string(size) + " bytes)";
    else {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // The iterators work on the stream's buffer and leave its state alone, so a file that
        // could not be opened is what shows up here.
        if (!in.good() && !in.eof())
            error = "cannot be read";
        else if (vx::SaveFile::Decode(bytes, save, error))
            return true;
    }
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return false;
}

int Write(const std::string& file) {
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    std::string error;
    auto json = vx::ParseJson(text, "standard input", error);
    if (!json) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    vx::SaveObject save;
    if (!vx::SaveJson::FromJson(*json, save, error)) {
        std::fprintf(stderr, "standard input: %s\n", error.c_str());
        return 1;
    }
    // The game refuses larger saves: one it could not read is never written.
    const std::vector<std::uint8_t> bytes = vx::SaveFile::Encode(save);
    if (bytes.size() > vx::SaveFile::MAX_BYTES) {
        std::fprintf(stderr, "standard input: the save would take %zu bytes, more than the %zu a save may have\n",
                     bytes.size(), static_cast<std::size_t>(vx::SaveFile::MAX_BYTES));
        return 1;
    }
    // FILE is first touched here, after parsing, conversion and the size check, so bad input
    // leaves an existing save as it was.
    if (!vx::WriteFileAtomically(file, bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"vornex-save: inspect, check or repair a Vornex save file."};
    app.set_version_flag("--version", std::string("vornex-save ") + vx::build::VERSION);
    app.require_subcommand(1);
    std::string file;
    auto* dump = app.add_subcommand("dump", "Print the save's records as JSON");
    auto* write = app.add_subcommand("write", "Write a save from JSON on standard input");
    auto* check = app.add_subcommand("check", "Exit 0 for a readable save, 1 with the reason otherwise");
    // One variable can serve all three because exactly one subcommand is required.
    for (auto* sub : {dump, write, check})
        sub->add_option("FILE", file, "The save file")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Help and version are ParseErrors too, so they had to be caught above. Here exit prints
        // the message, and its own code is dropped for 2.
        app.exit(e);
        return 2;
    }
    // Handled before ReadSave, since the target of a write need not exist yet.
    if (write->parsed()) return Write(file);
    vx::SaveObject save;
    if (!ReadSave(file, save)) return 1;
    if (dump->parsed())
        std::cout << vx::SaveJson::ToJson(save).dump(2) << "\n";
    else
        std::printf("%s: a readable save (%zu levels, %zu answers, %zu options, %zu flags)\n", file.c_str(),
                    save.levels.size(), save.answers.size(), save.options.size(), save.flags.size());
    return 0;
}
