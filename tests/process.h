// Runs the built program as a child process: with piped standard streams,
// or on a pseudo-terminal as a user at a console would.
#pragma once

#include <string>

enum class Output { pipe, dev_full, closed };

struct RunOptions {
    Output output = Output::pipe;
    bool stdin_closed = false;   // start with standard input closed
    bool keep_stdin_open = false;  // leave the input pipe open after writing
    int timeout_ms = 10000;
};

struct Outcome {
    std::string out, err;
    int status = -1;       // exit status, or 128 + signal
    bool timed_out = false;  // still running when the time ran out (then killed)
};

// Runs `program`, writes `input` to its standard input and collects both
// output streams until it ends.  With keep_stdin_open the input pipe stays
// open, so a program that waits for more input times out.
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
