// What the end-to-end tests of brayton-plot share: running it, its usage
// line, and files in a fresh folder of their own.
#pragma once

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "process.h"
#include "programs.h"

inline const std::string usage =
    "uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto | --passaggi] [--angolo GRADI] "
    "[OPZIONI DEL MOTORE] [--confronto NOME=VALORE,...] [-o FILE] [T1c [T3c]]\n"
    "     brayton-plot --esercizi N [--seme S] [--livello L] [--domande NOMI] [--virgola] [-o FILE]\n";

// `options` is taken by value, so setting its `args` leaves the caller's copy alone; any `args`
// already in it are replaced.
inline Outcome run_plot(const std::vector<std::string>& args, RunOptions options = {})
{
    options.args = args;
    return run(plot_program, "", options);
}

// A fresh folder for files, removed with everything in it.
class Folder {
public:
    Folder()
    {
        // A writable array, because mkdtemp replaces the six X's in place with the characters that
        // make the name unique.
        char name[] = "/tmp/brayton-plot-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }
    // Only joins the path; no file is created.
    std::string file(const std::string& name) const { return path + "/" + name; }
    // Names come in readdir's order, which is unspecified, so sort them before comparing with a
    // list.
    std::vector<std::string> names() const
    {
        std::vector<std::string> names;
        DIR* dir = opendir(path.c_str());
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
        return names;
    }
    std::string path;
};

// Reads bytes unchanged; a file that cannot be opened gives "", just like an empty one.
inline std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void write(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is flushed before
    // returning; existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}
