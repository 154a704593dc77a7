#pragma once
// Where the engine reports problems with content (a scene, template, level or
// save file that is wrong): each message names the file, the place and the
// reason. Messages go to stderr unless silenced, and are kept for tests. The
// platform's notices about the running system (no window, no sound device)
// always go to stderr, for the person at the machine, and are not kept. The executable names the program
// that echoed lines begin with (SetPrefix); the engine itself names none.

#include <string>
#include <utility>
#include <vector>

namespace vx {

class Diagnostics {
public:
    void Report(std::string message);
    const std::vector<std::string>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }
    /// Echoed lines read "<prefix>: message"; with no prefix (the default), just the message.
    void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    /// A notice about the running system: written to stderr even while reports are
    /// silenced (SetEcho), never kept.
    void Notice(const std::string& message) const;

private:
    void Write(const std::string& message) const;

    std::string prefix_;
    std::vector<std::string> messages_;
    bool echo_ = true;
};

} // namespace vx
