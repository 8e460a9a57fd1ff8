#!/bin/sh
# The smoke runner itself, over a table of programs: it passes a run that ends well and prints
# its comparison line, and fails every other one with a word saying why. A runner that passed
# without the line would let a timing program that stopped comparing go unnoticed.
#   smokecheck.sh <path of smoke.sh>
smoke=$1
failed=0
# case <expected status> <expected word in the output> <program text for sh -c>
case_() {
  expect=$1 word=$2 program=$3
  out=$(sh "$smoke" "^median of 2 rounds" sh -c "$program" 2>&1)
  status=$?
  if [ "$status" -ne "$expect" ]; then
    echo "FAIL: [$program] ended with $status, expected $expect:"
    echo "$out"
    failed=1
  elif ! printf '%s\n' "$out" | grep -q -- "$word"; then
    echo "FAIL: [$program] said nothing of \"$word\":"
    echo "$out"
    failed=1
  else
    echo "ok: [$program] -> $status"
  fi
}
case_ 0 "median of 2 rounds: 1.02" 'echo "round 1"; echo "median of 2 rounds: 1.02"'
case_ 0 "median of 2 rounds" 'echo "median of 2 rounds: 0.9" >&2'
case_ 1 "printed no line matching" 'echo "round 1"; echo "round 2"'
case_ 1 "printed no line matching" 'echo "a median of 2 rounds somewhere"'
case_ 1 "printed no line matching" 'true'
case_ 1 "ended with status 3" 'echo "median of 2 rounds: 1.0"; exit 3'
case_ 1 "ended with status" 'echo "median of 2 rounds: 1.0"; kill -SEGV $$'
exit $failed
