#!/bin/sh
# Builds the document benchmark against the program's own sources and runs it in a scratch
# folder (default: a new folder under /tmp). Prints a Markdown table.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=${1:-$(mktemp -d /tmp/quirrel-bench-XXXXXX)}
binary=$scratch/bench_documents
g++ -std=c++20 -O2 -DNDEBUG -I"$root/host/src" "$here/bench_documents.cpp" \
    $(ls "$root"/host/src/core/document/*.cpp | grep -v -e commands.cpp -e file_dialogs.cpp) \
    $(pkg-config --cflags --libs glib-2.0 libidn2) -o "$binary"
"$binary" "$scratch"
rm -rf "$scratch"
