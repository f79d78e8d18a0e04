#!/usr/bin/env bash
# The Wine prefix that each end-to-end case copies by hard links: made once (wineboot), with the
# fonts and 96 dpi, and its wineserver stopped, so that its files are saved and stay as they are.
#
#   prepare-prefix.sh <prefix folder>
set -euo pipefail
source "$(dirname "$0")/../../../scripts/lib/wine-session.sh"
mkdir -p "$1"
TIKOMER_WINEPREFIX=$(realpath "$1") wine_start
wine_dpi 96
wine_stop
