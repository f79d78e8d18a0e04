# The kernel's own count of a process's wake-ups, for the benchmarks (as root). Source it.
#
#   count_wakeups PID SECONDS FILE   how often the kernel woke any thread of PID in the coming
#                                    SECONDS; perf's CSV in FILE, the count in its first field

# perf counts the kernel's wake-up events through tracefs.
mountpoint -q /sys/kernel/tracing || mount -t tracefs nodev /sys/kernel/tracing

count_wakeups() {
  local filter
  filter=$(ls /proc/"$1"/task | sed 's/^/pid == /' | paste -sd'|' | sed 's/|/ || /g')
  perf stat -a -x, -e sched:sched_wakeup --filter "$filter" -o "$3" sleep "$2"
}
