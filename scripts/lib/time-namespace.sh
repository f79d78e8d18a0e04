# Runs a command as if the machine had been up for a given time: in a time namespace of its own,
# whose CLOCK_BOOTTIME and CLOCK_MONOTONIC (and so CLOCK_MONOTONIC_RAW, which Wine's tick count
# follows) are moved on by an offset. Creating the namespace needs root, through as_root; the
# command itself runs as the caller, so that nothing it writes belongs to root. Source this file.
#
#   in_uptime SECONDS COMMAND [ARGS...]   the clocks read SECONDS (to the second) as it starts
#   UPTIME_LARGEST                        the largest uptime a namespace can start at
#
# The kernel refuses an offset that puts either clock past half of its largest time in seconds,
# KTIME_MAX / 10^9 / 2 = 4 611 686 018 s, 53 375 days 23:53:38; the second below it leaves room
# for the part of a second that the uptime read here drops.
source "$(dirname "${BASH_SOURCE[0]}")/as-root.sh"

UPTIME_LARGEST=4611686017

in_uptime() {
  local target=$1 now offset environment
  shift
  # sudo keeps little of the environment: the command gets the caller's whole one back.
  mapfile -d '' environment < <(env -0)
  now=$(cut -d. -f1 /proc/uptime)
  offset=$((target - now))
  as_root unshare --time --boottime="$offset" --monotonic="$offset" --fork --kill-child \
    setpriv --reuid="$(id -u)" --regid="$(id -g)" --init-groups -- \
    env -i "${environment[@]}" "$@"
}
