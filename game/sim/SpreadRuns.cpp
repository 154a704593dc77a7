/*
 * Deals numbered runs out to forked child processes and collects their text answers through one
 * pipe per child. SpreadRuns settles the number of processes, forks them, then drains the pipes in
 * turn and puts each answer in the slot of its run. With a single process, without fork, or when a
 * pipe or fork fails, OneAfterAnother does the work in the calling process.
 */
#include "game/sim/SpreadRuns.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define VX_CAN_FORK 1
#endif

namespace vx {

namespace {

std::vector<std::string> OneAfterAnother(std::size_t count, const std::function<std::string(std::size_t)>& work) {
    std::vector<std::string> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(work(i));
    return out;
}

#if VX_CAN_FORK
// One write may take only part of the text, so the loop goes on from there.
bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}
#endif

} // namespace

std::vector<std::string> SpreadRuns(std::size_t count, const std::function<std::string(std::size_t)>& work,
                                    unsigned processes) {
    if (processes == 0) processes = std::max(1u, std::thread::hardware_concurrency());
    // A count of 0 gives 0 processes, and so an empty result.
    processes = static_cast<unsigned>(std::min<std::size_t>(processes, count));
#if VX_CAN_FORK
    if (processes <= 1) return OneAfterAnother(count, work);
    std::fflush(nullptr); // nothing buffered is written twice
    // Process k does the runs k, k + processes, …; each answer goes down its pipe
    // as its length and its text, in the order of its runs.
    std::vector<std::pair<pid_t, int>> children;
    // With 7 runs and 3 processes, process 0 does 0, 3 and 6, process 1 does 1 and 4, process 2
    // does 2 and 5.
    for (unsigned k = 0; k < processes; ++k) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]), close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            for (std::size_t i = k; i < count; i += processes) {
                const std::string answer = work(i);
                if (!WriteAll(fds[1], std::to_string(answer.size()) + "\n" + answer)) _exit(1);
            }
            close(fds[1]);
            // _exit skips the exit handlers and static destructors inherited from the parent.
            _exit(0);
        }
        // While the parent held this write end open, ReadAll would never see the end of the
        // stream.
        close(fds[1]);
        children.emplace_back(pid, fds[0]);
    }
    if (children.size() != processes) { // cannot fork: finish here what no child took
        for (auto& [pid, fd] : children)
            close(fd), kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
        return OneAfterAnother(count, work);
    }
    std::vector<std::string> out(count);
    std::vector<bool> answered(count, false);
    for (unsigned k = 0; k < processes; ++k) {
        // Read before waitpid: a child blocked on a full pipe could not exit.
        const std::string text = ReadAll(children[k].second);
        close(children[k].second);
        waitpid(children[k].first, nullptr, 0);
        std::size_t at = 0;
        for (std::size_t i = k; i < count && at < text.size(); i += processes) {
            const std::size_t eol = text.find('\n', at);
            if (eol == std::string::npos) break;
            // The length lets an answer hold line breaks itself: "3\na\nb" at 0 has its line end
            // at 1, gives "a\nb" and moves on to 5.
            const std::size_t length = std::stoul(text.substr(at, eol - at));
            out[i] = text.substr(eol + 1, length);
            answered[i] = true;
            at = eol + 1 + length;
        }
    }
    // A run whose process died (a crash) is done again here, where it is seen.
    for (std::size_t i = 0; i < count; ++i)
        if (!answered[i]) out[i] = work(i);
    return out;
#else
    return OneAfterAnother(count, work);
#endif
}

} // namespace vx
