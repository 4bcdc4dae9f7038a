// Writing the output file of the plot program: whole or not at all.
#pragma once

#include <string>

// Writes `text` to the file `path`.  A regular file (new, or replacing one
// that may be written) is written into a temporary file beside it and then
// renamed over it, so that it appears complete or not at all; a link is
// followed to the file it names, which is created if it does not exist yet,
// as the shell's ">" does; a device or a pipe is written to directly.  If
// the program is interrupted (SIGINT, SIGTERM, SIGHUP) during the write,
// the temporary file is removed and the program then ends as that signal
// ends it.  On failure it returns false with the reason in `error`, and
// leaves an old file as it was.
//
// A file that a new one would not replace faithfully is written where it
// is: one with several names (hard links), one whose owner and group a new
// file could not have, and one that may be written in a folder that takes
// no new file.  It too is whole or untouched: the new content is first
// written beside it where the folder allows (and removed), to find out
// that it fits, and a write over it cut short puts the old content back.
// A stop signal then waits until the file is whole.
bool write_output_file(const std::string& path, const std::string& text, std::string& error);
