source "$(dirname "${BASH_SOURCE[0]}")/as-root.sh"

# Installs the Debian packages that are missing, through sudo when not root. apt-get update runs at
# most once per run of the calling script, and only when something is missing.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing: ${missing[*]}"
  if [ -z "${TIKOMER_APT_UPDATED:-}" ]; then
    as_root apt-get -o DPkg::Lock::Timeout=1200 update
    export TIKOMER_APT_UPDATED=1
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=1200 --no-install-recommends \
    "${missing[@]}"
}

# The packages named in the given list files, one a line; "#" starts a comment.
packages_in() {
  sed -e 's/#.*//' "$@" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u
}

# Installs the given packages from this release's backports suite unless a backports version of
# each is installed already. When apt does not read that suite yet, its entry is added, taken from
# the machine's own archive entry (scripts/lib/apt-sources.sh).
ensure_backports_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status} ${Version}\n' "$package" 2>/dev/null |
      grep -qE '^installed .*~bpo' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  source "$(dirname "${BASH_SOURCE[0]}")/apt-sources.sh"
  local suite
  suite=$(release_codename)-backports
  echo "Installing from $suite: ${missing[*]}"
  if ! has_backports_source; then
    backports_sources | as_root tee /etc/apt/sources.list.d/tikomer-backports.list >/dev/null
  fi
  as_root apt-get -o DPkg::Lock::Timeout=1200 update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=1200 --no-install-recommends \
    -t "$suite" "${missing[@]}"
}
