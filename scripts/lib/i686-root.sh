# What runs the 32-bit Windows program on a machine whose kernel runs no 32-bit code: qemu's i386
# user-mode emulator as the binfmt_misc handler for i386 programs, and 32-bit Wine in a Debian root
# of its own (scripts/i686/make-root), so that the machine itself gets no i386 packages. What needs
# root goes through as_root (sudo for a developer who is not root). Source this file, then:
#
#   i686_emulator_start   qemu-user from backports, registered for i386 programs until ..._stop
#   i686_root_ensure      the root, from the cache or built; exports TIKOMER_I686_ROOT
#   i686_emulator_stop    removes the handler again (the caller's trap calls it)
#
# Each fails with a message saying what cannot be made here.

source "$(dirname "${BASH_SOURCE[0]}")/as-root.sh"

I686_BINFMT=/proc/sys/fs/binfmt_misc
I686_HANDLER=
I686_CACHE=${TIKOMER_CACHE:-/var/cache/tikomer}

i686_fail() {
  echo "i686: $*" >&2
  return 1
}

i686_emulator_start() {
  local lib
  lib=$(dirname "${BASH_SOURCE[0]}")
  source "$lib/packages.sh"
  source "$lib/apt-sources.sh"
  # Bookworm's qemu 7.2 ignores MAP_FIXED_NOREPLACE: Wine then needs minutes for each start.
  ensure_backports_packages qemu-user || {
    i686_fail "qemu-user cannot be installed from $(release_codename)-backports: is that suite reachable from here?"
    return 1
  }
  grep -qw binfmt_misc /proc/filesystems || {
    i686_fail "this kernel has no binfmt_misc, so no emulator can run 32-bit programs here"
    return 1
  }
  if [ ! -e "$I686_BINFMT/register" ]; then
    as_root mount -t binfmt_misc binfmt_misc "$I686_BINFMT" || {
      i686_fail "binfmt_misc cannot be mounted at $I686_BINFMT"
      return 1
    }
  fi

  # Handlers of runs that were killed before they could remove theirs. Whose process it was does
  # not matter: kill -0 would take another user's live run for a dead one.
  local handler
  for handler in "$I686_BINFMT"/tikomer-i386-*; do
    [ -e "$handler" ] || continue
    [ -d "/proc/${handler##*-}" ] || i686_binfmt_write "$handler" -1
  done

  # One handler per run, so that runs side by side never remove each other's. Flag F opens the
  # emulator now, so that it also serves inside the root.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  I686_HANDLER=tikomer-i386-$$
  i686_binfmt_write "$I686_BINFMT/register" \
    "$(printf ':%s:M::%s:%s:%s:F' "$I686_HANDLER" "$magic" "$mask" "$(command -v qemu-i386)")" || {
    I686_HANDLER=
    i686_fail "the i386 handler cannot be registered in binfmt_misc"
    return 1
  }
}

i686_emulator_stop() {
  [ -n "$I686_HANDLER" ] || return 0
  [ ! -e "$I686_BINFMT/$I686_HANDLER" ] || i686_binfmt_write "$I686_BINFMT/$I686_HANDLER" -1
  I686_HANDLER=
}

# i686_binfmt_write FILE LINE: binfmt_misc takes each write as one command.
i686_binfmt_write() {
  printf '%s\n' "$2" | as_root tee "$1" >/dev/null
}

# The root lives under $I686_CACHE, named by a hash of its package list and of the script that
# builds it: a later run with the same two finds it there, and runs side by side build it once.
i686_root_ensure() {
  local tree key root
  tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  key=$(cat "$tree/scripts/i686/root.list" "$tree/scripts/i686/make-root" | sha256sum | cut -c1-16)
  root=$I686_CACHE/i686-root-$key
  as_root mkdir -p "$I686_CACHE"
  as_root flock "$I686_CACHE/i686-root.lock" "$tree/scripts/i686/cache-root" "$root" || {
    i686_fail "the root cannot be built (mmdebstrap failed): are the archive and its backports suite reachable?"
    return 1
  }
  export TIKOMER_I686_ROOT=$root

  "$tree/scripts/i686/run" /lib/ld-linux.so.2 --version >/dev/null 2>&1 || {
    i686_fail "the root's 32-bit programs do not run: is the i386 handler registered?"
    return 1
  }
}
