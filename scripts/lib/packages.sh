# Installs the Debian packages that are missing, through sudo when not root. apt-get update runs at
# most once per run of the calling script, and only when something is missing.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  if [ -z "${TIKOMER_APT_UPDATED:-}" ]; then
    "${sudo[@]}" apt-get update
    export TIKOMER_APT_UPDATED=1
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
}

# The packages named in the given list files, one a line; "#" starts a comment.
packages_in() {
  sed -e 's/#.*//' "$@" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u
}
