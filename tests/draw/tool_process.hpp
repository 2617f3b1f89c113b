// Starts veltrane-draw as a child process the test controls directly: its
// own descriptors, signals at their defaults, optionally another user or a
// memory limit. For what a shell command line cannot do: send a signal at
// the right moment, hold the other end of a pipe, drop root.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tool_runner.hpp"

namespace veltrane::test {

struct ProcessSetup {
    int stdin_fd = -1;         // -1: /dev/null
    int stdout_fd = -1;        // -1: /dev/null
    uid_t uid = 0;             // run as this user and group when non-zero
    rlim_t address_space = 0;  // RLIMIT_AS when non-zero
};

class ToolProcess {
public:
    // stderr goes to a file in dir, read back by wait().
    ToolProcess(const fs::path& dir, const std::vector<std::string>& args,
                const ProcessSetup& setup = {})
        : error_file_(dir / ".stderr-process") {
        std::vector<std::string> words = {VELTRANE_DRAW_EXE};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const std::string dir_name = dir.string();
        const std::string error_name = error_file_.string();
        pid_ = fork();
        if (pid_ != 0) return;
        // The child: only calls that are safe after fork.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(s, SIG_DFL);
        const int null_fd = open("/dev/null", O_RDWR);
        const int err_fd = open(error_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null_fd < 0 || err_fd < 0 || chdir(dir_name.c_str()) != 0) _exit(126);
        dup2(setup.stdin_fd >= 0 ? setup.stdin_fd : null_fd, 0);
        dup2(setup.stdout_fd >= 0 ? setup.stdout_fd : null_fd, 1);
        dup2(err_fd, 2);
        if (setup.address_space) {
            const struct rlimit limit = {setup.address_space, setup.address_space};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        if (setup.uid != 0 &&
            (setgroups(0, nullptr) != 0 || setgid(setup.uid) != 0 || setuid(setup.uid) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;
    ~ToolProcess() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }

    // The raw wait status; the error output lands in err().
    int wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        err_ = read_file(error_file_);
        fs::remove(error_file_);
        return status;
    }
    const std::string& err() const { return err_; }

private:
    fs::path error_file_;
    pid_t pid_ = -1;
    bool waited_ = false;
    std::string err_;
};

}  // namespace veltrane::test
