#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages, the README and the help book say the same things: each names every menu
# command and command button of the keyboard window, and the viewer's manual page and the README
# name every option that glyphet-help itself lists in its --help.
#   usage: test_docs_agree.sh GLYPHET_HELP_PROGRAM
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
viewer=${1:?test_docs_agree: needs the glyphet-help program}
failures=0
fail() { echo "test_docs_agree: FAIL: $*" >&2; failures=$((failures + 1)); }

# Troff puts a bold word on a line of its own (".B Link"); joined, the page reads as text.
text() { sed -e 's/^\.[A-Z]\{1,2\} //' -e 's/\\-/-/g' "$1" | tr '\n' ' '; }
readme=$(text "$root/README.md")
book=$(text "$root/data/Glyphet.hlp")
man=$(text "$root/data/desktop/glyphet.1.in")
help_man=$(text "$root/data/desktop/glyphet-help.1.in")

# The menu bar's six commands and the four command buttons.
for command in Preferences Link Characters Layout Help About Export Clear Font Exit; do
    for doc in readme book man; do
        grep -qw -- "$command" <<<"${!doc}" || fail "$doc does not name the command $command"
    done
done

options=$(QT_QPA_PLATFORM=offscreen "$viewer" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | grep -vx -- '--help-all' | sort -u)
[ -n "$options" ] || fail "glyphet-help --help lists no options"
for option in $options; do
    for doc in readme help_man; do
        grep -q -- "$option\b" <<<"${!doc}" || fail "$doc does not name glyphet-help's option $option"
    done
done

[ $failures -eq 0 ] && echo "test_docs_agree: all passed" || exit 1
