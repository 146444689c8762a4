#include "printing/mailer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

extern char** environ;

namespace veltro {
namespace {

// A pipe whose ends close on exec; the child's copies are made by dup2, which clears that.
struct Pipe {
    // -1 stands for no descriptor. close() puts it back, so an end closed early in send is not
    // closed again by the destructor, when its number may belong to another file.
    int read = -1;
    int write = -1;
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    static void close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~Pipe() {
        close(read);
        close(write);
    }
};

// A write to an agent that has gone must not end the program: SIGPIPE is held off while the
// message goes over, and the child gets it back at its default.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal() {
        // The setting holds for the whole process, other threads included, until the destructor
        // restores the old one.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old_);
    }
    ~NoBrokenPipeSignal() { ::sigaction(SIGPIPE, &old_, nullptr); }
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

private:
    struct sigaction old_ {};
};

}  // namespace

std::string SendmailProgram::send(std::string_view message) {
    Pipe input;
    Pipe output;
    if (!input.open() || !output.open()) return std::string("no pipe to the mailer: ") + std::strerror(errno);
    const NoBrokenPipeSignal noSignal;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, 1);
    posix_spawn_file_actions_adddup2(&actions, output.write, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A group of its own, so that what the agent starts is ended with it when its time is up.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string t = "-t";
    std::string oi = "-oi";
    std::vector<char*> argv{path_.data(), t.data(), oi.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, path_.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return path_ + " cannot be started: " + std::strerror(spawned);
    Pipe::close(input.read);
    Pipe::close(output.write);

    // The message goes in while whatever the agent says comes out, so that neither waits on the other.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
    bool timedOut = false;
    std::string said;
    std::size_t sent = 0;
    bool refused = false;
    ::fcntl(input.write, F_SETFL, O_NONBLOCK);
    // An agent may close its output before it has read the whole message, or the other way round.
    while (output.read >= 0 || input.write >= 0) {
        pollfd fds[2];
        nfds_t count = 0;
        const int outAt = output.read >= 0 ? static_cast<int>(count++) : -1;
        if (outAt >= 0) fds[outAt] = {output.read, POLLIN, 0};
        const int inAt = input.write >= 0 ? static_cast<int>(count++) : -1;
        if (inAt >= 0) fds[inAt] = {input.write, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        const int ready = ::poll(fds, count, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready == 0) continue;
        if (inAt >= 0 && (fds[inAt].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n = ::write(input.write, message.data() + sent, message.size() - sent);
            if (n > 0) sent += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN && errno != EINTR) refused = true;
            if (refused || sent == message.size()) Pipe::close(input.write);
        }
        if (outAt >= 0 && (fds[outAt].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char buffer[4096];
            const ssize_t n = ::read(output.read, buffer, sizeof buffer);
            if (n > 0) {
                if (said.size() < 16384) said.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                Pipe::close(output.read);
            }
        }
    }
    Pipe::close(input.write);
    Pipe::close(output.read);
    int status = 0;
    // Its output closed, the agent is given the rest of its time to end.
    while (!timedOut) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            break;
        }
        ::usleep(10000);
    }
    if (timedOut) {
        // SIGTERM first, for an agent that tidies its queue; SIGKILL for one that does not end.
        ::kill(-child, SIGTERM);
        const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        bool ended = false;
        while (std::chrono::steady_clock::now() < grace) {
            const pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child || (done < 0 && errno != EINTR)) {
                ended = true;
                break;
            }
            ::usleep(10000);
        }
        ::kill(-child, SIGKILL);
        if (!ended) {
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        return path_ + " did not finish within " + std::to_string(seconds_) +
               (seconds_ == 1 ? " second" : " seconds") + " and was ended; the message was not sent";
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    const std::string words = said.empty() ? "" : ": " + said;
    if (WIFSIGNALED(status))
        return path_ + " was ended by signal " + std::to_string(WTERMSIG(status)) + words;
    if (WEXITSTATUS(status) != 0)
        return path_ + " refused the message (exit status " + std::to_string(WEXITSTATUS(status)) + ")" +
               words;
    if (refused || sent != message.size()) return path_ + " did not take the whole message" + words;
    return {};
}

std::string localDeliveryOnlyNote(const std::string& agentPath,
                                  const std::filesystem::path& eximConfigFolder) {
    std::error_code error;
    const std::filesystem::path agent = std::filesystem::canonical(agentPath, error);
    if (error || !agent.filename().string().starts_with("exim")) return {};
    // A configuration written by hand replaces the one Debian generates from its answers.
    if (std::filesystem::exists(eximConfigFolder / "exim4.conf", error)) return {};
    std::ifstream answers(eximConfigFolder / "update-exim4.conf.conf");
    std::string line;
    std::string type;
    while (std::getline(answers, line)) {
        const std::string key = "dc_eximconfig_configtype=";
        if (!line.starts_with(key)) continue;
        type = line.substr(key.size());
        while (!type.empty() && (type.back() == '\'' || type.back() == '"' || type.back() == ' '))
            type.pop_back();
        while (!type.empty() && (type.front() == '\'' || type.front() == '"')) type.erase(0, 1);
    }
    if (type != "local") return {};
    return "The mail system here (" + agent.filename().string() +
           ") is set up for local delivery only: these messages will not leave this machine.\n"
           "To send mail out through the league's mail server, set up a smarthost as root: "
           "dpkg-reconfigure exim4-config\n";
}

std::string SendmailProgram::deliveryNote() const {
    return localDeliveryOnlyNote(path_, "/etc/exim4");
}

}  // namespace veltro
