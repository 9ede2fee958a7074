"""Writes a Brotli (.br) and a gzip (.gz) copy beside each of a page folder's
files that the page loads and that compression makes smaller, for hosts that
send precompressed files (scripts/serve-web does). Both are made the same way
every time: the highest levels, no names or times in the gzip header.

Usage: precompress.py FOLDER
"""

import gzip
import os
import subprocess
import sys

# Pictures are compressed already; the licences are read, not loaded.
KINDS = (".html", ".js", ".wasm", ".webmanifest")
# Below this, a file fits into the first packets anyway.
SMALLEST = 1024


def compressed_names(folder):
    """The files of the folder that get compressed copies, relative names."""
    names = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if (os.path.isfile(path) and name.endswith(KINDS)
                and os.path.getsize(path) >= SMALLEST):
            names.append(name)
    return names


def precompress(folder):
    written = []
    for name in compressed_names(folder):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        brotli = subprocess.run(["brotli", "--best", "--stdout", "--", path], check=True,
                                stdout=subprocess.PIPE).stdout
        for suffix, content in ((".gz", packed), (".br", brotli)):
            if len(content) < len(data):
                with open(path + suffix, "wb") as f:
                    f.write(content)
                written.append(name + suffix)
    return written


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    precompress(sys.argv[1])
