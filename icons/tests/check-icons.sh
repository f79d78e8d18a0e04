#!/usr/bin/env bash
# Checks that each named icon file in DIR is what its name says: NAME-N.png an N × N and
# NAME-WxH.png a W × H PNG in 32-bit RGBA, NAME.ico exactly the given sizes in 32-bit colour.
# Reports every fault and fails if there was one.
# Usage: check-icons.sh DIR "ICO SIZES" FILE...
set -euo pipefail
dir=$1
ico_sizes=$2
shift 2

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

for name in "$@"; do
  path=$dir/$name
  if [[ ! -f $path ]]; then
    fault "$name: missing"
    continue
  fi
  case $name in
    *.png)
      size=${name##*-}
      size=${size%.png}
      [[ $size == *x* ]] || size=${size}x$size
      expected="PNG image data, ${size/x/ x }, 8-bit/color RGBA"
      actual=$(file --brief "$path")
      [[ $actual == "$expected,"* ]] || fault "$name: $actual (expected $expected)"
      ;;
    *.ico)
      expected=$(for size in $ico_sizes; do echo "${size}x$size/32"; done | sort -n | xargs)
      actual=$(icotool --list "$path" |
        sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=\([0-9]*\).*/\1x\2\/\3/p' |
        sort -n | xargs)
      [[ $actual == "$expected" ]] || fault "$name: holds ${actual:-nothing} (expected $expected)"
      ;;
    *)
      fault "$name: not an icon file name"
      ;;
  esac
done

if ((faults > 0)); then
  echo "$faults icon file(s) wrong" >&2
  exit 1
fi
echo "all ${#} icon files right"
