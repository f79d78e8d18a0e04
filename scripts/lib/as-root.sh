# Runs one command as root: directly when the caller is root, through sudo otherwise, so that a
# developer with sudo runs the same stages as CI. Source this file.
#
#   as_root COMMAND [ARGS...]
#   as_root_keeping_env COMMAND [ARGS...]   the same with the caller's environment, which sudo
#                                           resets: for a command that sets up as root what it
#                                           then runs as the caller (setpriv, chroot --userspec)
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo -- "$@"
  fi
}

as_root_keeping_env() {
  local environment
  mapfile -d '' -t environment < <(env -0)
  as_root env -i "${environment[@]}" "$@"
}
