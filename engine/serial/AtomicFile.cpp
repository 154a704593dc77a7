/*
 * Replaces a file in a fixed order: write a temporary neighbour, flush it, rename it over the
 * target, sync the folder. Renaming before the flush could leave the final name on incomplete data
 * after a crash. The Windows branch flushes only the stream, and its folder sync does nothing.
 */
#include "engine/serial/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vx {

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    // Appends to the whole name, so "save.dat" gives "save.dat.tmp"; staying in the same folder
    // lets the rename work within one file system.
    tmp += ".tmp";
    return tmp;
}

namespace {

// Reads errno, so call it before close or anything else that may overwrite the value.
std::string Why() {
    return std::strerror(errno);
}

#if !defined(_WIN32)
bool WriteAndSync(const std::filesystem::path& tmp, std::span<const std::uint8_t> bytes, std::string& error) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp.string() + ": " + Why();
        return false;
    }
    // write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + tmp.string() + ": " + (n < 0 ? Why() : std::string("no progress"));
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + tmp.string() + " to the disk: " + Why();
        ::close(fd);
        return false;
    }
    // Some file systems report a failed write only at close, so this result counts too.
    if (::close(fd) != 0) {
        error = "cannot close " + tmp.string() + ": " + Why();
        return false;
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; syncing the entry is best effort
    ::fsync(fd);
    ::close(fd);
}
#else
bool WriteAndSync(const std::filesystem::path& tmp, std::span<const std::uint8_t> bytes, std::string& error) {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        error = "cannot write " + tmp.string();
        return false;
    }
    return true;
}
void SyncFolder(const std::filesystem::path&) {}
#endif

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    std::filesystem::path tmp = AtomicTempPath(path);
    std::error_code ec;
    if (!WriteAndSync(tmp, bytes, error)) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // The message is built before the removal below, which reuses ec.
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

} // namespace vx
