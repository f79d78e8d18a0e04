# Cinnamon 5.6 on Xvfb: cinnamon, the window manager (muffin) and its panel in one, with its
# default panel: the grouped window list and the XApp status applet, which shows the
# StatusNotifierItems that xapp-sn-watcher, the watcher its session autostarts, hands it.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/_gnome-session.sh"

# 2: the shell has finished starting.
cinnamon_running() {
  gdbus call --session --dest org.Cinnamon --object-path /org/Cinnamon \
    --method org.Cinnamon.GetRunState 2>/dev/null | grep -qx '(2,)'
}

desktop_cinnamon_start() {
  x11_desktop_xvfb || return 1
  gnome_system_bus "${XDG_RUNTIME_DIR:?}/system-bus" || return 1
  DESKTOP_PIDS+=("$GNOME_SYSTEM_BUS_PID")
  gnome_without_portal
  # No lock, no blanking; no start-up animation, which would hold the run state back.
  gsettings set org.cinnamon.desktop.session idle-delay 0
  gsettings set org.cinnamon.desktop.screensaver lock-enabled false
  gsettings set org.cinnamon startup-animation false
  export XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=X-Cinnamon
  x11_desktop_spawn cinnamon --replace
  local shell=${DESKTOP_PIDS[-1]} i
  for i in $(seq 1200); do
    cinnamon_running && break
    kill -0 "$shell" 2>/dev/null || { echo "cinnamon ended while starting" >&2; return 1; }
    [ "$i" -lt 1200 ] || { echo "cinnamon did not finish starting" >&2; return 1; }
    sleep 0.1
  done
  [ -z "$DESKTOP_TRAY" ] || x11_desktop_spawn /usr/libexec/xapps/sn-watcher/xapp-sn-watcher
  [ -z "$DESKTOP_TRAY" ] || x11_desktop_wait_for_tray
}

# The grouped window list shows, beside the windows muffin keeps in the task bar, every dialog
# that it finds no application for, and it finds none for those that skip the task bar.
desktop_cinnamon_window_list() {
  local reply
  reply=$(gdbus call --session --dest org.Cinnamon --object-path /org/Cinnamon \
    --method org.Cinnamon.Eval 'imports.ui.appletManager.getRunningInstancesForUuid(
      "grouped-window-list@cinnamon.org")[0].getCurrentAppList().appList.flatMap(
      group => group.groupState.metaWindows).map(window => window.get_xwindow()).join(" ")') ||
    return 1
  [[ $reply == "(true, "* ]] || return 1
  reply=${reply#*\'\"}
  tr ' ' '\n' <<<"${reply%\"\'*}"
}

desktop_cinnamon_stop() { x11_desktop_stop; }
