#!/usr/bin/env bash
# Tells how many rows of the tests were skipped and why, from the log of the
# last CTest run (a test that skips rows still passes, so CTest alone does not
# show a run that left some out, as one not made as the administrator does):
# one line per reason, with the tests it came from.
#   tools/skipped_rows.sh [build/Testing/Temporary/LastTest.log]
set -euo pipefail
log=${1:-build/Testing/Temporary/LastTest.log}
if [ ! -r "$log" ]; then
  echo "Rows skipped: unknown (no log of the tests at $log)"
  exit 0
fi
# Qt Test writes a skipped row as "SKIP   : tst_X::function(row) reason"; the
# row's name may hold parentheses of its own, so it ends where those opened
# after the function's name are all closed again. CTest heads each test's
# output with "N/M Test: name".
# A user the system does not list is named by the number alone ("id -un"
# then writes the number and fails).
uid=$(id -u)
user=$(id -un 2>/dev/null) || user=$uid
LC_ALL=C awk -v user="$user" -v uid="$uid" '
  /^[0-9]+\/[0-9]+ Test: / { test = $3; next }
  /^SKIP   : / {
    line = substr($0, 10)
    open = index(line, "(")
    depth = 0; end = 0
    for (i = open; i <= length(line); i++) {
      c = substr(line, i, 1)
      if (c == "(") depth++
      else if (c == ")" && --depth == 0) { end = i; break }
    }
    reason = end ? substr(line, end + 1) : ""
    sub(/^ +/, "", reason)
    if (reason == "") reason = "(no reason given)"
    if (!(reason in count)) order[++reasons] = reason
    count[reason]++
    key = reason SUBSEP test
    if (!(key in byTest)) { testsOf[reason] = testsOf[reason] SUBSEP test }
    byTest[key]++
    total++
    testsWithSkips[test] = 1
  }
  END {
    who = uid == 0 ? "as the administrator" : "as " user " (uid " uid "), not the administrator"
    if (!total) { print "Rows skipped: none (run " who ")"; exit }
    n = 0; for (t in testsWithSkips) n++
    printf "Rows skipped: %d, in %d test%s (run %s)\n", total, n, (n > 1 ? "s" : ""), who
    # the reasons by falling count
    for (i = 1; i <= reasons; i++)
      for (j = i + 1; j <= reasons; j++)
        if (count[order[j]] > count[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= reasons; i++) {
      r = order[i]
      printf "%6d  %s\n", count[r], r
      split(substr(testsOf[r], 2), tests, SUBSEP)
      list = ""
      for (k = 1; k in tests; k++)
        list = list (k > 1 ? ", " : "") tests[k] " " byTest[r SUBSEP tests[k]]
      printf "        %s\n", list
    }
  }
' "$log"
