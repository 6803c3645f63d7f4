# The reading choices, off at first: an open shows the first message and the
# marks file holds that one read. Open at First New Message, ticked from the
# keyboard at the end of the Marks pull-down, is kept in OLVANTA.INI, and
# the next open of the same file moves on to the second message, the first
# new one, and says so in the strip: the marks file then holds two.
choices_dir="$work/choices"
first_run "$choices_dir"
read_demo "$choices_dir"
choices_win=$(await "$main")
sleep 0.5
shot 35-choices-first-open
# The pull-down opens on its first item; Up goes round to its last two.
xdotool key alt+k; sleep 0.5
xdotool key Up Up Return; sleep 0.5
grep -q "^OpenAtFirstNew=1" "$choices_dir/OLVANTA.INI" ||
    fail "Open at First New Message was not kept in OLVANTA.INI"
grep -q "^NewCountsInChooser=" "$choices_dir/OLVANTA.INI" &&
    fail "the conference chooser's counts were turned on as well"
xdotool key F3
ended "ticking Open at First New Message"
choices_marks=$(ls "$choices_dir"/OLVT-*.MRK 2>/dev/null | head -n 1)
[ -n "$choices_marks" ] || fail "no marks file after the first open"
[ "$(stat -c %s "$choices_marks")" -eq 36 ] ||
    fail "after the first open the marks file holds $(stat -c %s "$choices_marks") bytes, not one read message"

read_demo "$choices_dir"
await "Olvanta Version 1.10.0" >/dev/null
xdotool key Return # the reply file is there: No appends
gone "Olvanta Version 1.10.0"
choices_win=$(await "$main")
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$choices_win")"
import -window "$choices_win" -gravity SouthWest -crop "${WIDTH}x40+0+0" +repage \
    "$shots/36-choices-first-new-strip.png"
xdotool key F3
ended "the open at the first new message"
[ "$(stat -c %s "$choices_marks")" -eq 48 ] ||
    fail "after the open at the first new message the marks file holds $(stat -c %s "$choices_marks") bytes, not two read messages"
