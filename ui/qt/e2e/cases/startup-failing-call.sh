#!/usr/bin/env bash
# A system call failing at start-up, as when the process has run out of file descriptors: the
# Application Error box, and exit status 1 once it is closed.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

shim_dir=$(mktemp -d)
e2e_defer rm -rf "$shim_dir"
g++ -std=c++20 -shared -fPIC -O2 -Wall -Wextra -Werror -o "$shim_dir/failing-call.so" \
  "$e2e_dir/FailingSystemCall.cpp" -ldl
desktop_start
for call in socketpair timerfd_create; do
  TIKOMER_FAILING_CALL=$call LD_PRELOAD="$shim_dir/failing-call.so" start_program --no-a11y
  wait_until 30 has_window_named "Application Error" || fail "no Application Error box for $call"
  shot "09-$call-failed"
  press "$(window_named "Application Error")" Return
  expect_exit 1
done
