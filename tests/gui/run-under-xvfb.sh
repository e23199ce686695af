#!/bin/sh
# Runs a test on an X server of its own.
exec xvfb-run -a -s "-noreset" "$@"
