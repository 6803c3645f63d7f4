# Menus and Help on a 1024x768 screen of their own: each pull-down opened
# with its letter (and the submenus of View and Message), a screenshot of
# each, and every menu window within the screen; then F1 while reading and
# while writing, the Help window at the part for each, and a screen
# reader's walk of it.
menus="$work/menus"
first_run "$menus"
rm -f "$work/display"
Xvfb -displayfd 1 -screen 0 1024x768x24 >"$work/display" 2>/dev/null &
helpers="$helpers $!"
n=0
until [ -s "$work/display" ]; do
    n=$((n + 1))
    [ "$n" -lt 100 ] || fail "no X server for the 1024x768 screen"
    sleep 0.1
done
outer=$DISPLAY
export DISPLAY=":$(cat "$work/display")"
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
helpers="$helpers $! $DBUS_SESSION_BUS_PID"
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
read_demo "$menus"
await "$main" >/dev/null

# Every visible window of the program lies within the screen.
on_screen() {
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] &&
            [ $((Y + HEIGHT)) -le 768 ] ||
            fail "$1: a window of ${WIDTH}x$HEIGHT at $X,$Y passes the 1024x768 screen"
    done
}
# pull_down KEYS NAME: opens a pull-down (and a submenu) with the keys.
pull_down() {
    xdotool key $1; sleep 0.7
    shot "$2"
    on_screen "$2"
    xdotool key Escape Escape Escape; sleep 0.3
}
pull_down alt+f 80-menu-file
pull_down alt+g 81-menu-configuration
pull_down alt+e 82-menu-edit
pull_down "alt+v m" 83-menu-view-message-list
pull_down alt+m 84-menu-message
pull_down "alt+m j" 85-menu-message-jump
pull_down alt+k 86-menu-marks
pull_down alt+h 87-menu-help

xdotool key F1
help=$(await "Olvanta 1.13 Help")
shot 88-help-reading
on_screen "the help while reading"
/usr/bin/python3 "$root/scripts/atspi-walk" "Olvanta 1.13 Help" >>"$shots/atspi.log" 2>&1 ||
    fail "the accessibility walk of the Help window failed (see $shots/atspi.log)"
xdotool key Escape
gone "Olvanta 1.13 Help" "$help"
xdotool key ctrl+r; sleep 0.5
xdotool key F1
help=$(await "Olvanta 1.13 Help")
shot 89-help-writing
xdotool key Escape
gone "Olvanta 1.13 Help" "$help"
xdotool key ctrl+q
await "Olvanta Version 1.10.0" >/dev/null
xdotool key shift+Tab space # OK: Cancel is the Quit box's default
gone "Olvanta Version 1.10.0"
xdotool key F3
ended "the menus and help scene"
end_helpers
unset DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export DISPLAY=$outer
