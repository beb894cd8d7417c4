#!/bin/sh
# Starts ("start") or ends ("stop") the Wine server of the Windows tests, for the
# prefix $WINEPREFIX. Arguments: the action, the wine64 loader, the wineserver.
# The server and the prefix's own services run with their standard streams
# closed: a Wine process that a test started them in would hand them the test's
# output, and CTest would wait for them to end. No standard input, no display
# and the installers of .NET and the browser engine switched off, so nothing
# asks a question; every step has a deadline all the same, so that a Wine that
# hangs fails the run instead of stopping it.
set -u
action=$1
wine=$2
server=$3
quiet() { "$@" </dev/null >/dev/null 2>&1; }
# A step under a deadline (seconds); the whole server is ended when it passes it.
bounded() {
  seconds=$1
  shift
  quiet timeout -k 10 "$seconds" "$@"
  status=$?
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "Wine did not finish \"$*\" within ${seconds}s"
    quiet timeout 20 "$server" -k
  fi
  return $status
}
stop_server() {
  quiet timeout 20 "$server" -k
  # Waits for the server to end; a server that does not is killed.
  quiet timeout 30 "$server" -w || quiet timeout 10 "$server" -k9
}

case "$action" in
start)
  mkdir -p "$HOME"
  ready="$WINEPREFIX/.brivan-ready"
  if [ ! -f "$ready" ]; then
    # A new prefix, made once per build folder and then kept. One without the
    # mark is what a run that stopped part-way left: made again from nothing.
    stop_server
    rm -rf "$WINEPREFIX"
    quiet "$server" -p60
    bounded 600 "$wine" wineboot -i || { echo "wineboot could not make the Wine prefix $WINEPREFIX"; exit 1; }
    # No display here: windows go to the null graphics driver.
    bounded 120 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f ||
      { echo "the Wine prefix's graphics driver could not be set"; exit 1; }
    # The server and the services it started took the old driver setting.
    stop_server
    touch "$ready"
  fi
  # Stays up between the tests, and ends a minute after the last program.
  quiet "$server" -p60
  # The prefix's services and desktop, up before the first test.
  bounded 300 "$wine" wineboot || { echo "the Wine prefix $WINEPREFIX did not start"; exit 1; }
  exit 0
  ;;
stop)
  stop_server
  exit 0
  ;;
esac
echo "usage: wine_server.sh start|stop wine64 wineserver"
exit 2
