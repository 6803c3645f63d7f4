# Accessibility: a screen reader's walk (AT-SPI) of the main window and of
# every dialog, failing on an unnamed control or a header value missing from
# its button's description; then the window on a 1024x768 screen and at a
# scale of 2 on a 1280x1024 one, with screenshots.
a11y="$work/a11y"
rm -f "$shots/atspi.log"
first_run "$a11y"
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
helpers="$helpers $bus $DBUS_SESSION_BUS_PID"
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
walk() {
    /usr/bin/python3 "$root/scripts/atspi-walk" "$@" >>"$shots/atspi.log" 2>&1 ||
        fail "the accessibility walk of \"$*\" failed (see $shots/atspi.log)"
}
# walk_dialog KEYS TITLE: opens a dialog with the keys, walks it, Escape.
walk_dialog() {
    xdotool key $1
    dialog=$(await "$2")
    walk "$2"
    xdotool key Escape
    gone "$2" "$dialog"
}
(cd "$a11y" && exec "$program") &
pid=$!
await "Olvanta Unzip Dialog" >/dev/null
walk "Olvanta Unzip Dialog"
xdotool key Return
await "Olvanta Message Dialog" >/dev/null
walk "Olvanta Message Dialog"
xdotool key Return
gone "Olvanta Message Dialog"
await "$main" >/dev/null
walk --header "$main"
walk_dialog "alt+f b" "$box"
walk_dialog "ctrl+f" "Olvanta 1.13 Find"
walk_dialog "ctrl+1" "Olvanta 1.13"
walk_dialog "ctrl+l" "Olvanta 1.13"
walk_dialog "ctrl+i" "$box"
walk_dialog "ctrl+o" "Olvanta 1.13 Message Origination"
walk_dialog "alt+f v" "Olvanta Review Replies"
walk_dialog "alt+g d" "Olvanta Directories Dialog"
walk_dialog "alt+g a" "Olvanta Address Editor"
walk_dialog "alt+g t" "Olvanta Tag Editor"
xdotool key ctrl+r; sleep 0.5
walk_dialog "ctrl+t" "Olvanta 1.13"
xdotool key ctrl+w; sleep 0.5
walk "$main"
grep -q "Showing the message you are answering" "$shots/atspi.log" ||
    fail "the strip does not say that the answered message is shown"
shot 70-answered-message-shown
xdotool key ctrl+w ctrl+q
await "Olvanta Version 1.10.0" >/dev/null
xdotool key shift+Tab space
xdotool key F3
ended "the accessibility walk"
end_helpers
unset DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# fit SCREEN SCALE NAME: the demo read on a screen of its own; the main
# window and the Origination dialog must lie within it.
# The screen takes the first free display, which it names when it is ready.
fit() {
    rm -f "$work/display"
    Xvfb -displayfd 1 -screen 0 "$1x24" >"$work/display" 2>/dev/null &
    helpers="$helpers $!"
    n=0
    until [ -s "$work/display" ]; do
        n=$((n + 1))
        [ "$n" -lt 100 ] || fail "no X server for the $1 screen"
        sleep 0.1
    done
    screen=":$(cat "$work/display")"
    width=${1%x*}
    (cd "$a11y" && DISPLAY=$screen QT_SCALE_FACTOR=$2 exec "$program") &
    pid=$!
    # Enter on whatever the start offers (the packet, the message file, the
    # reply file's question) until only the main window is up, twice in a
    # row: between two dialogs it stands alone for a moment.
    alone=0
    n=0
    while [ "$alone" -lt 2 ]; do
        n=$((n + 1))
        [ "$n" -lt 30 ] || fail "the start on the $1 screen at scale $2 did not settle"
        sleep 1
        if DISPLAY=$screen xdotool search --onlyvisible --name "^$main\$" >/dev/null 2>&1 &&
            [ "$(DISPLAY=$screen xdotool search --onlyvisible --name "^Olvanta" | wc -l)" -le 1 ]; then
            alone=$((alone + 1))
        else
            alone=0
            DISPLAY=$screen xdotool key Return
        fi
    done
    DISPLAY=$screen xdotool key ctrl+o; sleep 1
    DISPLAY=$screen import -window root "$shots/$3.png"
    for title in "$main" "Olvanta 1.13 Message Origination"; do
        id=$(DISPLAY=$screen xdotool search --onlyvisible --name "^$title\$" | tail -n 1)
        [ -n "$id" ] || fail "no \"$title\" on the $1 screen at scale $2"
        eval "$(DISPLAY=$screen xdotool getwindowgeometry --shell "$id")"
        [ $((X + WIDTH)) -le "$width" ] ||
            fail "\"$title\" is $WIDTH wide at $X on the $1 screen at scale $2"
    done
    DISPLAY=$screen xdotool key Escape; sleep 0.5
    DISPLAY=$screen xdotool key F3
    ended "the $1 screen at scale $2"
    end_helpers
}
fit 1024x768 1 71-screen-1024x768
fit 1280x1024 2 72-screen-scale-2
