# The external editor, with a script standing in for it: Configuration >
# Editor... names the script, Edit in External Editor (Ctrl+Shift+X) runs it
# on the reply while the window waits (the script takes the screenshot of
# the waiting window), and its text comes back into the editor; a second
# stand-in writes a character the board's code page cannot hold, which is
# named in a box while the text stays; the reply saved holds the text that
# came back.
dir="$work/external-editor"
first_run "$dir"
cat >"$dir/stand-in" <<STANDIN
#!/bin/sh
cp "\$1" "$dir/given"
sleep 1
import -window root "$shots/66-external-editor-running.png"
printf 'Edited in the stand-in: caf\303\251 at nine\n' >"\$1"
STANDIN
cat >"$dir/dash-writer" <<'STANDIN'
#!/bin/sh
printf 'A dash \342\200\224 the board cannot show\n' >"$1"
STANDIN
chmod +x "$dir/stand-in" "$dir/dash-writer"
cd "$dir"
# The private temporary files go into the scene's own directory.
mkdir -p "$dir/tmp"
export TMPDIR="$dir/tmp"
read_demo "$dir"
win=$(await "$main")
# choose_editor COMMAND: Configuration > Editor... takes COMMAND.
choose_editor() {
    xdotool key alt+g; sleep 0.3
    xdotool key e
    await "Olvanta 1.13 Editor" >/dev/null
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    shot 65-external-editor-command
    xdotool key Return
    gone "Olvanta 1.13 Editor"
}
xdotool key ctrl+r; sleep 0.5
xdotool type --delay 30 "Draft to be edited"; sleep 0.3
choose_editor "'$dir/stand-in'"
xdotool key ctrl+shift+x
n=0
while [ ! -f "$shots/66-external-editor-running.png" ]; do
    n=$((n + 1))
    [ "$n" -lt 100 ] || fail "the stand-in editor did not run"
    sleep 0.1
done
sleep 1.5
shot 67-external-editor-back
[ "$(cat "$dir/given")" = "Draft to be edited" ] ||
    fail "the stand-in was given \"$(cat "$dir/given")\""
choose_editor "$dir/dash-writer"
xdotool key ctrl+shift+x
await "$box" >/dev/null
shot 68-external-editor-cannot-hold
xdotool key Return
gone "$box"
xdotool key ctrl+s; sleep 0.7
LC_ALL=C grep -q "$(printf 'Edited in the stand-in: caf\202 at nine')" \
    "$dir/OUTBOUND/ID123.POW" || fail "the edited text was not saved in CP437"
! grep -q "dash" "$dir/OUTBOUND/ID123.POW" || fail "the text with the dash was taken"
# The one file kept is the dash writer's, readable by the user alone.
kept=$(ls "$dir/tmp"/olvanta-edit-*.txt)
[ "$(stat -c %a "$kept")" = 600 ] && grep -q "A dash" "$kept" ||
    fail "the text the code page cannot hold was not kept: $(ls -la "$dir/tmp")"
xdotool key F3
ended "the external editor scene"
unset TMPDIR
