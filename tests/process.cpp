#include "process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int ms_left(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

int decode(int wait_status)
{
    if (WIFEXITED(wait_status))
        return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status))
        return 128 + WTERMSIG(wait_status);
    return -1;
}

[[noreturn]] void exec_program(const std::string& program)
{
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

}  // namespace

Outcome run(const std::string& program, const std::string& input, const RunOptions& options)
{
    int in[2], out[2], err[2];
    check(pipe(in) == 0 && pipe(out) == 0 && pipe(err) == 0, "pipe");
    signal(SIGPIPE, SIG_IGN);

    const pid_t pid = fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        if (options.stdin_closed)
            close(0);
        else
            dup2(in[0], 0);
        if (options.output == Output::pipe)
            dup2(out[1], 1);
        else if (options.output == Output::dev_full)
            dup2(open("/dev/full", O_WRONLY), 1);
        else
            close(1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        exec_program(program);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);

    Outcome outcome;
    std::size_t written = 0;
    int to_child = in[1];
    if (input.empty() && !options.keep_stdin_open) {
        close(to_child);
        to_child = -1;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.timeout_ms);
    bool out_open = true, err_open = true;
    while (out_open || err_open) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {-1, POLLOUT, 0}};
        fds[0].fd = out_open ? out[0] : -1;
        fds[1].fd = err_open ? err[0] : -1;
        if (to_child >= 0 && written < input.size())
            fds[2].fd = to_child;
        const int left = ms_left(deadline);
        if (left == 0 || poll(fds, 3, left) == 0) {
            outcome.timed_out = true;
            break;
        }
        char buffer[65536];
        for (int k = 0; k < 2; ++k) {
            if (fds[k].revents == 0)
                continue;
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n <= 0)
                (k == 0 ? out_open : err_open) = false;
            else
                (k == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(n));
        }
        if (fds[2].revents != 0) {
            const ssize_t n = write(to_child, input.data() + written, input.size() - written);
            if (n < 0) {
                written = input.size();  // the program has closed its input
            } else {
                written += static_cast<std::size_t>(n);
            }
            if (written == input.size() && !options.keep_stdin_open) {
                close(to_child);
                to_child = -1;
            }
        }
    }
    if (outcome.timed_out)
        kill(pid, SIGKILL);
    if (to_child >= 0)
        close(to_child);
    close(out[0]);
    close(err[0]);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    outcome.status = decode(wait_status);
    return outcome;
}

Terminal::Terminal(const std::string& program)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    check(master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0, "pseudo-terminal");
    const std::string slave = ptsname(master_);
    pid_ = fork();
    check(pid_ >= 0, "fork");
    if (pid_ == 0) {
        setsid();
        const int fd = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
        // No echo of the keys typed: the screen then shows only what the
        // program writes.
        termios mode;
        tcgetattr(fd, &mode);
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd, TCSANOW, &mode);
        dup2(fd, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        if (fd > 2)
            close(fd);
        close(master_);
        exec_program(program);
    }
}

Terminal::~Terminal()
{
    if (status_ < 0 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(master_);
}

bool Terminal::read_some(int timeout_ms)
{
    pollfd fd = {master_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0)
        return false;  // the program has ended and closed the terminal
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool Terminal::wait_for(const std::string& text, int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (screen_.find(text) == std::string::npos) {
        if (ms_left(deadline) == 0 || !read_some(ms_left(deadline)))
            return screen_.find(text) != std::string::npos;
    }
    return true;
}

bool Terminal::waiting(int ms)
{
    if (status_ >= 0 || read_some(ms))
        return false;
    int wait_status = 0;
    if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
        status_ = decode(wait_status);
        return false;
    }
    return true;
}

void Terminal::type(const std::string& keys)
{
    check(write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()), "type");
}

int Terminal::exit_status(int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (status_ >= 0)
            return status_;
        int wait_status = 0;
        if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
            status_ = decode(wait_status);
            while (read_some(50)) {
            }
            continue;
        }
        if (ms_left(deadline) == 0)
            return -1;
        read_some(20);  // keep the terminal drained
    }
}
