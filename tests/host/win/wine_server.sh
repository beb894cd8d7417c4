#!/bin/sh
# Starts ("start") or ends ("stop") the Wine server of the Windows tests, for the
# prefix $WINEPREFIX. Arguments: the action, the wine64 loader, the wineserver.
# The server and the prefix's own services run with their standard streams
# closed: a Wine process that a test started them in would hand them the test's
# output, and CTest would wait for them to end.
set -u
action=$1
wine=$2
server=$3
quiet() { "$@" </dev/null >/dev/null 2>&1; }

case "$action" in
start)
  mkdir -p "$HOME"
  ready="$WINEPREFIX/.brivan-ready"
  if [ ! -f "$ready" ]; then
    # A new prefix: made once per build folder, then kept.
    quiet "$server" -k
    quiet "$server" -w
    quiet "$server" -p60
    quiet "$wine" wineboot -i || { echo "wineboot could not make the Wine prefix $WINEPREFIX"; exit 1; }
    # No display here: windows go to the null graphics driver.
    quiet "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f ||
      { echo "the Wine prefix's graphics driver could not be set"; exit 1; }
    # The server and the services it started took the old driver setting.
    quiet "$server" -k
    quiet "$server" -w
    touch "$ready"
  fi
  # Stays up between the tests, and ends a minute after the last program.
  quiet "$server" -p60
  # The prefix's services and desktop, up before the first test.
  quiet "$wine" wineboot || { echo "the Wine prefix $WINEPREFIX did not start"; exit 1; }
  exit 0
  ;;
stop)
  quiet "$server" -k
  quiet "$server" -w
  exit 0
  ;;
esac
echo "usage: wine_server.sh start|stop wine64 wineserver"
exit 2
