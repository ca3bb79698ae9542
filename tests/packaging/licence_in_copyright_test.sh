#!/usr/bin/env bash
# Debian's copyright file must carry the licence text unchanged: its stand-alone License paragraph,
# with the one-blank indent and the " ." of empty lines undone, is the licence file byte for byte.
#   licence_in_copyright_test.sh COPYRIGHT LICENCE
set -euo pipefail
copyright=$1 licence=$2
# The paragraph that starts with "License:" at the left margin after an empty line, up to the next
# empty line or the end; its first line is the name.
body=$(awk '
    /^$/ { in_par = 0; fresh = 1; next }
    fresh && /^License: / { in_par = 1; fresh = 0; next }
    { fresh = 0 }
    in_par { print }' "$copyright")
[ -n "$body" ] || { echo "FAIL: $copyright has no stand-alone License paragraph"; exit 1; }
# Undo the format: " ." is an empty line, otherwise drop the one leading blank.
if ! diff -u "$licence" <(sed -e 's/^ \.$//' -e 's/^ //' <<<"$body"); then
    echo "FAIL: the licence text in $copyright differs from $licence (diff above)"
    exit 1
fi
echo "the copyright file carries the licence text byte for byte"
