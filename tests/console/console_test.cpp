// The built program, end to end, with piped standard streams.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "process.h"
#include "programs.h"
#include "usual_report.h"

namespace {

const std::string opening =
    "   ************************************************************************\n"
    "   *   Ciclo Brayton ideale di un motore: lavori, rendimenti e attriti    *\n"
    "   ************************************************************************\n"
    "Questo programma calcola i parametri ed il rendimento di un motore \n"
    " a ciclo Brayton \n"
    "\n"
    " Introdurre la temperatura ambiente in gradi centigradi T1c = \n"
    " Introdurre la temp. max di riscaldamento in gradi centigradi T3c = \n";

std::string echo(const std::string& T1c, const std::string& T3c)
{
    return " T1c = " + T1c + " P2 = 8 atm  T3c = " + T3c + "\n";
}

// The whole report for the usual inputs after the opening and before the
// closing prompt; `mask` makes the 360° travel comparable.
const std::string usual_report = usual_engine_block + usual_cycle_block + usual_sweep_block;

// True if `line` (with its line break) stands as a whole line in `out`.
bool has_line(const std::string& out, const std::string& line)
{
    std::string needle(1, '\n');
    needle += line;
    return out.find(needle) != std::string::npos;
}

// Replaces the digits after the fourth of the 360° travel with "..".
std::string mask(std::string out)
{
    const std::string row = "\npx= 2.245";
    const std::size_t at = out.find(row);
    if (at != std::string::npos) {
        const std::size_t from = at + row.size(), e = out.find('e', from);
        if (e != std::string::npos && e - from <= 2)
            out.replace(from, e - from, "..");
    }
    return out;
}

TEST(Program, UsualInputsGiveTheWholeReport)
{
    const Outcome o = run(program, "20\n650\nx\n");
    EXPECT_EQ(mask(o.out), opening + usual_report + closing);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

// The defaults are the usual inputs: unreadable input, or none at all,
// prints the same report.
TEST(Program, UnreadableInputGivesTheDefaults)
{
    for (const char* input : {"", "abc\n", "\n\n \n", "-\n", "1e400\n"}) {
        const Outcome o = run(program, input);
        EXPECT_EQ(mask(o.out), opening + usual_report + closing) << input;
        EXPECT_EQ(o.status, 0) << input;
    }
    RunOptions no_input;
    no_input.stdin_closed = true;
    const Outcome o = run(program, "", no_input);
    EXPECT_EQ(mask(o.out), opening + usual_report + closing);
    EXPECT_EQ(o.status, 0);
}

// The dialogue with standard input left open: the program either ends by
// itself (its input failed, ended, or gave the closing character) or waits
// at the closing prompt.
TEST(Program, DialogueWithInputLeftOpen)
{
    struct Case {
        const char* input;
        std::string echo;
        bool waits;
    };
    const Case cases[] = {
        {"20\n650\n", echo("20", "650"), true},
        {"20 650\n\n\n", echo("20", "650"), true},  // two numbers on one line
        {"20\n650\nx", echo("20", "650"), false},
        {"abc\n", echo("20", "650"), false},
        {"20abc\n", echo("20", "650"), false},      // the letters fail the second read
        {"20 650abc\n", echo("20", "650"), false},  // the closing read takes the letters
        {"20,5\n", echo("20", "650"), false},       // no decimal comma
        {"1e 700\n", echo("1", "700"), true},
        {"20.5\n1e3\n", echo("20.5", "1000"), true},
        {"6.5e2 .5\n", echo("650", "0.5"), true},
        {"1.2.3\n", echo("1.2", "0.3"), true},
        {"-40 -1e39\n", echo("-40", "-inf"), true},
        {"1e39 1e400\n", echo("inf", "650"), false},
        {"-\n", echo("20", "650"), false},
    };
    for (const Case& c : cases) {
        Child child(program);
        ASSERT_TRUE(child.write(c.input)) << c.input;
        if (c.waits) {
            // Its output has stopped at the closing prompt and it sleeps in a
            // read; a line then ends it at once.
            EXPECT_TRUE(child.wait_until_blocked()) << c.input;
            EXPECT_TRUE(child.out().size() >= closing.size() &&
                        child.out().substr(child.out().size() - closing.size()) == closing)
                << c.input;
            EXPECT_TRUE(child.write("x\n")) << c.input;
        }
        const Outcome o = child.finish(5000);
        EXPECT_FALSE(o.timed_out) << c.input;
        EXPECT_EQ(o.status, 0) << c.input;
        EXPECT_EQ(o.out.substr(0, opening.size()), opening) << c.input;
        EXPECT_TRUE(has_line(o.out, c.echo)) << c.input << o.out;
        EXPECT_EQ(o.out.substr(o.out.size() - closing.size()), closing) << c.input;
        EXPECT_EQ(o.err, "") << c.input;
    }
}

// A number that ends exactly at the end of input is stored.
TEST(Program, NumberAtTheEndOfInputIsStored)
{
    const Outcome o = run(program, "25");
    EXPECT_TRUE(has_line(o.out, echo("25", "650")));
    EXPECT_EQ(o.status, 0);
}

// A report that cannot be written ends with status 1 and says so on
// standard error; one that was written says nothing there.
TEST(Program, UnwritableReportFails)
{
    for (Output output : {Output::dev_full, Output::closed}) {
        RunOptions options;
        options.output = output;
        const Outcome o = run(program, "20\n650\nx\n", options);
        EXPECT_EQ(o.status, 1);
        EXPECT_FALSE(o.err.empty());
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
    const Outcome fine = run(program, "20\n-300\nx\n");
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(fine.err, "");
}

}  // namespace

namespace {

// Hostile input: no cap on the length of a number, odd bytes, and time that
// grows with the input only linearly (a quadratic reader would take minutes
// on these).
TEST(Program, HostileInput)
{
    const std::string megabytes(8'000'000, '0');
    struct Case {
        std::string name, input, echo;
    };
    const Case cases[] = {
        {"leading zeros", megabytes + "20 650\n", echo("20", "650")},
        {"a huge number", "1" + megabytes + " 650\n", echo("20", "650")},  // beyond double range
        {"a long fraction", "0." + megabytes + "1 -3" + megabytes + "e-8000001\n", echo("0", "-0.3")},
        {"digits without end", "25 " + megabytes, echo("25", "0")},
        {"NUL bytes", std::string("\0\0 20\n", 6), echo("20", "650")},
        {"a NUL after a number", std::string("30\0 40\n", 7), echo("30", "650")},
        {"bytes above 127", "\xff\xfe\n", echo("20", "650")},
        {"a non-ASCII digit", "4\xd9\xa3 5\n", echo("4", "650")},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.timeout_ms = 20000;
        const Outcome o = run(program, c.input, options);
        EXPECT_FALSE(o.timed_out) << c.name;
        EXPECT_EQ(o.status, 0) << c.name;
        EXPECT_EQ(o.err, "") << c.name;
        EXPECT_TRUE(has_line(o.out, c.echo)) << c.name;
        EXPECT_EQ(o.out.substr(o.out.size() - closing.size()), closing) << c.name;
    }
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif

// A number that never ends is read on and on in flat memory, also under a
// tight limit on the address space, and still counts when the input ends.
TEST(Program, EndlessNumberIsReadInFlatMemory)
{
    RunOptions options;
    if (!address_sanitizer)  // its shadow memory needs a vast address space
        options.address_space_limit = 64L << 20;
    Child child(program, options);
    ASSERT_TRUE(child.write("20 "));
    const std::string zeros(1 << 16, '0');
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long early = 0;
    std::size_t sent = 0;
    while (Clock::now() - start < std::chrono::seconds(2)) {
        ASSERT_TRUE(child.write(zeros)) << "stopped reading after " << sent << " bytes";
        sent += zeros.size();
        if (early == 0 && Clock::now() - start > std::chrono::milliseconds(500))
            early = child.resident_kib();
    }
    const long late = child.resident_kib();
    EXPECT_TRUE(child.running());
    EXPECT_GT(early, 0);
    EXPECT_LE(late - early, 256) << early << " KiB after 0.5 s, " << late << " KiB after 2 s, " << sent / 1000000
                                 << " MB read";
    ASSERT_TRUE(child.write("650\n"));
    child.close_input();
    const Outcome o = child.finish();
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(has_line(o.out, echo("20", "650")));
}

}  // namespace
