#pragma once
// Where the engine reports problems with content (a scene, template, level or
// save file that is wrong): each message names the file, the place and the
// reason. Messages go to stderr unless silenced, and are kept for tests.

#include <string>
#include <vector>

namespace vx {

class Diagnostics {
public:
    void Report(std::string message);
    const std::vector<std::string>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> messages_;
    bool echo_ = true;
};

} // namespace vx
