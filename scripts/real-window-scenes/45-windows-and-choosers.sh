# Windows on the screen and choosers that see what is there now: the message
# list shown, then five Ctrl++ and a Ctrl+- with the window at the right
# edge, the frame and its decorations on the 1280x800 screen each time; a
# restart with the list and the zoom remembered and a place beyond the top
# right corner; a packet copied in while
# Olvanta runs, offered by Unzip, and the file it brought selected in the
# message dialog.
place_dir="$work/windows"
first_run "$place_dir"
read_demo "$place_dir"
place_win=$(await "$main")
# frame_on_screen ID WHAT: the window with the frame the window manager put
# round it lies within the screen (xwininfo gives where the window itself
# stands, the window manager how wide its frame is on each side).
frame_on_screen() {
    geometry=$(xwininfo -id "$1")
    X=$(echo "$geometry" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$geometry" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$geometry" | sed -n 's/^ *Width: *//p')
    HEIGHT=$(echo "$geometry" | sed -n 's/^ *Height: *//p')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    read -r left right top bottom <<EXTENTS
${extents:-0 0 0 0}
EXTENTS
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
        [ $((X + WIDTH + right)) -le 1280 ] && [ $((Y + HEIGHT + bottom)) -le 800 ] ||
        fail "$2: the frame is ${WIDTH}x$HEIGHT at $X,$Y (frame $left $right $top $bottom)"
}
xdotool key ctrl+m; sleep 0.8
xdotool windowmove "$place_win" 560 120; sleep 0.8
shot 80-list-at-the-right
for step in 1 2 3 4 5; do
    xdotool key ctrl+plus; sleep 0.8
    frame_on_screen "$place_win" "Ctrl++ $step times with the list shown"
done
shot 81-list-zoomed-five-times
xdotool key ctrl+minus; sleep 0.8
frame_on_screen "$place_win" "Ctrl+- after five Ctrl++"
shot 82-list-zoomed-four-times
xdotool key F3
ended "zooming with the list shown"
grep -q "^Zoom=4" "$place_dir/OLVANTA.INI" || fail "the zoom was not remembered"

# The restart brings back the list and the zoom; a place remembered beyond
# the top right corner comes back with the title bar and the close box on
# the screen.
rm -f "$place_dir"/OUTBOUND/*.ZIP
sed -i 's/^X=.*/X=5000/; s/^Y=.*/Y=5000/' "$place_dir/OLVANTA.INI"
(cd "$place_dir" && exec "$program") &
pid=$!
await "Olvanta Message Dialog" >/dev/null
xdotool key Escape
place_win=$(await "$main")
sleep 0.8
frame_on_screen "$place_win" "the restart with the list shown"
shot 83-restart-list-shown
xdotool key ctrl+0; sleep 0.5
xdotool key ctrl+m; sleep 0.5

# A packet copied in now is offered by Unzip. It brings HARBOUR.MSG anew,
# and the message dialog selects that file, not NOTES.MSG copied in just
# before it (which a directory may list first).
cp "$place_dir/WORKDIRS/HARBOUR.MSG" "$work/HARBOUR.MSG"
python3 - "$work/HARBOUR.MSG" "$place_dir/OUTBOUND/u123@B.ZIP" <<'PY'
import sys, zipfile
with open(sys.argv[1], "rb") as f:
    text = f.read()
with zipfile.ZipFile(sys.argv[2], "w") as z:
    z.writestr(zipfile.ZipInfo("HARBOUR.MSG", (1999, 1, 1, 0, 0, 0)), text)
PY
cp "$work/HARBOUR.MSG" "$place_dir/WORKDIRS/NOTES.MSG"
xdotool key alt+f; sleep 0.3
xdotool key u
await "Olvanta Unzip Dialog" >/dev/null
shot 84-packet-copied-in-offered
xdotool key Return
await "Olvanta Message Dialog" >/dev/null
sleep 0.3
shot 85-unpacked-file-selected
xdotool key Escape
gone "Olvanta Message Dialog"
xdotool key F3
ended "a packet copied in while running"
