#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The docs say what the code does. The manual page, the README and the help book name every
# command of the keyboard window's menu bar and every command button, and the architecture's
# glossary every menu command; docs/settings.md's table of options is the options' table row for
# row; the README, docs/layouts.md and the help book list the Layout menu's common layouts as the
# code does; the README's list of docs names every file of docs/; the viewer's manual page and
# the README name every option that glyphet-help itself lists in its --help. docs_facts prints
# the code's side.
#   usage: test_docs_agree.sh GLYPHET_HELP_PROGRAM DOCS_FACTS_PROGRAM
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
viewer=${1:?test_docs_agree: needs the glyphet-help program}
facts_program=${2:?test_docs_agree: needs the docs_facts program}
failures=0
fail() { echo "test_docs_agree: FAIL: $*" >&2; failures=$((failures + 1)); }

config=$(mktemp -d) && trap 'rm -rf "$config"' EXIT
facts=$(XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config QT_QPA_PLATFORM=offscreen "$facts_program" 2>/dev/null) \
    || fail "docs_facts failed"
fact() { sed -n "s/^$1 //p" <<<"$facts"; }

# Troff puts a bold word on a line of its own (".B Link"); joined, the page reads as text, and
# Markdown's emphasis is dropped, so that a phrase broken over lines reads whole.
text() { sed -e 's/^\.[A-Z]\{1,2\} //' -e 's/\\-/-/g' -e 's/\*\*//g' "$1" | tr '\n' ' ' | tr -s ' '; }
readme=$(text "$root/README.md")
book=$(text "$root/data/Glyphet.hlp")
man=$(text "$root/data/desktop/glyphet.1.in")
help_man=$(text "$root/data/desktop/glyphet-help.1.in")
layouts_doc=$(text "$root/docs/layouts.md")

# The menu bar's commands and the command buttons, by their captions.
commands=$(fact command)
[ "$(wc -l <<<"$commands")" -ge 10 ] || fail "docs_facts lists fewer than the menu's six commands and four buttons"
while read -r name caption; do
    [ -n "$caption" ] || continue
    for doc in readme book man; do
        grep -qw -- "$caption" <<<"${!doc}" || fail "$doc does not name the command $caption"
    done
done <<<"$commands"
# The glossary's row of the menu bar names each command of it, and how many there are.
glossary=$(grep '^| `MainMenu1`' "$root/docs/architecture.md")
menu_names=$(fact command | awk '$1 !~ /^(SendPhrase|Clr|FontButton|Closebutton)$/ {print $1}')
for name in $menu_names; do
    grep -q -- "\`$name\`" <<<"$glossary" || fail "the architecture's glossary does not name the menu command $name"
done
numbers=(zero one two three four five six seven eight nine ten)
count=${numbers[$(wc -w <<<"$menu_names")]}
grep -q -- "its $count commands" <<<"$glossary" || fail "the architecture's glossary does not say the menu has $count commands"

# docs/settings.md's table of options, row for row.
documented=$(awk '/^## Keys and defaults/ {on = 1; next} /^## / {on = 0} on && /^\| `/' "$root/docs/settings.md")
if [ "$documented" != "$(fact option)" ]; then
    fail "docs/settings.md's table of options differs from the code's (- the docs, + the code):"
    diff <(echo "$documented") <(fact option) | grep '^[<>]' | sed -e 's/^</-/' -e 's/^>/+/' >&2
fi
options_count=$(fact option | wc -l)
grep -q -- "keeps ${numbers[$options_count]} options" <<<"$(text "$root/docs/settings.md")" \
    || fail "docs/settings.md does not say it keeps ${numbers[$options_count]} options"

# The common layouts, as the menu lists them first: "Greek, Greek (polytonic), ... and Georgian".
mapfile -t common < <(fact layout | cut -d' ' -f2-)
if [ ${#common[@]} -lt 2 ] || printf '%s\n' "${common[@]}" | grep -qx ''; then
    fail "a common layout is not installed (xkb-data): ${common[*]}"
else
    phrase=$(printf '%s, ' "${common[@]:0:${#common[@]}-1}")
    phrase="${phrase%, } and ${common[-1]}"
    for doc in readme book layouts_doc; do
        grep -qF -- "$phrase" <<<"${!doc}" || fail "$doc does not list the common layouts as \"$phrase\""
    done
fi

# The README's list of docs names every one of them.
for file in "$root"/docs/*.md; do
    grep -q -- "\`$(basename "$file")\`" <<<"$readme" || fail "the README's list of docs does not name $(basename "$file")"
done

options=$(QT_QPA_PLATFORM=offscreen "$viewer" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | grep -vx -- '--help-all' | sort -u)
[ -n "$options" ] || fail "glyphet-help --help lists no options"
for option in $options; do
    for doc in readme help_man; do
        grep -q -- "$option\b" <<<"${!doc}" || fail "$doc does not name glyphet-help's option $option"
    done
done

[ $failures -eq 0 ] && echo "test_docs_agree: all passed" || exit 1
