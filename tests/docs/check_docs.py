#!/usr/bin/env python3
"""Checks that the documents say what the repository is.

Reads README.md, docs/*.md and bench/README.md and fails when a repository
path they name does not exist, a link or an anchor between them does not
resolve, or a command they show names a missing script, passes a script an
option, word or variable it does not mention, gives cmake or ctest an option
they do not know, a CMake variable no CMake file sets, or a label or test name
no test declares. Commands of other programs are allowed only in a block
marked as an example (```sh example). The scripts, tests and packaging files
that point into the documents (docs/<name>.md#<anchor>) are checked too.

Usage: check_docs.py [--root DIR] [--build-dir DIR] [--cmake CMAKE] [--ctest CTEST]

With --build-dir (the main build tree), the ctest filters the documents show
for build/main must select tests there as well (ctest -N).
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys

# The repository's top-level folders: a path in a document that starts with
# one of them names the repository, also when the folder has been renamed.
TOP_FOLDERS = {
    ".ci", "bench", "calc", "cmake", "docs", "fuzz", "packaging", "platform",
    "resources", "scripts", "tests", "ui",
}
TOP_FILES = {"LICENSE", "README.md", "CMakeLists.txt"}
# Where a path stops being literal: a placeholder, a glob, a shell expansion.
PLACEHOLDER = re.compile(r"[<*…$\[{]")
SHELL_LANGUAGES = {"sh", "bash", "shell", "console"}
PYTHONS = {"python3", "/usr/bin/python3"}
SHELLS = {"bash", "sh", "/bin/sh", "/bin/bash"}
SUBST = "SUBST"
# Where the code, scripts and build files are: everything but the documents.
SOURCE_FOLDERS = (".ci", "bench", "calc", "cmake", "fuzz", "packaging", "platform",
                  "resources", "scripts", "tests", "ui")


class Checker:
    def __init__(self, root, build_dir, cmake, ctest):
        self.root = root
        self.build_dir = build_dir
        self.cmake = cmake
        self.ctest = ctest
        self.errors = []
        self.help_texts = {}
        self.anchors_cache = {}
        self.labels, self.test_names = self.declared_tests()
        self.cmake_text = self.cmake_sources()
        self.ctest_tests = None
        self.source_text = None

    # --- reporting -------------------------------------------------------

    def fail(self, where, message):
        self.errors.append(f"{where}: {message}")

    # --- the repository --------------------------------------------------

    def read(self, relative):
        with open(os.path.join(self.root, relative), encoding="utf-8") as f:
            return f.read()

    def tracked_files(self, *folders):
        for folder in folders:
            base = os.path.join(self.root, folder)
            for directory, subdirs, files in os.walk(base):
                subdirs[:] = [d for d in subdirs if d != "__pycache__"]
                for name in files:
                    yield os.path.relpath(os.path.join(directory, name), self.root)

    def declared_tests(self):
        """The labels and the literal test names the CMake files declare."""
        labels, names = set(), set()
        for path in self.tracked_files("tests"):
            if not (path.endswith("CMakeLists.txt") or path.endswith(".cmake")):
                continue
            text = self.read(path)
            for match in re.finditer(r'\bLABELS\s+(?:"([^"]*)"|([^\s)]+))', text):
                labels.update(filter(None, (match.group(1) or match.group(2)).split(";")))
            for match in re.finditer(r"\badd_test\s*\(\s*(?:NAME\s+)?([\w.-]+)", text):
                names.add(match.group(1))
        return labels, names

    def targets(self):
        return set(re.findall(r"\badd_executable\s*\(\s*([\w.-]+)", self.cmake_text))

    def cmake_sources(self):
        texts = [self.read("CMakeLists.txt")]
        for path in self.tracked_files("cmake", "calc", "platform", "ui", "resources",
                                       "packaging", "tests", "bench", "fuzz"):
            if path.endswith("CMakeLists.txt") or path.endswith(".cmake"):
                texts.append(self.read(path))
        return "\n".join(texts)

    def repository_path(self, token):
        """The repository path a token names, or None when it names none."""
        token = token.strip("()[],;:'\"")
        if token.startswith("./"):
            token = token[2:]
        if not token or token.startswith(("/", "~", "http")):
            return None
        first = token.split("/", 1)[0]
        if "/" not in token:
            return token if token in TOP_FILES else None
        if first not in TOP_FOLDERS:
            return None
        cut = PLACEHOLDER.search(token)
        if cut:
            token = token[: cut.start()]
            # A placeholder inside a name: only the folder before it is literal.
            token = token[: token.rfind("/") + 1]
        token = token.rstrip(".")
        return token or None

    def check_path(self, where, token):
        path = self.repository_path(token)
        if path is None:
            return None
        full = os.path.join(self.root, path)
        if path.endswith("/"):
            if not os.path.isdir(full):
                self.fail(where, f"no folder {path}")
        elif not os.path.exists(full):
            self.fail(where, f"no file {path}")
        return path

    # --- links and anchors -----------------------------------------------

    def anchors(self, relative):
        if relative not in self.anchors_cache:
            found, seen = set(), {}
            in_code = False
            for line in self.read(relative).splitlines():
                if line.startswith("```"):
                    in_code = not in_code
                    continue
                heading = re.match(r"#{1,6}\s+(.*)", line)
                if in_code or not heading:
                    continue
                slug = heading.group(1).strip().lower()
                slug = re.sub(r"[^\w\- ]", "", slug).replace(" ", "-")
                count = seen.get(slug, 0)
                seen[slug] = count + 1
                found.add(slug if count == 0 else f"{slug}-{count}")
            self.anchors_cache[relative] = found
        return self.anchors_cache[relative]

    def check_link(self, where, document, target):
        if re.match(r"[a-z]+:", target):
            return
        path, _, anchor = target.partition("#")
        if path:
            relative = os.path.normpath(os.path.join(os.path.dirname(document), path))
            if not os.path.exists(os.path.join(self.root, relative)):
                self.fail(where, f"link to {target}: no file {relative}")
                return
        else:
            relative = document
        if anchor:
            if not relative.endswith(".md"):
                self.fail(where, f"link to {target}: an anchor in a file that is no document")
            elif anchor not in self.anchors(relative):
                self.fail(where, f"link to {target}: no heading #{anchor} in {relative}")

    # --- commands --------------------------------------------------------

    def help_options(self, *command):
        """The options a program's usage text names."""
        if command not in self.help_texts:
            result = subprocess.run(command, capture_output=True, text=True, check=False)
            text = result.stdout + result.stderr
            self.help_texts[command] = set(re.findall(r"(?<![\w-])(--?[A-Za-z][\w-]*)", text))
        return self.help_texts[command]

    @staticmethod
    def split_commands(line):
        line = re.sub(r"\$\([^)]*\)", SUBST, line)
        lexer = shlex.shlex(line, posix=True, punctuation_chars=";&|")
        lexer.whitespace_split = True
        lexer.commenters = "#"
        command = []
        for token in lexer:
            if token in (";", "&&", "||", "|", "&"):
                if command:
                    yield command
                command = []
            else:
                command.append(token)
        if command:
            yield command

    def check_command_line(self, where, line, example, functions):
        for words in self.split_commands(line):
            env = []
            while words and re.match(r"[A-Za-z_]\w*=", words[0]):
                env.append(words.pop(0).split("=", 1)[0])
            if words and words[0] == "sudo":
                words = words[1:]
            if not words:
                continue
            program, args = words[0], words[1:]
            if program in (".", "source"):
                path = self.check_path(where, args[0]) if args else None
                if path is None:
                    self.fail(where, f"sources {args[:1]}, no file of the repository")
                elif os.path.isfile(os.path.join(self.root, path)):
                    functions.update(re.findall(r"^\s*([\w-]+)\s*\(\)", self.read(path), re.M))
            elif program in functions:
                continue
            elif program in PYTHONS or program in SHELLS:
                while args and args[0].startswith("-"):
                    args = args[1:]
                path = self.check_path(where, args[0]) if args else None
                if path is None:
                    self.fail(where, f"{program} runs no script of the repository")
                else:
                    self.check_script_args(where, path, args[1:], env, needs_exec=False)
            elif self.repository_path(program):
                path = self.check_path(where, program)
                self.check_script_args(where, path, args, env, needs_exec=True)
            elif program.startswith(("build/", "./build/")):
                # A program the build makes: its target must still exist.
                name = os.path.basename(program)
                if name not in self.targets():
                    self.fail(where, f"runs {program}: no CMake target {name}")
            elif program == "ctest":
                self.check_ctest(where, args)
            elif program == "cmake":
                self.check_cmake(where, args)
            elif example:
                for arg in args:
                    self.check_path(where, arg)
            else:
                self.fail(where, f"runs {program}, which this check does not know: "
                          "mark the block as an example (```sh example)")

    def check_script_args(self, where, path, args, env, needs_exec):
        full = os.path.join(self.root, path)
        if not os.path.isfile(full):
            return  # reported by check_path
        if needs_exec and not os.access(full, os.X_OK):
            self.fail(where, f"{path} is not executable")
        code = self.code_of(path)
        python = path.endswith(".py")

        def accepts(word):
            # An option or word the script tests for: a shell case pattern or
            # comparison, a string in Python; not merely a word in a comment.
            w = re.escape(word)
            if python:
                return re.search(r"[\"']" + w + r"[\"']", code)
            q = r"[\"']?"
            pattern = r"^\s*\(?(?:\S+\|)*" + q + w + q + r"(?:\|\S+)*\)"
            return (re.search(pattern, code, re.M)
                    or re.search(r"==?\s*" + q + w + q + r"\s*\]", code))

        def reads(name):
            if python:
                return re.search(r"environ[^\n]*[\"']" + re.escape(name) + r"[\"']", code)
            return re.search(r"\$\{?" + re.escape(name) + r"\b", code)

        for name in env:
            if not reads(name):
                self.fail(where, f"{path} does not read the variable {name}")
        for arg in args:
            if self.repository_path(arg) is not None:
                self.check_path(where, arg)
            elif "/" in arg or SUBST in arg or re.fullmatch(r"[\d.]+", arg):
                continue  # a path outside the repository, or a number
            elif arg.startswith("-"):
                option = arg.split("=", 1)[0]
                if not accepts(option):
                    self.fail(where, f"{path} does not accept {option}")
            elif not accepts(arg):
                self.fail(where, f"{path} does not accept the word {arg}")

    def code_of(self, path):
        """A script without its comments."""
        lines = []
        for line in self.read(path).splitlines():
            if line.lstrip().startswith("#"):
                continue
            lines.append(re.sub(r"(^|\s)#\s.*", "", line))
        return "\n".join(lines)

    def check_options(self, where, program, options, known):
        for option in options:
            if option in known or option[:2] in known:
                continue
            self.fail(where, f"{program} has no option {option}")

    def check_ctest(self, where, args):
        known = self.help_options(self.ctest, "--help")
        takes_value = {"-L", "-LE", "-R", "-E", "-j", "--test-dir", "--repeat", "-C",
                       "--timeout", "--parallel", "--label-regex", "--tests-regex"}
        options, filters, test_dir = [], [], None
        i = 0
        while i < len(args):
            arg = args[i]
            if arg.startswith("-"):
                option = arg.split("=", 1)[0]
                options.append(option)
                value = None
                if option in takes_value and option == arg:
                    i += 1
                    value = args[i] if i < len(args) else None
                if option in takes_value and option == arg and value is None:
                    self.fail(where, f"ctest {option} without its value")
                elif option == "--test-dir":
                    test_dir = value
                elif option in ("-L", "-LE", "--label-regex"):
                    filters += [option, value]
                    if not any(re.search(value, label) for label in self.labels):
                        self.fail(where, f"no test declares a label that {value!r} selects")
                elif option in ("-R", "--tests-regex"):
                    filters += [option, value]
                    if not any(re.search(value, name) for name in self.test_names):
                        self.fail(where, f"no test is named as {value!r} selects")
            i += 1
        self.check_options(where, "ctest", options, known)
        if filters and self.build_dir and test_dir in (None, "build/main"):
            self.check_selected(where, filters)

    def built_tests(self):
        """The main build tree's tests and their labels, from one ctest -N."""
        if self.ctest_tests is None:
            result = subprocess.run(
                [self.ctest, "--test-dir", self.build_dir, "-N", "--show-only=json-v1"],
                capture_output=True, text=True, check=False)
            self.ctest_tests = []
            for test in json.loads(result.stdout or "{}").get("tests", []):
                labels = []
                for prop in test.get("properties", []):
                    if prop.get("name") == "LABELS":
                        labels = prop.get("value", [])
                self.ctest_tests.append((test["name"], labels))
        return self.ctest_tests

    def check_selected(self, where, filters):
        selected = self.built_tests()
        for option, value in zip(filters[::2], filters[1::2]):
            if option in ("-L", "--label-regex"):
                selected = [t for t in selected if any(re.search(value, l) for l in t[1])]
            elif option == "-LE":
                selected = [t for t in selected if not any(re.search(value, l) for l in t[1])]
            else:
                selected = [t for t in selected if re.search(value, t[0])]
        if not selected:
            self.fail(where, f"ctest {' '.join(filters)} selects no test in {self.build_dir}")

    def check_cmake(self, where, args):
        if args and args[0] in ("--build", "--install"):
            known = self.help_options(self.cmake, args[0])
            options = [a.split("=", 1)[0] for a in args[2:] if a.startswith("-")]
            self.check_options(where, f"cmake {args[0]}", options, known)
            return
        known = self.help_options(self.cmake, "--help")
        options = []
        for i, arg in enumerate(args):
            if not arg.startswith("-"):
                continue
            if arg.startswith("-D"):
                definition = arg[2:] or (args[i + 1] if i + 1 < len(args) else "")
                name = definition.split("=", 1)[0].split(":", 1)[0]
                if not name:
                    self.fail(where, "cmake -D without a variable")
                elif not name.startswith("CMAKE_") and not re.search(
                        r"\b" + re.escape(name) + r"\b", self.cmake_text):
                    self.fail(where, f"no CMake file sets {name}")
                options.append("-D")
            else:
                options.append(arg.split("=", 1)[0])
            if arg == "-S" and i + 1 < len(args):
                if not os.path.isdir(os.path.join(self.root, args[i + 1])):
                    self.fail(where, f"cmake -S {args[i + 1]}: no folder")
        self.check_options(where, "cmake", options, known)

    # --- documents -------------------------------------------------------

    def check_document(self, document):
        lines = self.read(document).splitlines()
        block = None  # (example, functions) inside a shell block, "other" in another
        pending = ""
        for number, line in enumerate(lines, 1):
            where = f"{document}:{number}"
            fence = re.match(r"\s*(`{3,})\s*(.*)", line)
            if fence:
                if block is None:
                    info = fence.group(2).split()
                    if info and info[0] in SHELL_LANGUAGES:
                        block = ("example" in info[1:], set())
                    else:
                        block = "other"
                else:
                    block = None
                continue
            if block == "other":
                continue
            if block is not None:
                if line.rstrip().endswith("\\"):
                    pending += line.rstrip()[:-1] + " "
                    continue
                self.check_command_line(where, pending + line, *block)
                pending = ""
                continue
            self.check_prose(where, document, line)

    def check_prose(self, where, document, line):
        spans = [m.group(2) for m in re.finditer(r"(`+)(.+?)\1", line)]
        for span in spans:
            words = span.split()
            for word in words:
                self.check_path(where, word)
                self.check_name(where, word)
            # An inline command of a repository script, ctest or cmake is checked as one.
            rest = [w for w in words if not re.match(r"[A-Za-z_]\w*=", w)]
            if len(words) > 1 and rest and (self.repository_path(rest[0]) or (
                    rest[0] in ("ctest", "cmake") and len(rest) > 1 and rest[1].startswith("-"))):
                self.check_command_line(where, span, False, set())
        prose = re.sub(r"(`+)(.+?)\1", "", line)
        for target in re.findall(r"\]\(([^)\s]+)\)", prose):
            self.check_link(where, document, target)

    def check_name(self, where, word):
        """Our own variables (CMake options, environment variables) must still be read."""
        match = re.fullmatch(r"(?:-D)?((?:DRAVOMAT|FUZZ)_[A-Z0-9_]+)(?:=.*)?", word.strip("(),;:"))
        if match and not re.search(r"\b" + match.group(1) + r"\b", self.sources()):
            self.fail(where, f"nothing in the repository reads {match.group(1)}")

    def sources(self):
        if self.source_text is None:
            texts = [self.read("CMakeLists.txt")]
            for path in self.tracked_files(*SOURCE_FOLDERS):
                try:
                    texts.append(self.read(path))
                except UnicodeDecodeError:
                    pass
            self.source_text = "\n".join(texts)
        return self.source_text

    def check_pointers(self):
        """Files outside the documents that point into them."""
        pattern = re.compile(r"(?<![\w/])((?:docs/[\w-]+|README|bench/README)\.md)(#[\w-]+)?")
        for path in sorted(self.tracked_files(*SOURCE_FOLDERS)):
            if path == os.path.relpath(os.path.abspath(__file__), self.root):
                continue
            try:
                text = self.read(path)
            except UnicodeDecodeError:
                continue
            for number, line in enumerate(text.splitlines(), 1):
                for match in pattern.finditer(line):
                    target = match.group(1) + (match.group(2) or "")
                    self.check_link(f"{path}:{number}", "README.md", target)

    def documents(self):
        names = ["README.md"]
        docs = os.path.join(self.root, "docs")
        names += sorted(os.path.join("docs", n) for n in os.listdir(docs) if n.endswith(".md"))
        if os.path.exists(os.path.join(self.root, "bench/README.md")):
            names.append("bench/README.md")
        return names

    def run(self):
        for document in self.documents():
            self.check_document(document)
        self.check_pointers()
        return self.errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--build-dir")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--ctest", default="ctest")
    options = parser.parse_args()
    checker = Checker(os.path.abspath(options.root), options.build_dir, options.cmake,
                      options.ctest)
    errors = checker.run()
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} problems in the documents")
        return 1
    print(f"documents checked: {', '.join(checker.documents())}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
