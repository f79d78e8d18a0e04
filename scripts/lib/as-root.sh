# Runs one command as root: directly when the caller is root, through sudo otherwise, so that a
# developer with sudo runs the same stages as CI. Source this file.
#
#   as_root COMMAND [ARGS...]
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo -- "$@"
  fi
}
