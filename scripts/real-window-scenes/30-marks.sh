# The marks across a restart: three messages read (the first one shown,
# then Space and Next Unread), the program ended, started again on the same
# file: the view shows the first message as always, Next Unread goes on to
# the fourth in one key, and the strip counts three fewer new. The marks
# file holds the three read messages, then four.
marks_dir="$work/marks"
first_run "$marks_dir"

# open_harbour [again]: UnZip and Read of the demo packet waiting in
# OUTBOUND; again, the reply file the first open made is appended to (Enter
# gives No; Escape answers nothing in a box without Cancel).
open_harbour() {
    read_demo "$marks_dir"
    if [ "$1" = again ]; then
        await "Olvanta Version 1.10.0" >/dev/null
        xdotool key Return
        gone "Olvanta Version 1.10.0"
    fi
    marks_win=$(await "$main")
    sleep 0.5
}

open_harbour
shot 30-marks-first-open
# Space in the message text reads on (the first text fits: no paging), then
# the key that works from anywhere.
xdotool key space; sleep 0.4
xdotool key ctrl+u; sleep 0.4
shot 31-marks-three-read
xdotool key F3
ended "reading three messages"
marks_file=$(ls "$marks_dir"/OLVT-*.MRK 2>/dev/null | head -n 1)
[ -n "$marks_file" ] || fail "no marks file beside the configuration after reading three messages"
# The header and three entries of 12 bytes.
[ "$(stat -c %s "$marks_file")" -eq 60 ] ||
    fail "the marks file holds $(stat -c %s "$marks_file") bytes, not three read messages"

open_harbour again
xdotool key ctrl+u; sleep 0.4
shot 32-marks-resumed
eval "$(xdotool getwindowgeometry --shell "$marks_win")"
import -window "$marks_win" -gravity SouthWest -crop "${WIDTH}x40+0+0" +repage \
    "$shots/33-marks-strip.png"
xdotool key F3
ended "the restart on the same file"
[ "$(stat -c %s "$marks_file")" -eq 72 ] ||
    fail "after the restart the marks file holds $(stat -c %s "$marks_file") bytes, not four read messages"
