// Runs a built program as a child process: with piped standard streams,
// or on a pseudo-terminal as a user at a console would.
#pragma once

#include <string>
#include <vector>

enum class Output { pipe, dev_full, closed };

struct RunOptions {
    std::vector<std::string> args;  // the command-line arguments
    Output output = Output::pipe;
    bool stdin_closed = false;  // start with standard input closed
    int timeout_ms = 10000;
    long file_size_limit = -1;      // bytes a file may grow to, or -1
    int user = -1;                  // a user id to run as (the test runs as root), or -1
    long address_space_limit = -1;  // bytes of address space, or -1
};

struct Outcome {
    std::string out, err;
    int status = -1;         // exit status, or 128 + signal
    bool timed_out = false;  // still running when the time ran out (then killed)
};

// A running program with piped standard streams.  Everything it writes is
// collected while the test writes to it or waits.
class Child {
public:
    Child(const std::string& program, const RunOptions& options = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Writes `input`; false if the program closed its input first or the
    // time ran out.
    bool write(const std::string& input, int timeout_ms = 10000);
    void close_input();
    // Collects output until none has come for `quiet_ms` and the program
    // is asleep in a read of its input; false if it ended or the time ran
    // out first.
    bool wait_until_blocked(int quiet_ms = 100, int timeout_ms = 10000);
    // True while the program is alive and asleep in a read of its input.
    bool blocked_reading();
    bool running();
    // The program's resident memory now, in KiB (0 once it has ended).
    long resident_kib() const;
    // Collects output until the program ends and closes its streams, or
    // the time runs out (then it is killed).
    Outcome finish(int timeout_ms = 10000);
    const std::string& out() const { return outcome_.out; }

private:
    // Waits up to `ms` for output; false if none came.
    bool collect(int ms);
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    bool ended_ = false;
    Outcome outcome_;
};

// Runs `program`, writes `input` to its standard input, closes it and
// collects both output streams until the program ends.
Outcome run(const std::string& program, const std::string& input, const RunOptions& options = {});

// The program on a pseudo-terminal: type at it and read its screen.
class Terminal {
public:
    explicit Terminal(const std::string& program);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Reads until `text` has appeared on the screen; false on timeout.
    bool wait_for(const std::string& text, int timeout_ms = 5000);
    // True if the program is still running and has written nothing more for
    // `ms` milliseconds: it is waiting for input.
    bool waiting(int ms = 300);
    void type(const std::string& keys);
    // Waits for the program to end; its exit status, or -1 on timeout.
    int exit_status(int timeout_ms = 5000);
    // Everything written to the terminal so far.
    const std::string& screen() const { return screen_; }

private:
    bool read_some(int timeout_ms);
    int master_ = -1;
    int pid_ = -1;
    int status_ = -1;
    std::string screen_;
};
