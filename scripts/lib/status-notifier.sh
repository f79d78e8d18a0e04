# The tray of the StatusNotifierItem protocol as the session bus shows it: the watcher, the host
# (a tray bar) registered with it, and the items it lists. Source this file.
#
#   watcher_property NAME   a property of the watcher, as gdbus prints it
#   host_registered         a host has registered with the watcher
#   connection_pid NAME     the process behind a bus name
#   item_of PID             the item that process serves, as "NAME PATH"; watchers write an entry
#                           as a bus name, NAME/PATH, or NAME@PATH (GNOME's AppIndicator extension)
watcher_property() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher "$1"
}
host_registered() { watcher_property IsStatusNotifierHostRegistered 2>/dev/null | grep -q true; }

connection_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" | grep -o '[0-9]\+' | tail -n1
}

item_of() {
  local item name path
  for item in $(watcher_property RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'"); do
    if [[ $item == *@* ]]; then
      name=${item%%@*} path=${item#*@}
    elif [[ $item == */* ]]; then
      name=${item%%/*} path=/${item#*/}
    else
      name=$item path=/StatusNotifierItem
    fi
    if [ "$(connection_pid "$name")" = "$1" ]; then
      echo "$name $path"
      return 0
    fi
  done
  return 1
}
