#!/usr/bin/env bash
# The README's test command, timed as a whole from a fresh clone on two
# cores (taskset), for each commit given, one after the other in the same
# run: the build of the programs, the tests and the page's module, then
# every test.  Needs what tools/install-dependencies.sh installs.
#
# Usage: bench/tests.sh [COMMIT ...]   (default: HEAD and HEAD~1)
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
commits=("$@")
[ ${#commits[@]} -gt 0 ] || commits=(HEAD HEAD~1)
cores=0,1
for commit in "${commits[@]}"; do
  work=$(mktemp -d)
  git -C "$repository" worktree add -q --detach "$work/clone" "$commit"
  # The browser tests' tools, as the README's install leaves them.
  [ -d "$repository/tests/web/node_modules" ] && cp -r "$repository/tests/web/node_modules" "$work/clone/tests/web/"
  start=$SECONDS
  if (cd "$work/clone" && taskset -c "$cores" bash -c 'cmake -S . -B build >/dev/null && cmake --build build -j 4 >/dev/null && ctest --test-dir build -j 4 --output-on-failure --no-tests=error >/dev/null'); then
    status=passed
  else
    status=FAILED
  fi
  echo "$commit ($(git -C "$repository" rev-parse --short "$commit")): the test command $status in $((SECONDS - start)) s on cores $cores"
  git -C "$repository" worktree remove --force "$work/clone"
  rm -rf "$work"
done
