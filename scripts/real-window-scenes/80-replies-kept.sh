# Replies kept while the program runs, and a user's slips: another board's
# reply file in the same OUTBOUND is told and never appended to; Escape at
# the close question and Enter at the Quit box leave the reply in the
# editor; the reply file moved away while open gets a new one at the next
# save; SIGTERM while writing keeps a draft that the next start offers back.

# Another board's reply file, of the same user number, waits in OUTBOUND.
boards="$work/boards"
first_run "$boards"
ferry="$boards/OUTBOUND/ID123.POW"
printf '%s\r\n' "SYSOPNAME: Ferry Sysop" "BBSNAME: Ferryman Point BBS" \
    "USERNAME: NIGHT OWL" "USERID: /123" "MSGBASE: 0" "- - - - - -" \
    "SUBJ: Ferry times" "  TO: /5" "RECEIPT: N" "PRIVATE: N" "ORIGINAL REF#: 77" \
    "For the ferry board." "-----------------------------------------------------------------------------" \
    >"$ferry"
cp "$ferry" "$work/ferry-before.POW"
read_demo "$boards"
await "$box" >/dev/null # no reply file question: the box that names both boards
shot 80-two-boards-told
xdotool key Return
gone "$box"
await "$main" >/dev/null
xdotool key ctrl+r; sleep 0.3
xdotool type --delay 20 "Meant for Harbour Lights."; sleep 0.2
xdotool key ctrl+s
await "$box" >/dev/null
shot 81-two-boards-save-refused
xdotool key Return
gone "$box"
cmp -s "$ferry" "$work/ferry-before.POW" || fail "the other board's reply file was changed"
xdotool key ctrl+q
await "Olvanta Version 1.10.0" >/dev/null
xdotool key shift+Tab space
gone "Olvanta Version 1.10.0"
xdotool key F3
ended "the two boards scene"

kept="$work/kept"
first_run "$kept"
kept_reply="$kept/OUTBOUND/ID123.POW"
read_demo "$kept"
await "$main" >/dev/null

# Escape at the close question does nothing; the reply is still there and
# Yes saves it.
xdotool key ctrl+r; sleep 0.3
xdotool type --delay 20 "Saved after Escape."; sleep 0.2
xdotool key F3
question=$(await "Olvanta Version 1.10.0")
xdotool key Escape; sleep 0.7
xdotool search --onlyvisible --name "^Olvanta Version 1.10.0\$" | grep -qx "$question" ||
    fail "Escape ended the close question"
shot 82-escape-at-close-question
xdotool key alt+y
ended "Yes at the close question"
grep -aq "^Saved after Escape\." "$kept_reply" || fail "the reply was lost at the close question"

# Enter at the Quit box gives Cancel: the text stays and is saved after.
(cd "$kept" && exec "$program") &
pid=$!
await "Olvanta Unzip Dialog" >/dev/null
xdotool key Escape
gone "Olvanta Unzip Dialog"
xdotool key alt+f p
await "Olvanta Message Dialog" >/dev/null
xdotool key Return
await "Olvanta Version 1.10.0" >/dev/null # the reply file exists: Enter appends
xdotool key Return
gone "Olvanta Version 1.10.0"
await "$main" >/dev/null
xdotool key ctrl+r; sleep 0.3
xdotool type --delay 20 "Kept at the Quit box."; sleep 0.2
xdotool key ctrl+q
await "Olvanta Version 1.10.0" >/dev/null
xdotool key Return
gone "Olvanta Version 1.10.0"
shot 83-enter-at-quit-box
cp "$kept_reply" "$work/kept-before.POW"
xdotool key ctrl+s
changed "$kept_reply" "$work/kept-before.POW"
grep -aq "^Kept at the Quit box\." "$kept_reply" || fail "Enter at the Quit box lost the text"

# The reply file moved away as an upload step might: the next save starts
# a new one and says so; the moved file gets nothing more.
mv "$kept_reply" "$kept/OUTBOUND/SENT-ID123.POW"
cp "$kept/OUTBOUND/SENT-ID123.POW" "$work/sent-before.POW"
xdotool key alt+n; sleep 0.3
xdotool key ctrl+r; sleep 0.3
xdotool type --delay 20 "After the upload."; sleep 0.2
xdotool key ctrl+s
await "$box" >/dev/null
shot 84-reply-file-moved-away
xdotool key Return
gone "$box"
cmp -s "$kept/OUTBOUND/SENT-ID123.POW" "$work/sent-before.POW" ||
    fail "the moved reply file was written"
[ "$(grep -ac '^SUBJ: ' "$kept_reply")" -eq 1 ] && grep -aq "^After the upload\." "$kept_reply" ||
    fail "the new reply file does not hold the one reply saved after the move"
grep -aq "^BBSNAME:" "$kept_reply" || fail "the new reply file has no header"

# SIGTERM while writing keeps the draft; the next start offers it back and
# Enter (Yes) takes it up.
xdotool key ctrl+r; sleep 0.3
xdotool type --delay 20 "Written when the session ended."; sleep 0.2
kill -TERM "$pid"
ended "SIGTERM while writing"
grep -aq "^Written when the session ended\." "$kept/OLVTCFG.DRF" ||
    fail "no draft was kept at SIGTERM"
(cd "$kept" && exec "$program") &
pid=$!
await "Olvanta Unzip Dialog" >/dev/null
xdotool key Escape
gone "Olvanta Unzip Dialog"
xdotool key alt+f p
await "Olvanta Message Dialog" >/dev/null
xdotool key Return
await "Olvanta Version 1.10.0" >/dev/null
xdotool key Return
gone "Olvanta Version 1.10.0"
await "$box" >/dev/null
shot 85-draft-offered
xdotool key Return
gone "$box"
sleep 0.5
shot 86-draft-taken-up
cp "$kept_reply" "$work/kept-before.POW"
xdotool key ctrl+s
changed "$kept_reply" "$work/kept-before.POW"
grep -aq "^Written when the session ended\." "$kept_reply" || fail "the draft was not saved"
[ ! -e "$kept/OLVTCFG.DRF" ] || fail "the draft stayed after the save"
xdotool key F3
ended "the replies kept scene"
