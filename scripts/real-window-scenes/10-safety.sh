# Two copies of Olvanta in one directory replying in turn, with the reply
# file checked for every block; Enter at the reply file question appends,
# Yes keeps the old file as ID123.BAK; the tag editor's Enter adds a typed
# tag line.
safety="$work/safety"
first_run "$safety"
safety_reply="$safety/OUTBOUND/ID123.POW"

# The visible main window of the copy with process id $1.
main_of() {
    xdotool search --all --pid "$1" --onlyvisible --name "^$main\$" 2>/dev/null | tail -n 1
}
# Brings the main window of copy $1 to the front for the keys.
to_copy() {
    w=$(main_of "$1")
    [ -n "$w" ] || fail "copy $1 has no main window"
    timeout 5 xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
    sleep 0.4
}
# The reply file holds one header and exactly $1 whole blocks, and every
# text of $2 (one a line) once.
blocks() {
    plain=$(tr -d '\r' <"$safety_reply")
    [ "$(printf '%s\n' "$plain" | grep -c '^SYSOPNAME:')" -eq 1 ] || fail "not one header"
    subj=$(printf '%s\n' "$plain" | grep -c '^SUBJ: ')
    ends=$(printf '%s\n' "$plain" | grep -cx -- '-\{77\}')
    [ "$subj" -eq "$1" ] && [ "$ends" -eq "$1" ] ||
        fail "the reply file holds $subj blocks ($ends ended), not $1"
    printf '%s\n' "$2" | while read -r text; do
        [ -z "$text" ] || [ "$(printf '%s\n' "$plain" | grep -cx -- "$text")" -eq 1 ] ||
            fail "\"$text\" not once in the reply file"
    done
    [ ! -f "$work/failed" ] || exit 1
}
# Starts a copy that passes the unzip dialog by; $pid is its process id.
# With "told", another copy holds the configuration, and the box that says
# so comes first.
start_copy() {
    (cd "$safety" && exec "$program") &
    pid=$!
    if [ "$1" = told ]; then
        await "$box" >/dev/null
        shot 40-second-copy-configuration
        xdotool key Return
        gone "$box"
    fi
    await "Olvanta Unzip Dialog" >/dev/null
    xdotool key Escape
    gone "Olvanta Unzip Dialog"
    to_copy "$pid"
}
# The copy in front reads the message file through File > Open Message File.
open_message_file() {
    xdotool key alt+f p
    await "Olvanta Message Dialog" >/dev/null
    xdotool key Return
}
# Reply in the copy in front, typed $1, and Save.
reply_with() {
    xdotool key ctrl+r; sleep 0.3
    xdotool type --delay 20 "$1"; sleep 0.2
    xdotool key ctrl+s; sleep 0.5
}

# The first copy unpacks and reads the packet, and saves a reply.
read_demo "$safety"
copyA=$pid
await "$main" >/dev/null
reply_with "First copy, first reply."
blocks 1 "First copy, first reply."

# The second copy opens the same message file and is told at once.
start_copy told
copyB=$pid
open_message_file
# Two boxes of one title, one after the other: the marks are the first
# copy's, and so is the reply file.
told=$(await "$box")
shot 41-second-copy-marks
xdotool key Return
gone "$box" "$told"
await "$box" >/dev/null
shot 41-second-copy-reply-file
xdotool key Return
gone "$box"
to_copy "$copyB"
reply_with "Second copy, kept until free."
await "$box" >/dev/null
shot 42-second-copy-save-waits
xdotool key Return
gone "$box"
blocks 1 "First copy, first reply."

# The first copy saves again, then ends; the second one's text waited in
# its editor and now goes after the first copy's blocks.
to_copy "$copyA"
xdotool key alt+n; sleep 0.3
reply_with "First copy, second reply."
blocks 2 "First copy, first reply.
First copy, second reply."
shot 43-first-copy-strip
xdotool key F3
pid=$copyA
ended "the first copy"
to_copy "$copyB"
cp "$safety_reply" "$work/safety-before.POW"
xdotool key ctrl+s
changed "$safety_reply" "$work/safety-before.POW"
blocks 3 "First copy, first reply.
First copy, second reply.
Second copy, kept until free."
shot 44-second-copy-saved
xdotool key F3
pid=$copyB
ended "the second copy"

# Enter at the reply file question appends; Yes starts the file anew and
# keeps the old one as ID123.BAK.
cp "$safety_reply" "$work/safety-three.POW"
for answer in Return alt+y; do
    start_copy
    open_message_file
    await "Olvanta Version 1.10.0" >/dev/null
    if [ "$answer" = Return ]; then shot 45-reply-file-question; fi
    xdotool key "$answer"
    gone "Olvanta Version 1.10.0"
    await "$main" >/dev/null
    if [ "$answer" = Return ]; then
        cmp -s "$safety_reply" "$work/safety-three.POW" || fail "Enter did not append"
        [ ! -e "$safety/OUTBOUND/ID123.BAK" ] || fail "Enter made a backup"
    else
        cmp -s "$safety/OUTBOUND/ID123.BAK" "$work/safety-three.POW" ||
            fail "Yes kept no ID123.BAK of the old file"
        blocks 0 ""
    fi
    xdotool key F3
    ended "the reply file question answered with $answer"
done

# The tag editor: a typed tag line and Enter.
start_copy
xdotool key alt+g t
await "Olvanta Tag Editor" >/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "Typed, then Enter"; sleep 0.2
shot 46-tag-typed
xdotool key Return
gone "Olvanta Tag Editor"
grep -aq "Typed, then Enter" "$safety/OLVTCFG.CFG" || fail "Enter dropped the typed tag line"
xdotool key F3
ended "the tag editor scene"
