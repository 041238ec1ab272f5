#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/add-spdx on a small tree with one file of each kind: the line in each file's comment
# form, below the first lines that must stay first, modes kept, data left alone, a second run
# changing nothing, and --check's exit codes (1 while a file lacks the line, 0 once none does).
set -uo pipefail
tool=$(cd "$(dirname "$0")/.." && pwd)/scripts/add-spdx
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() { echo "test_add_spdx: FAIL: $*" >&2; failures=$((failures + 1)); }
id='SPDX-License-Identifier: GPL-3.0-or-later'

# path | content (printf format) | the file's first lines afterwards ("" = left as it was)
cases=(
    "src/a.cpp|#include <x>\n|// $id\n#include <x>"
    "src/a.h|// Unit.\n#pragma once\n|// $id\n// Unit.\n#pragma once"
    "CMakeLists.txt|add_subdirectory(src)\n|# $id\nadd_subdirectory(src)"
    "cmake/config.h.in|#define X @X@\n|// $id\n#define X @X@"
    "scripts/tool|#!/usr/bin/env bash\necho hi\n|#!/usr/bin/env bash\n# $id\necho hi"
    "src/launcher.in|#!/bin/sh\nexec x\n|#!/bin/sh\n# $id\nexec x"
    "data/page.1.in|.TH PAGE 1\n|.\\\\\" $id\n.TH PAGE 1"
    "data/bus.xml|<?xml version=\"1.0\"?>\n<node/>\n|<?xml version=\"1.0\"?>\n<!-- $id -->\n<node/>"
    "data/empty.cpp||// $id"
    "data/no-newline.cpp|int x;|// $id\nint x;"
    "data/x.metainfo.xml|<?xml version=\"1.0\"?>\n<component/>\n|"
    "data/notes.txt|#!/bin/sh in a text file\n|"
    "data/settings.ini|[Section]\n|"
    "build/generated.cpp|int y;\n|"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r path content _ <<<"$entry"
    mkdir -p "$tree/$(dirname "$path")"
    printf "$content" >"$tree/$path"
done
chmod 755 "$tree/scripts/tool"

"$tool" --check "$tree" >/dev/null
status=$?
[ $status -eq 1 ] || fail "--check on a tree without the line exited $status, not 1"

"$tool" "$tree" >/dev/null || fail "the first run failed"
for entry in "${cases[@]}"; do
    IFS='|' read -r path content expected <<<"$entry"
    [ -n "$expected" ] || expected=$content
    want=$(printf "$expected")
    got=$(head -c ${#want} "$tree/$path")
    [ "$got" = "$want" ] || fail "$path begins with:"$'\n'"$got"$'\n'"instead of:"$'\n'"$want"
done
[ -x "$tree/scripts/tool" ] || fail "scripts/tool lost its execute bit"

before=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
"$tool" "$tree" >/dev/null
after=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "the second run changed files"
"$tool" --check "$tree" >/dev/null || fail "--check after the run exited $?"

printf 'int z;\n' >"$tree/src/new.cpp"
listed=$("$tool" --check "$tree" 2>/dev/null)
status=$?
[ $status -eq 1 ] && [ "$listed" = src/new.cpp ] || fail "--check with one new file exited $status, listing: $listed"

[ $failures -eq 0 ] && echo "test_add_spdx: all passed" || exit 1
