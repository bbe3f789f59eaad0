#!/bin/sh
# Fails when the program given carries test support: the service fakes, the fixture stage or
# the tests' Player. The program's own host must show up, so a stripped binary cannot pass.
set -eu
symbols=$(nm -C "$1")
if ! printf '%s\n' "$symbols" | grep -q 'tricklet::RuntimeHost::RuntimeHost'; then
    echo "$1: no symbols to check (stripped?)"
    exit 1
fi
found=$(printf '%s\n' "$symbols" | grep -E 'tricklet::(Fake[A-Za-z]*|StageFixture|Player)\b' | head -5 || true)
if [ -n "$found" ]; then
    echo "$1 carries test support:"
    printf '%s\n' "$found"
    exit 1
fi
echo "$1: no test support"
