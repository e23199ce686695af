#!/bin/sh
# Runs a test program on an X server of its own whose keyboard has the layouts "us" and "gr".
# -noreset keeps the keyboard map when the last client before the test disconnects.
exec xvfb-run -a -s "-noreset" sh -c 'setxkbmap -layout us,gr && exec "$@"' sh "$@"
