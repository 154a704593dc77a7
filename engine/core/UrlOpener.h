#pragma once
// Opening a web address in the system's default handler, an engine service
// that the platform provides. Only http and https addresses are opened; any
// other address is refused with a message, so that content can never make the
// game start a program or open a local file. No shell is involved anywhere.

#include <string>
#include <string_view>

namespace vx {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Opens `address` if it is allowed. False with a message when it is refused
    /// or the system could not open it.
    bool Open(std::string_view address, std::string& message) {
        if (!IsAllowed(address, message)) return false;
        return Launch(std::string(address), message);
    }

    /// True for "http://host…" and "https://host…" (scheme in any case) with no
    /// spaces or control characters.
    static bool IsAllowed(std::string_view address, std::string& message) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        std::size_t colon = address.find("://");
        std::string scheme;
        for (std::size_t i = 0; colon != std::string_view::npos && i < colon; ++i)
            scheme += lower(address[i]);
        if (scheme != "http" && scheme != "https") {
            message = "refused to open \"" + Shown(address) + "\": only http and https addresses are opened";
            return false;
        }
        std::string_view rest = address.substr(colon + 3);
        if (rest.empty() || rest.front() == '/') {
            message = "refused to open \"" + Shown(address) + "\": the address names no host";
            return false;
        }
        for (char c : address)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
                message =
                    "refused to open \"" + Shown(address) + "\": it contains spaces or control characters";
                return false;
            }
        return true;
    }

protected:
    /// Hands an allowed address to the system.
    virtual bool Launch(const std::string& address, std::string& message) = 0;

private:
    static std::string Shown(std::string_view address) {
        std::string out;
        for (char c : address.substr(0, 200))
            out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        return out;
    }
};

} // namespace vx
