# Our own files of the wrong kind: OLVANTA.INI a FIFO at the start is told
# in a box, Enter goes on to the main window and F3 ends the program, with
# the FIFO left as it was; OLVANTA.INI a link to a copy of a password file
# is read, and the save at the end replaces the link by a plain file and
# leaves the copy as it was.
own_dir="$work/own-files"
first_run "$own_dir"
rm -f "$own_dir/OLVANTA.INI"
mkfifo "$own_dir/OLVANTA.INI"
(cd "$own_dir" && exec "$program") &
pid=$!
await "$box" >/dev/null
shot 35-own-files-fifo-told
xdotool key Return
gone "$box"
await "$main" >/dev/null
# The demo packet waiting in OUTBOUND is offered; Escape leaves it there.
await "Olvanta Unzip Dialog" >/dev/null
xdotool key Escape
gone "Olvanta Unzip Dialog"
xdotool key F3
ended "a start with OLVANTA.INI a FIFO"
[ -p "$own_dir/OLVANTA.INI" ] || fail "the FIFO in the place of OLVANTA.INI was not left as it was"

rm -f "$own_dir/OLVANTA.INI"
printf 'root:x:0:0:root:/root:/bin/bash\n[Window]\nX=30\n' >"$own_dir/passwd-copy"
cp "$own_dir/passwd-copy" "$work/passwd-before"
ln -s passwd-copy "$own_dir/OLVANTA.INI"
(cd "$own_dir" && exec "$program") &
pid=$!
own_win=$(await "$main")
await "Olvanta Unzip Dialog" >/dev/null
xdotool key Escape
gone "Olvanta Unzip Dialog"
xdotool windowsize "$own_win" 760 560
sleep 3 # the place is saved within moments of a change
xdotool key F3
ended "a start with OLVANTA.INI a link"
[ ! -L "$own_dir/OLVANTA.INI" ] || fail "OLVANTA.INI is still a link after a save"
grep -q '^Width=' "$own_dir/OLVANTA.INI" || fail "OLVANTA.INI holds no window place"
cmp -s "$own_dir/passwd-copy" "$work/passwd-before" ||
    fail "the file OLVANTA.INI linked to was written through the link"
