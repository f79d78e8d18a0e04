# Xfce 4.18 on Xvfb: xfwm4, and xfce4-panel with a task list and the notification area, which hosts
# StatusNotifierItems (it is the watcher too) and XEmbed icons. xfconfd, which holds the panel's
# layout, starts on the session bus when the panel asks for it.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"

desktop_xfce_start() {
  x11_desktop_xvfb || return 1
  # Without a layout of its own the panel asks its first-start question.
  local channels="${XDG_CONFIG_HOME:?}/xfce4/xfconf/xfce-perchannel-xml"
  mkdir -p "$channels"
  cat >"$channels/xfce4-panel.xml" <<'LAYOUT'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=640;y=788"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist">
      <property name="expand" type="bool" value="true"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      <property name="square-icons" type="bool" value="true"/>
    </property>
  </property>
</channel>
LAYOUT
  x11_desktop_spawn xfwm4 --compositor=off --sm-client-disable
  x11_desktop_wait_for_wm || return 1
  x11_desktop_spawn xfce4-panel --sm-client-disable
  x11_desktop_wait_for_tray
}

desktop_xfce_stop() { x11_desktop_stop; }
