# The machine's own Debian archive entries, read from its apt configuration, so that nothing in the
# tree names a mirror. Source this file.
#
#   release_sources       one-line entries of this release's suites (updates and security too)
#   backports_sources     the same archive's backports suite, as a one-line entry
#   has_backports_source  succeeds when apt already reads the backports suite

# This release's code name (bookworm).
release_codename() {
  . /etc/os-release
  echo "$VERSION_CODENAME"
}

# Every enabled "deb" entry apt reads, as "signed-by uri suite components..." lines; "-" when an
# entry names no keyring. Both formats: one-line .list files and deb822 .sources stanzas.
apt_entries() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  local file
  for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk '
    function flush(   i, j, n, m, uris, suites) {
      if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no") {
        n = split(uri_field, uris, " ")
        m = split(suite_field, suites, " ")
        for (i = 1; i <= n; i++)
          for (j = 1; j <= m; j++) print (key == "" ? "-" : key), uris[i], suites[j], components
      }
      types = enabled = uri_field = suite_field = components = key = ""
    }
    FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
    /^[ \t]*#/ { next }
    !deb822 && $1 == "deb" {
      key = "-"; i = 2
      if ($2 ~ /^\[/) {
        while (i <= NF) {
          if ($i ~ /signed-by=/) { key = $i; sub(/.*signed-by=/, "", key); sub(/\]$/, "", key) }
          if ($i ~ /\]$/) { i++; break }
          i++
        }
      }
      line = ""
      for (j = i + 2; j <= NF; j++) line = line " " $j
      print key, $i, $(i + 1) line
      next
    }
    deb822 && /^[ \t]*$/ { flush(); next }
    deb822 && /^[A-Za-z-]+:/ {
      field = tolower($1); sub(/:$/, "", field)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      if (field == "types") types = value
      else if (field == "enabled") enabled = value
      else if (field == "uris") uri_field = value
      else if (field == "suites") suite_field = value
      else if (field == "components") components = value
      else if (field == "signed-by") key = value
    }
    END { flush() }
  ' "${files[@]}"
}

# Prints the entries given as "signed-by uri suite components..." in one-line format.
as_sources_list() {
  local key uri suite components
  while read -r key uri suite components; do
    if [ "$key" = - ]; then
      echo "deb $uri $suite $components"
    else
      echo "deb [signed-by=$key] $uri $suite $components"
    fi
  done
}

release_entries() {
  local codename
  codename=$(release_codename)
  apt_entries | awk -v c="$codename" '$3 == c || index($3, c "-") == 1'
}

release_sources() {
  release_entries | as_sources_list
}

has_backports_source() {
  release_entries | awk -v s="$(release_codename)-backports" '$3 == s { found = 1 } END { exit !found }'
}

# The backports suite lives in the archive that holds the release itself.
backports_sources() {
  local codename
  codename=$(release_codename)
  release_entries | awk -v c="$codename" '$3 == c { $3 = c "-backports"; print; exit }' |
    as_sources_list | grep . || {
    echo "apt reads no $codename suite here, so there is no archive to take $codename-backports from" >&2
    return 1
  }
}
