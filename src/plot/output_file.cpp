#include "plot/output_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "documents/quoted.h"

// The owner and group of a file are the system's, not the language's: where
// the system has them, a replaced file keeps them.
#if defined(__has_include)
#if __has_include(<sys/stat.h>) && __has_include(<unistd.h>)
#include <sys/stat.h>
#include <unistd.h>
#define BRAYTON_POSIX 1
#endif
#endif
#ifndef BRAYTON_POSIX
#define BRAYTON_POSIX 0
#endif

namespace fs = std::filesystem;

namespace {

// The temporary file being written, for the signal handler: its name, and
// the signal that arrived while it existed (0 for none).
char temporary_name[4096];
volatile std::sig_atomic_t arrived = 0;

extern "C" void note_signal(int signal)
{
    arrived = signal;
}

// The signals that end a program at a user's word.
constexpr int stop_signals[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

// While a temporary file exists, the stop signals are noted instead of
// ending the program at once; when it is gone, a signal that arrived ends
// the program as it would have.
class Interruptions {
public:
    Interruptions()
    {
        for (const int s : stop_signals)
            std::signal(s, note_signal);
    }
    // Removes the temporary file and ends the program, if a signal arrived.
    void check(bool temporary_exists)
    {
        if (arrived == 0)
            return;
        if (temporary_exists)
            std::remove(temporary_name);
        const int s = arrived;
        std::signal(s, SIG_DFL);
        std::raise(s);
    }
    ~Interruptions()
    {
        for (const int s : stop_signals)
            std::signal(s, SIG_DFL);
    }
};

std::string quoted(const fs::path& path)
{
    return in_quotes(path.string());
}

// Writes all of `text` to `file` and closes it; false on any failure, with
// errno telling why.
bool write_and_close(std::FILE* file, const std::string& text, Interruptions* interruptions = nullptr)
{
    constexpr std::size_t chunk = 1 << 16;
    bool written = true;
    for (std::size_t at = 0; written && at < text.size(); at += chunk) {
        const std::size_t size = std::min(chunk, text.size() - at);
        written = std::fwrite(text.data() + at, 1, size, file) == size;
        if (interruptions)
            interruptions->check(true);
    }
    const bool flushed = written && std::fflush(file) == 0 && !std::ferror(file);
    const int failure = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed)
        errno = failure;
    return written && flushed && closed;
}

// The file that `path` names once every link is followed; a link to a
// missing file gives that file's path.  False for a loop of links.
bool follow_links(const fs::path& path, fs::path& target, std::string& error)
{
    fs::path at = path;
    for (int n = 0; n < 40; ++n) {
        std::error_code failure;
        if (!fs::is_symlink(fs::symlink_status(at, failure))) {
            target = at;
            return true;
        }
        const fs::path next = fs::read_symlink(at, failure);
        if (failure) {
            error = failure.message();
            return false;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = "troppi collegamenti simbolici da seguire (un ciclo?)";
    return false;
}

// What replacing a file by a new one would lose, where the system can say:
// its owner and group, which a new file of ours does not have.
struct Ownership {
    bool known = false;
    unsigned owner = 0, group = 0;
};

Ownership ownership_of(const fs::path& target)
{
    Ownership o;
#if BRAYTON_POSIX
    struct stat info;
    if (stat(target.string().c_str(), &info) == 0)
        o = {true, static_cast<unsigned>(info.st_uid), static_cast<unsigned>(info.st_gid)};
#else
    (void)target;
#endif
    return o;
}

// Gives the new file the old one's owner and group; false if it cannot
// have them (only root may give a file away).
bool take_ownership(std::FILE* file, const Ownership& o)
{
#if BRAYTON_POSIX
    if (!o.known)
        return true;
    struct stat info;
    if (fstat(fileno(file), &info) != 0)
        return false;
    if (info.st_uid == o.owner && info.st_gid == o.group)
        return true;
    return fchown(fileno(file), static_cast<uid_t>(o.owner), static_cast<gid_t>(o.group)) == 0;
#else
    (void)file;
    (void)o;
    return true;
#endif
}

fs::path folder_of(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// Creates a new file in `folder` under a short temporary name, kept in
// `temporary_name`, so that any name that can be created can be written:
// null where none can be, with the reason in `error` and `denied` set
// where the folder takes no new file.  Signals are to be held (an
// Interruptions) before it is called.
std::FILE* create_temporary(const fs::path& folder, bool& denied, std::string& error)
{
    std::random_device random;
    denied = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, ".brayton-plot-%08x.tmp", static_cast<unsigned>(random()));
        const std::string temporary = (folder / name).string();
        if (temporary.size() >= sizeof temporary_name) {
            error = "nome di cartella troppo lungo";
            return nullptr;
        }
        std::memcpy(temporary_name, temporary.c_str(), temporary.size() + 1);
        if (std::FILE* file = std::fopen(temporary_name, "wbx"))  // only if it is new
            return file;
        if (errno == EEXIST)
            continue;
        denied = errno == EACCES || errno == EPERM || errno == EROFS;
        error = std::string("impossibile creare il file temporaneo nella cartella ") + quoted(folder) + ": " +
                std::strerror(errno);
        return nullptr;
    }
    error = "nessun nome libero per il file temporaneo";
    return nullptr;
}

// Writes `content` from the start of the existing file `target`, and makes
// the file `size` bytes long; false on any failure, with errno telling why.
bool overwrite(const fs::path& target, const std::string& content, std::uintmax_t size)
{
    std::FILE* file = std::fopen(target.string().c_str(), "r+b");
    if (!file || !write_and_close(file, content))
        return false;
    std::error_code failure;
    fs::resize_file(target, size, failure);
    errno = failure.value();
    return !failure;
}

// The first `count` bytes of the file `target` (fewer if it is shorter) and
// its size.
bool read_start(const fs::path& target, std::size_t count, std::string& start, std::uintmax_t& size)
{
    std::error_code failure;
    size = fs::file_size(target, failure);
    std::FILE* file = failure ? nullptr : std::fopen(target.string().c_str(), "rb");
    if (!file)
        return false;
    start.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(count, size)));
    const bool read = std::fread(start.data(), 1, start.size(), file) == start.size();
    std::fclose(file);
    return read;
}

// Writes `text` over the file `target` where it is, so that every name of
// it and its owner stay: whole or not at all all the same.  The new content
// is first written beside it, where its folder allows, to find out that it
// fits (a full disk, a file size limit) before the file is touched; a write
// over the file cut short all the same puts the old content back.  A stop
// signal that arrives meanwhile waits until the file is whole, old or new.
bool write_in_place(const fs::path& target, const std::string& text, std::string& error)
{
    Interruptions interruptions;
    bool denied = false;
    std::string why;
    if (std::FILE* trial = create_temporary(folder_of(target), denied, why)) {
        const bool whole = write_and_close(trial, text, &interruptions);
        const int failure = errno;
        std::remove(temporary_name);
        interruptions.check(false);
        if (!whole) {
            error = std::strerror(failure);
            return false;
        }
    } else if (!denied) {
        error = why;
        return false;
    }
    std::string old;
    std::uintmax_t old_size = 0;
    if (!read_start(target, text.size(), old, old_size)) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = overwrite(target, text, text.size());
    error = written ? "" : std::strerror(errno);
    if (!written && !overwrite(target, old, old_size))
        error += "; il contenuto di prima non si è potuto rimettere";
    interruptions.check(false);
    return written;
}

enum class Replaced { yes, failed, in_place };

// Writes `text` into a new temporary file in the folder of `target`, then
// renames it over `target`.  Where the folder takes no new file, or the new
// file could not have the old one's owner and group, nothing is written and
// the answer is `in_place`.
Replaced replace_file(const fs::path& target, bool exists, const Ownership& ownership, const std::string& text,
                      std::string& error)
{
    Interruptions interruptions;
    bool denied = false;
    std::FILE* file = create_temporary(folder_of(target), denied, error);
    if (!file)
        return exists && denied ? Replaced::in_place : Replaced::failed;
    if (exists && !take_ownership(file, ownership)) {
        std::fclose(file);
        std::remove(temporary_name);
        interruptions.check(false);
        return Replaced::in_place;
    }
    if (!write_and_close(file, text, &interruptions)) {
        error = std::strerror(errno);
        std::remove(temporary_name);
        return Replaced::failed;
    }
    std::error_code failure;
    if (exists)  // the old file's permissions stay
        fs::permissions(temporary_name, fs::status(target, failure).permissions(), failure);
    interruptions.check(true);
    fs::rename(temporary_name, target, failure);
    if (failure) {
        error = failure.message();
        std::remove(temporary_name);
        return Replaced::failed;
    }
    interruptions.check(false);
    return Replaced::yes;
}

}  // namespace

bool write_output_file(const std::string& path, const std::string& text, std::string& error)
{
#ifdef SIGXFSZ
    // A file that may not grow so far fails like any other write (EFBIG)
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    fs::path target;
    if (!follow_links(path, target, error))
        return false;
    std::error_code no_file;  // it may well not exist yet
    const fs::file_status status = fs::status(target, no_file);
    if (fs::is_directory(status)) {
        error = "è una cartella";
        return false;
    }
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {  // a device or a pipe
        std::FILE* file = std::fopen(target.string().c_str(), "wb");
        if (!file || !write_and_close(file, text)) {
            error = std::strerror(errno);
            return false;
        }
        return true;
    }
    if (exists) {
        // Replace only a file that could be written as it is, as the shell
        // and cp do: opened for update, which changes nothing.
        std::FILE* file = std::fopen(target.string().c_str(), "r+b");
        if (!file) {
            error = std::strerror(errno);
            return false;
        }
        std::fclose(file);
        // A file of several names keeps them all only if it is written
        // where it is: a new file would take this name from the others.
        std::error_code failure;
        if (fs::hard_link_count(target, failure) > 1 && !failure)
            return write_in_place(target, text, error);
    }
    switch (replace_file(target, exists, exists ? ownership_of(target) : Ownership{}, text, error)) {
    case Replaced::yes: return true;
    case Replaced::failed: return false;
    case Replaced::in_place: break;
    }
    return write_in_place(target, text, error);
}
