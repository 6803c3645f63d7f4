# Writing aids: a reply with a misspelled word underlined as it is typed,
# its context menu with the suggestions, a suggestion taken; the text
# zoomed in twice; and at the next start the window keeps its size.
dir="$work/writing"
first_run "$dir"
cd "$dir"
read_demo "$dir"
win=$(await "$main")
xdotool key ctrl+r; sleep 0.5
xdotool type --delay 30 "Thanks Mara, the tyde tables would help."; sleep 0.5
shot 60-spelling-underline
# The menu key opens the editor's menu for the word at the insertion point.
xdotool key Home; for i in $(seq 18); do xdotool key Right; done
xdotool key Menu; sleep 0.7
shot 61-spelling-menu
xdotool key Down Return; sleep 0.5
shot 62-suggestion-taken
# Quit throws the reply away after its question, answered OK (Enter gives
# Cancel).
xdotool key ctrl+q
await "Olvanta Version 1.10.0" >/dev/null
xdotool key shift+Tab space
gone "Olvanta Version 1.10.0"
xdotool key ctrl+plus; sleep 0.3
xdotool key ctrl+plus; sleep 0.7
shot 63-zoomed-twice
eval "$(xdotool getwindowgeometry --shell "$win")"
before="${WIDTH}x${HEIGHT}"
xdotool key F3
ended "the writing scene"
grep -q "^Zoom=2" "$dir/OLVANTA.INI" || fail "the zoom was not remembered in OLVANTA.INI"

"$program" &
pid=$!
await "Olvanta Unzip Dialog" >/dev/null
xdotool key Escape
win=$(await "$main")
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "${WIDTH}x${HEIGHT}" = "$before" ] ||
    fail "the window came back at ${WIDTH}x${HEIGHT}, not at $before"
shot 64-started-again
xdotool key F3
ended "the second start of the writing scene"
