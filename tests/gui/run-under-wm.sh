#!/bin/sh
# Runs a test program as a desktop user sees it: on an X server of its own with the openbox window
# manager, which frames the windows, and a keyboard with the layouts "us" and "gr". -noreset keeps
# the server and its keyboard map when a client leaves.
exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c '
  home=$(mktemp -d)
  setxkbmap -layout us,gr
  HOME=$home XDG_CONFIG_HOME=$home openbox --startup "touch $home/ready" >/dev/null 2>&1 &
  wm=$!
  i=0
  while [ ! -e "$home/ready" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  "$@"
  rc=$?
  kill $wm 2>/dev/null
  rm -rf "$home"
  exit $rc' sh "$@"
