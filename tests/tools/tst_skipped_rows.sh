#!/usr/bin/env bash
# tools/skipped_rows.sh over CTest logs of its own (fixtures/, in the shape of
# CTest's Testing/Temporary/LastTest.log with Qt Test's output): the summary's
# lines exactly, for a run that skipped rows, one that skipped none and one
# with no log. The run's own user is named as the script names it, so the test
# holds as the administrator (CI) and as anyone else.
#   tests/tools/tst_skipped_rows.sh tools/skipped_rows.sh tests/tools/fixtures
set -uo pipefail
script=${1:?the summary script}
fixtures=${2:?the folder of the logs}
# the logs are named from their folder, the script from anywhere
script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
failures=0

# The user by the system's own list of users; a user it does not list (a CI
# container's uid of its own) by the number alone.
uid=$(id -u)
user=$(getent passwd "$uid" | cut -d: -f1)
[ -n "$user" ] || user=$uid
if [ "$uid" = 0 ]; then
  who="as the administrator"
else
  who="as $user (uid $uid), not the administrator"
fi

# check NAME EXPECTED LOG: the script's output over LOG is EXPECTED, line for
# line, and it ends with status 0 (the test run's status is CTest's own).
check() {
  local name=$1 expected=$2 log=$3 actual status
  actual=$(cd "$fixtures" && bash "$script" "$log" 2>&1)
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL!  : $name: the script ended with status $status"
    failures=$((failures + 1))
  elif [ "$actual" != "$expected" ]; then
    echo "FAIL!  : $name: the summary differs (- expected, + written)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed -n 's/^< /- /p; s/^> /+ /p'
    failures=$((failures + 1))
  else
    echo "PASS   : $name"
  fi
}

# Six rows skipped in three tests: the reasons by falling count (the one met
# first among equals first), each with its tests in the order met and their
# counts; a row whose name holds parentheses, a reason in French, a skip
# without a reason; lines that only look like skips (a row named so, a debug
# line) are not counted.
check "rows skipped, by reason" "Rows skipped: 6, in 3 tests (run $who)
     3  another user's link needs the right to act as another user (run the tests as root)
        tst_qt_state 2, tst_path_walk 1
     1  another user's folder needs the right to act as another user (run the tests as root)
        tst_qt_state 1
     1  un disque à monter pour lui seul : l'administrateur le fait
        tst_path_walk 1
     1  (no reason given)
        tst_editor_window 1" LastTest.log

check "no row skipped" "Rows skipped: none (run $who)" NoSkips.log

check "no log" "Rows skipped: unknown (no log of the tests at Missing.log)" Missing.log

# Run by a user the system does not list (a container's uid of its own), the
# summary names the user by the number alone, on the summary's one line.
# Becoming another user needs the administrator: anyone else skips it, as Qt
# Test writes a skip, so that the run's own summary counts it.
if [ "$uid" = 0 ] && command -v setpriv >/dev/null; then
  unlisted=4242420
  while getent passwd "$unlisted" >/dev/null; do unlisted=$((unlisted + 1)); done
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp "$script" "$fixtures"/*.log "$copy"/
  chmod -R a+rX "$copy"
  actual=$(cd "$copy" && setpriv --reuid="$unlisted" --regid="$unlisted" --clear-groups \
             bash "$copy/$(basename "$script")" NoSkips.log 2>&1)
  expected="Rows skipped: none (run as $unlisted (uid $unlisted), not the administrator)"
  if [ "$actual" != "$expected" ]; then
    echo "FAIL!  : a user the system does not list: the summary differs (- expected, + written)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed -n 's/^< /- /p; s/^> /+ /p'
    failures=$((failures + 1))
  else
    echo "PASS   : a user the system does not list"
  fi
else
  echo "SKIP   : tst_skipped_rows::unlistedUser() becoming a user the system does not list needs the administrator"
fi

if [ "$failures" -ne 0 ]; then
  echo "Totals: $failures failed"
  exit 1
fi
echo "Totals: 0 failed"
