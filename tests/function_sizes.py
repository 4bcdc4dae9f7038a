#!/usr/bin/env python3
"""No function of the page's scripts runs over 80 lines, as clang-tidy's
readability-function-size counts them for the C++ (its LineThreshold 80:
the lines of the body, from its opening brace to its closing one, blank
lines and comments included).  Lists every function over the measure.

Usage: function_sizes.py SCRIPT_FOLDER [--cpp BUILD_FOLDER SOURCE_FOLDER]
  with --cpp, also runs clang-tidy's check on every C++ source of
  SOURCE_FOLDER, from BUILD_FOLDER's compile_commands.json.
"""
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys

LIMIT = 80
CONTROL = {"if", "for", "while", "switch", "catch", "with"}


def code_of(text):
    """The text with strings, template literals' text, regular expressions
    and comments blanked (their newlines kept), so that every brace left is
    the code's."""
    out, n, braces = [], 0, []  # braces: for each open "{", whether it opens a template's ${
    previous = ""  # the last character of code that is not a blank
    while n < len(text):
        c = text[n]
        if text.startswith("//", n):
            end = text.find("\n", n)
            end = len(text) if end < 0 else end
            out.append(" " * (end - n))
            n = end
        elif text.startswith("/*", n):
            end = text.find("*/", n) + 2
            out.append(re.sub(r"[^\n]", " ", text[n:end]))
            n = end
        elif c in "'\"":
            end = n + 1
            while text[end] != c:
                end += 2 if text[end] == "\\" else 1
            out.append(" " * (end + 1 - n))
            n, previous = end + 1, "a"
        elif c == "`" or (c == "}" and braces and braces[-1]):
            if c == "}":
                braces.pop()
            end = n + 1
            while text[end] != "`" and not text.startswith("${", end):
                end += 2 if text[end] == "\\" else 1
            out.append(re.sub(r"[^\n]", " ", text[n:end]))
            if text.startswith("${", end):
                braces.append(True)
                out.append("  ")
                n = end + 2
            else:
                out.append(" ")
                n, previous = end + 1, "a"
        elif c == "/" and (previous == "" or previous in "(,=:[!&|?{};" or re.search(r"\breturn\s*$", text[:n])):
            end, in_class = n + 1, False
            while text[end] != "/" or in_class:
                in_class = (in_class or text[end] == "[") and text[end] != "]"
                end += 2 if text[end] == "\\" else 1
            while end + 1 < len(text) and text[end + 1].isalpha():
                end += 1
            out.append(" " * (end + 1 - n))
            n, previous = end + 1, "a"
        else:
            if c == "{":
                braces.append(False)
            elif c == "}" and braces:
                braces.pop()
            out.append(c)
            if not c.isspace():
                previous = c
            n += 1
    return "".join(out)


def long_functions(path):
    code = code_of(path.read_text(encoding="utf-8"))
    found, stack = [], []
    for n, c in enumerate(code):
        if c == "{":
            before = code[:n].rstrip()
            function = before.endswith("=>")
            if before.endswith(")"):
                depth, k = 0, len(before) - 1
                while k >= 0:
                    depth += {")": 1, "(": -1}.get(before[k], 0)
                    if depth == 0:
                        break
                    k -= 1
                word = re.search(r"([A-Za-z_$#][\w$]*)\s*$", before[:k])
                function = bool(word) and word.group(1) not in CONTROL
            stack.append((n, function, word.group(1) if function and not before.endswith("=>") else "=>"))
        elif c == "}" and stack:
            start, function, name = stack.pop()
            lines = code.count("\n", start, n) + 1
            if function and lines > LIMIT:
                found.append(f"{path}:{code.count(chr(10), 0, start) + 1}: {name} runs {lines} lines")
    return found


def long_cpp_functions(build, sources):
    def check(path):
        run = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--checks=-*,readability-function-size",
                              "--config={CheckOptions: [{key: readability-function-size.LineThreshold, value: 80}]}",
                              str(path)], capture_output=True, text=True)
        return [line for line in run.stdout.splitlines() if "warning:" in line or "lines including" in line]
    paths = sorted(p for p in pathlib.Path(sources).rglob("*.cpp") if p.parent.name != "web")
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        found = [line for lines in pool.map(check, paths) for line in lines]
    # The page's module, built only for WebAssembly, read with the sources' own include folder.
    module = pathlib.Path(sources) / "web" / "module.cpp"
    run = subprocess.run(["clang-tidy", "--quiet", "--checks=-*,readability-function-size",
                          "--config={CheckOptions: [{key: readability-function-size.LineThreshold, value: 80}]}",
                          str(module), "--", "-std=c++20", f"-I{sources}"], capture_output=True, text=True)
    found += [line for line in run.stdout.splitlines() if "warning:" in line or "lines including" in line]
    return found, len(paths) + 1


def main():
    scripts = sorted(pathlib.Path(sys.argv[1]).glob("*.js"))
    found = [f for path in scripts for f in long_functions(path)]
    print(f"{len(scripts)} scripts")
    if "--cpp" in sys.argv:
        at = sys.argv.index("--cpp")
        cpp, count = long_cpp_functions(sys.argv[at + 1], sys.argv[at + 2])
        found += cpp
        print(f"{count} C++ sources")
    for f in found:
        print(f)
    print(f"{len(found)} functions over {LIMIT} lines")
    return 1 if found else 0


sys.exit(main())
