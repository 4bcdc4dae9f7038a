/*
 * Starts a program with fork and execv and drives it from the parent under steady-clock deadlines.
 * Child connects it through three pipes and gathers both outputs in `outcome_`, even while input
 * is being written, so neither side stalls on a full pipe. Terminal does the same over one
 * pseudo-terminal and gathers a single `screen_`. An ended process is reaped once and its status
 * recorded, and later calls consult that record (`ended_` or `status_`) before touching the pid
 * again. `run` chains the Child steps: write, close the input, finish.
 */
#include "process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds, so 0.7 ms left already counts as expired. The clamp at zero
// matters because poll takes a negative timeout as "wait forever".
int ms_left(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// An exit with 3 gives 3, a death by SIGKILL (9) gives 137. Ended programs thus have a status of
// zero or more, which lets Terminal use a negative `status_` for "not reaped yet".
int decode(int wait_status)
{
    if (WIFEXITED(wait_status))
        return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status))
        return 128 + WTERMSIG(wait_status);
    return -1;
}

[[noreturn]] void exec_program(const std::string& program, const std::vector<std::string>& args = {})
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and the stdio buffers that fork
    // copied from the test, which would otherwise run or be written twice.
    _exit(127);
}

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

}  // namespace

Child::Child(const std::string& program, const RunOptions& options)
{
    int in[2], out[2], err[2];
    check(pipe(in) == 0 && pipe(out) == 0 && pipe(err) == 0, "pipe");
    // Writing to a program that has closed its input then fails with EPIPE instead of killing the
    // test. An ignored signal stays ignored across execv, so the program inherits this.
    signal(SIGPIPE, SIG_IGN);

    pid_ = fork();
    check(pid_ >= 0, "fork");
    if (pid_ == 0) {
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
        // Were the program to keep in[1], it would hold a writer on its own input and never see
        // the end of it.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        // Limits set here survive execv. Soft and hard limit are equal, so an unprivileged program
        // cannot raise them again.
        if (options.file_size_limit >= 0) {
            const rlimit limit = {static_cast<rlim_t>(options.file_size_limit),
                                  static_cast<rlim_t>(options.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.address_space_limit >= 0) {
            const rlimit limit = {static_cast<rlim_t>(options.address_space_limit),
                                  static_cast<rlim_t>(options.address_space_limit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        // The group goes first: once setuid has given up root, setgid would be refused. Status 126
        // tells this failure from a failed execv, which gives 127.
        if (options.user >= 0 && (setgid(options.user) != 0 || setuid(options.user) != 0))
            _exit(126);
        exec_program(program, options.args);
    }
    // The parent must drop the program's ends: while it held out[1] or err[1] itself, reads would
    // never report end of file and `finish` would run into its timeout.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    // POLLOUT promises only some room. A blocking write of a long input would wait for all of it
    // to fit, and meanwhile nobody would empty the output pipes.
    fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
}

Child::~Child()
{
    // `running` reaps a program that has just ended, so the kill goes only to a pid that still
    // belongs to this child.
    if (!ended_ && running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0)
            close(fd);
}

bool Child::collect(int ms)
{
    if (out_ < 0 && err_ < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return false;
    }
    // poll skips negative descriptors, so a stream already closed drops out by itself.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, ms) <= 0)
        return false;
    bool got = false;
    char buffer[65536];
    for (int k = 0; k < 2; ++k) {
        // A hang-up without data also leads to the read, which then returns 0 and closes the
        // stream. That alone does not count as output.
        if (fds[k].revents == 0)
            continue;
        // A reference, so that the -1 below lands in the member and the destructor does not close
        // the descriptor twice.
        int& fd = k == 0 ? out_ : err_;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            close(fd);
            fd = -1;
        } else {
            (k == 0 ? outcome_.out : outcome_.err).append(buffer, static_cast<std::size_t>(n));
            got = true;
        }
    }
    return got;
}

bool Child::write(const std::string& input, int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    std::size_t written = 0;
    while (written < input.size()) {
        if (in_ < 0 || ms_left(deadline) == 0)
            return false;
        pollfd fds[3] = {{in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
        // A timeout or an interrupted poll goes back to the deadline check at the top.
        if (poll(fds, 3, ms_left(deadline)) <= 0)
            continue;
        // A program stuck on a full output pipe would stop reading its input, so its output is
        // taken between writes.
        if (fds[1].revents != 0 || fds[2].revents != 0)
            collect(0);
        if (fds[0].revents & (POLLERR | POLLHUP))
            return false;  // the program has closed its input
        if (fds[0].revents & POLLOUT) {
            const ssize_t n = ::write(in_, input.data() + written, input.size() - written);
            // EAGAIN only means the pipe is full just now. A partial write moves `written` on, and
            // the loop sends the rest.
            if (n < 0 && errno != EAGAIN)
                return false;
            if (n > 0)
                written += static_cast<std::size_t>(n);
        }
    }
    return true;
}

void Child::close_input()
{
    if (in_ >= 0)
        close(in_);
    in_ = -1;
}

bool Child::running()
{
    if (ended_)
        return false;
    int wait_status = 0;
    // With WNOHANG, waitpid returns 0 while the program runs. Getting the pid back reaps it, so
    // the status must be stored here: it cannot be fetched again.
    if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
        ended_ = true;
        outcome_.status = decode(wait_status);
    }
    return !ended_;
}

bool Child::wait_until_blocked(int quiet_ms, int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    auto last_output = Clock::now();
    while (ms_left(deadline) > 0) {
        if (out_ < 0 && err_ < 0)
            return false;  // the program has closed its output: it has ended
        // Short slices of at most 20 ms let the loop notice an ended program soon. With `quiet_ms`
        // at 100, about five empty slices pass before /proc is consulted.
        if (collect(std::min(20, ms_left(deadline))))
            last_output = Clock::now();
        else if (Clock::now() - last_output >= std::chrono::milliseconds(quiet_ms) && blocked_reading()) {
            // Asleep in a read: all it wrote before is in the pipes by now,
            // some of it perhaps after the last look.
            while (collect(0)) {
            }
            return true;
        }
        if (!running())
            return false;
    }
    return false;
}

bool Child::blocked_reading()
{
    if (!running())
        return false;
    const std::string proc = "/proc/" + std::to_string(pid_);
    std::ifstream stat(proc + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state letter follows the program's name in parentheses. The name may hold a ')' itself,
    // as in "42 (a) b) S 1", so the last one is searched for.
    const std::size_t close_paren = line.rfind(')');
    if (close_paren == std::string::npos || line.compare(close_paren, 3, ") S") != 0)
        return false;  // not asleep
#ifdef SYS_read
    // Where the kernel tells which system call a task sleeps in, it must be
    // a read.
    std::ifstream syscall(proc + "/syscall");
    long number = -1;
    // If the file cannot be read or does not begin with a number, the sleeping state alone
    // decides.
    if (syscall >> number)
        return number == SYS_read;
#endif
    return true;
}

long Child::resident_kib() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    long value = 0;
    // The first word of each line is the key and the rest is dropped, so "VmRSS: 5120 kB" gives
    // 5120. Without such a line the result is 0.
    while (status >> key) {
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Leaves the program's input open, so one that reads to the end of its input needs `close_input`
// first.
Outcome Child::finish(int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (out_ >= 0 || err_ >= 0) {
        if (ms_left(deadline) == 0) {
            outcome_.timed_out = true;
            break;
        }
        collect(ms_left(deadline));
    }
    if (outcome_.timed_out && running())
        kill(pid_, SIGKILL);
    // Skipped if `running` has already reaped the program and stored its status. After a kill,
    // this wait collects the signal's status, 137.
    if (!ended_) {
        int wait_status = 0;
        waitpid(pid_, &wait_status, 0);
        ended_ = true;
        outcome_.status = decode(wait_status);
    }
    return outcome_;
}

Outcome run(const std::string& program, const std::string& input, const RunOptions& options)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.timeout_ms);
    Child child(program, options);
    // A failed write with time left means the program stopped reading, which is no timeout: its
    // output and status are still collected. Both steps share one deadline, so a write taking 3 s
    // of 10 leaves 7 s to finish.
    if (!child.write(input, options.timeout_ms) && ms_left(deadline) == 0) {
        Outcome outcome = child.finish(0);
        outcome.timed_out = true;
        return outcome;
    }
    child.close_input();
    return child.finish(ms_left(deadline));
}

Terminal::Terminal(const std::string& program)
{
    // O_NOCTTY keeps this terminal from becoming the test's own controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    check(master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0, "pseudo-terminal");
    const std::string slave = ptsname(master_);
    pid_ = fork();
    check(pid_ >= 0, "fork");
    if (pid_ == 0) {
        // Must precede the open: only a session leader without a controlling terminal acquires one
        // by opening it.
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

// Searches everything since the start, so a text shown earlier matches at once, without reading.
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
    // Any output within `ms` gives false, so a caller may have to read the pending text first, for
    // instance with `wait_for`.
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
            // The program's last output may still sit in the terminal after it has ended. It is
            // moved to `screen_` before the status is returned on the next pass.
            while (read_some(50)) {
            }
            continue;
        }
        if (ms_left(deadline) == 0)
            return -1;
        // A program blocked on a full terminal would never reach its exit.
        read_some(20);  // keep the terminal drained
    }
}
