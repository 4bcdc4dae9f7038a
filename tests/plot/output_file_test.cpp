// brayton-plot end to end, its output file: written whole or not at all,
// through links and into pipes, refused as the shell refuses it, left
// behind by nothing when it is interrupted, shared as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "plot_run.h"

namespace {

TEST(PlotProgram, WritesTheFileWholeAndReplacesAnOldOne)
{
    Folder folder;
    const std::string path = folder.file("ciclo.svg");
    write(path, "old");
    chmod(path.c_str(), 0640);
    const Outcome o = run_plot({"-o", path, "20", "650"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(contents(path) == run_plot({}).out);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);                                    // the old file's permissions stay
    EXPECT_TRUE(run_plot({"-o", "-", "20", "650"}).out == run_plot({}).out);  // - is standard output
    const Outcome csv = run_plot({"--output=" + folder.file("t.csv"), "--csv", "temperature"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(contents(folder.file("t.csv")), run_plot({"--csv", "temperature"}).out);
    EXPECT_EQ(folder.names().size(), 2u);  // no temporary file left over
}

// A link to a file stays a link, and the file it names gets the output; a
// pipe that is already there is written to, not replaced.
TEST(PlotProgram, WritesThroughLinksAndIntoPipes)
{
    Folder folder;
    const std::string file = folder.file("real.csv"), link = folder.file("link.csv"), fifo = folder.file("fifo");
    write(file, "old");
    ASSERT_EQ(symlink("real.csv", link.c_str()), 0);
    EXPECT_EQ(run_plot({"-o", link, "--csv", "stati"}).status, 0);
    struct stat info;
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    const std::string states = run_plot({"--csv", "stati"}).out;
    EXPECT_EQ(contents(file), states);

    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // so that the writer can open it
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run_plot({"-o", fifo, "--csv", "stati"}).status, 0);
    char buffer[4096];
    const ssize_t n = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), states);
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder.names().size(), 3u);  // no temporary file left over
}

// Output that cannot be written: status 1, one line on standard error, and
// an existing file as it was, with nothing left beside it.
TEST(PlotProgram, OutputThatCannotBeWrittenEndsWithStatusOne)
{
    Folder folder;
    const std::string existing = folder.file("old.svg");
    write(existing, "as it was");
    mkdir(folder.file("a folder").c_str(), 0755);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        RunOptions options;
    };
    RunOptions full, closed, small_files;
    full.output = Output::dev_full;
    closed.output = Output::closed;
    small_files.file_size_limit = 1000;  // the drawing is far larger
    const Case cases[] = {
        {"a full disk", {}, full},
        {"a closed output", {"--csv", "stati"}, closed},
        {"a file that cannot grow", {"-o", existing}, small_files},
        {"a folder of that name", {"-o", folder.file("a folder")}, {}},
        {"no such folder", {"-o", folder.file("none/x.svg")}, {}},
    };
    for (const Case& c : cases) {
        const Outcome o = run_plot(c.args, c.options);
        EXPECT_EQ(o.status, 1) << c.name;
        EXPECT_EQ(o.out, "") << c.name;
        ASSERT_FALSE(o.err.empty()) << c.name;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.name << ": " << o.err;
        EXPECT_EQ(o.err.rfind("brayton-plot: ", 0), 0u) << c.name;
    }
    EXPECT_EQ(contents(existing), "as it was");
    struct stat info;
    EXPECT_TRUE(stat(folder.file("a folder").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    EXPECT_EQ(folder.names().size(), 2u);  // no temporary file left over
}

// brayton-plot run under strace, which sends `signal` when the program
// makes its first write: into the temporary file, for -o.  With no signal
// strace only watches.  (The leak checker of a sanitizer build cannot run
// under strace, which traces the program as a debugger does.)
Outcome interrupted_at_first_write(const std::vector<std::string>& args, const std::string& signal)
{
    RunOptions options;
    options.args = {"ASAN_OPTIONS=detect_leaks=0",
                    "/usr/bin/strace",
                    "-f",
                    "-o",
                    "/dev/null",
                    "-e",
                    signal.empty() ? "trace=write" : "inject=write:signal=" + signal + ":when=1",
                    plot_program};
    options.args.insert(options.args.end(), args.begin(), args.end());
    return run("/usr/bin/env", "", options);
}

// Interrupted while the file is written: the temporary file is removed,
// the old file stays, and the program ends as the signal ends it.
TEST(PlotProgram, AnInterruptedWriteLeavesNothingBehind)
{
    if (access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is missing";
    for (const auto& [name, number] : {std::pair{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}}) {
        Folder folder;
        const std::string path = folder.file("k.svg");
        write(path, "old");
        const Outcome o = interrupted_at_first_write({"-o", path}, name);
        EXPECT_EQ(o.status, 128 + number) << name << ": " << o.err;
        EXPECT_EQ(contents(path), "old") << name;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"k.svg"}) << name;
    }
    // Not interrupted, the same run writes the file.
    Folder folder;
    const Outcome o = interrupted_at_first_write({"-o", folder.file("k.svg")}, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(contents(folder.file("k.svg")) == run_plot({}).out);
}

// Links are followed as the shell's > follows them: a link to a missing
// file makes that file; a loop of links is an error, and stays as it was.
TEST(PlotProgram, LinksAreFollowedToTheFileTheyName)
{
    Folder folder;
    ASSERT_EQ(symlink("missing.csv", folder.file("dangling.csv").c_str()), 0);
    EXPECT_EQ(run_plot({"-o", folder.file("dangling.csv"), "--csv", "stati"}).status, 0);
    EXPECT_EQ(contents(folder.file("missing.csv")), run_plot({"--csv", "stati"}).out);
    struct stat info;
    ASSERT_EQ(lstat(folder.file("dangling.csv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    ASSERT_EQ(symlink("loop-b", folder.file("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", folder.file("loop-b").c_str()), 0);
    const Outcome loop = run_plot({"-o", folder.file("loop-a")});
    EXPECT_EQ(loop.status, 1);
    EXPECT_NE(loop.err.find("collegamenti simbolici"), std::string::npos) << loop.err;
    ASSERT_EQ(lstat(folder.file("loop-a").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(folder.names().size(), 4u);
}

// Any name that can be created can be written: the temporary file's name
// does not grow from the target's.
TEST(PlotProgram, ALongNameThatCanBeCreatedIsWritten)
{
    Folder folder;
    const std::string name = std::string(246, 'a') + ".svg";  // 250 characters; most systems allow 255
    const Outcome o = run_plot({"-o", folder.file(name)});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});
}

// The program, copied where any user may run it: the build folder may lie
// where other users cannot enter (a folder of mode 0700, root's home).
// Empty, with the reason in `why`, where no such copy can be made.
std::string program_for_anyone(const Folder& folder, std::string& why)
{
    const std::string copy = folder.file("brayton-plot");
    std::ifstream in(plot_program, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
    out.close();
    if (!in || !out || chmod(copy.c_str(), 0755) != 0 || chmod(folder.path.c_str(), 0755) != 0) {
        why = "no copy of the program that another user may run could be made in " + folder.path;
        return "";
    }
    return copy;
}

// As a user without the right: a read-only file is refused, as the shell
// refuses it; a file that may be written in a folder that may not is
// written in place, as the shell writes it.
TEST(PlotProgram, WhatTheUserMayNotWriteIsRefused)
{
    RunOptions nobody;
    if (geteuid() == 0)
        nobody.user = 65534;
    else if (access("/", W_OK) == 0)
        GTEST_SKIP() << "this user may write anywhere";
    Folder programs;
    std::string why;
    const std::string plot = program_for_anyone(programs, why);
    if (plot.empty())
        GTEST_SKIP() << why;
    auto run_as_nobody = [&](const std::vector<std::string>& args) {
        RunOptions options = nobody;
        options.args = args;
        return run(plot, "", options);
    };
    Folder folder;
    chmod(folder.path.c_str(), 0777);
    const std::string read_only = folder.file("ro.svg");
    write(read_only, "kept");
    chmod(read_only.c_str(), 0444);
    const Outcome refused = run_as_nobody({"-o", read_only});
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_EQ(refused.err.rfind("brayton-plot: impossibile scrivere '" + read_only + "': ", 0), 0u) << refused.err;
    EXPECT_EQ(contents(read_only), "kept");

    const std::string closed = folder.file("chiusa");
    mkdir(closed.c_str(), 0755);
    write(closed + "/open.svg", "old");
    chmod((closed + "/open.svg").c_str(), 0666);
    chmod(closed.c_str(), 0555);
    const Outcome in_place = run_as_nobody({"-o", closed + "/open.svg"});
    EXPECT_EQ(in_place.status, 0) << in_place.err;
    EXPECT_TRUE(contents(closed + "/open.svg") == run_plot({}).out);
    // A write there cut short by a file size limit puts the old content back.
    write(closed + "/cut.svg", "old");
    chmod((closed + "/cut.svg").c_str(), 0666);
    RunOptions limited = nobody;
    limited.file_size_limit = 1000;  // the drawing is far larger
    limited.args = {"-o", closed + "/cut.svg"};
    const Outcome cut = run(plot, "", limited);
    EXPECT_EQ(cut.status, 1) << cut.err;
    EXPECT_EQ(cut.err.rfind("brayton-plot: impossibile scrivere '" + closed + "/cut.svg': ", 0), 0u) << cut.err;
    EXPECT_EQ(contents(closed + "/cut.svg"), "old");
    const Outcome new_file = run_as_nobody({"-o", closed + "/new.svg"});
    EXPECT_EQ(new_file.status, 1);
    EXPECT_NE(new_file.err.find("impossibile creare il file temporaneo nella cartella '" + closed + "': "),
              std::string::npos)
        << new_file.err;
    chmod(closed.c_str(), 0755);
}

// A file that others share keeps what they share: every name of a file
// with several sees the new document, and root replacing another user's
// file leaves it that user's, with its group and its permissions.
TEST(PlotProgram, ASharedFileStaysShared)
{
    Folder folder;
    const std::string file = folder.file("a.csv"), other_name = folder.file("b.csv");
    write(file, "old");
    ASSERT_EQ(link(file.c_str(), other_name.c_str()), 0);
    EXPECT_EQ(run_plot({"-o", file, "--csv", "stati"}).status, 0);
    const std::string states = run_plot({"--csv", "stati"}).out;
    EXPECT_EQ(contents(file), states);
    EXPECT_EQ(contents(other_name), states);
    struct stat a, b;
    ASSERT_EQ(stat(file.c_str(), &a), 0);
    ASSERT_EQ(stat(other_name.c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);

    // Whole or not at all there too: a write that would be cut short, by a
    // file size limit below the new document's size and above the old
    // one's, or below both, leaves both names as they were, and nothing
    // beside them.
    for (const long limit : {1000L, 2L}) {
        write(file, "old");
        RunOptions small_files;
        small_files.file_size_limit = limit;
        const Outcome cut = run_plot({"-o", other_name}, small_files);
        EXPECT_EQ(cut.status, 1) << limit;
        EXPECT_EQ(cut.err.rfind("brayton-plot: impossibile scrivere '" + other_name + "': ", 0), 0u) << cut.err;
        EXPECT_EQ(contents(file), "old") << limit;
        EXPECT_EQ(contents(other_name), "old") << limit;
        EXPECT_EQ(folder.names().size(), 2u) << limit;
    }
    // A longer old content, written over by a shorter one, keeps no tail.
    write(file, std::string(100000, 'x'));
    EXPECT_EQ(run_plot({"-o", other_name, "--csv", "stati"}).status, 0);
    EXPECT_EQ(contents(file), states);
    ASSERT_EQ(stat(file.c_str(), &a), 0);
    EXPECT_EQ(a.st_nlink, 2u);

    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string theirs = folder.file("theirs.svg");
    write(theirs, "old");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    chmod(theirs.c_str(), 0640);
    const Outcome o = run_plot({"-o", theirs});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(contents(theirs) == run_plot({}).out);
    struct stat info;
    ASSERT_EQ(stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.names().size(), 3u);  // no temporary file left over
}

}  // namespace
