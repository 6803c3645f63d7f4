# A QWK packet read and answered: File > Open QWK Packet... (Ctrl+Shift+Q)
# on HARBOR.QWK in the Zip/Pow directory, the message list of its
# conferences, a private reply to the second message, a new message, Review
# Replies; then HARBOR.REP read back with the engine's QWK reader.
qwk_dir="$work/qwk"
qwk_rep="$qwk_dir/OUTBOUND/HARBOR.REP"
qwk_driver="$root/build/default/bench/qwk_peer_driver"
[ -x "$qwk_driver" ] || fail "build bench/qwk_peer_driver first"
first_run "$qwk_dir"
rm -f "$qwk_dir/OUTBOUND/u123@A.ZIP" # nothing of the board format waits
python3 - "$qwk_dir/OUTBOUND/HARBOR.QWK" <<'PY'
import sys, zipfile
control = ("Harbor Town BBS\r\nPort Town\r\n555-0100\r\nMary Sysop\r\n4242,HARBOR\r\n"
           "01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n6\r\n2\r\n"
           "0\r\nMain Board\r\n7\r\nHarbour Talk\r\n12\r\nFerries\r\n"
           "HELLO\r\nNEWS\r\nBYE\r\n")
messages = [
    (0, "ALL", "BOB KEEPER", "Welcome aboard", "Welcome to the winter season.\nThe quay opens at six."),
    (0, "ANN READER", "CAROL HART", "Lunch on Friday", "Ann, lunch at the Anchor on Friday?\nCarol"),
    (7, "ALL", "DAVE TIDE", "High tides this week", "High water at noon on Tuesday.\nMind the slipway."),
    (7, "ALL", "EVE MARSH", "Re: High tides this week", "Thanks Dave, noted."),
    (12, "ALL", "FRED DECK", "Winter timetable", "The ferry runs hourly from eight."),
    (12, "ANN READER", "GINA ROPE", "Your season ticket", "Ann, your ticket is ready at the office."),
]
def field(text, width):
    return text.encode("cp437")[:width].ljust(width)
dat = field("Produced by the real-window check", 128)
for number, (conference, to, sender, subject, text) in enumerate(messages, 1):
    body = text.encode("cp437").replace(b"\n", b"\xe3") + b"\xe3"
    body = body.ljust((len(body) + 127) // 128 * 128)
    header = (b" " + field(str(number), 7) + b"01-02-27" + b"10:30" + field(to, 25) +
              field(sender, 25) + field(subject, 25) + b" " * 12 + field("0", 8) +
              field(str(1 + len(body) // 128), 6) + b"\xe1" +
              bytes([conference & 0xFF, conference >> 8]) + b"  " + b" ")
    assert len(header) == 128
    dat += header + body
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as out:
    out.writestr("CONTROL.DAT", control)
    out.writestr("MESSAGES.DAT", dat)
PY
[ -s "$qwk_dir/OUTBOUND/HARBOR.QWK" ] || fail "no QWK packet was made"
(cd "$qwk_dir" && exec "$program") &
pid=$!
await "$main" >/dev/null
xdotool key ctrl+shift+q
await "Olvanta QWK Packet Dialog" >/dev/null
shot 90-qwk-chooser
xdotool key Return
gone "Olvanta QWK Packet Dialog"
win=$(await "$main")
xdotool key ctrl+shift+l; sleep 0.3 # every conference in the list
xdotool key ctrl+m; sleep 0.7
shot 91-qwk-packet
xdotool key ctrl+m; sleep 0.3
# A private reply to Carol's message.
xdotool key alt+n; sleep 0.3
xdotool key ctrl+shift+r; sleep 0.3
xdotool type --delay 30 "Friday suits me, Carol."; sleep 0.3
xdotool key ctrl+s
n=0
while [ ! -s "$qwk_rep" ]; do
    n=$((n + 1))
    [ "$n" -lt 300 ] || fail "the private reply made no $qwk_rep"
    sleep 0.1
done
no_box "saving the private reply was refused"
cp "$qwk_rep" "$work/qwk-1.REP"
# A new message, in the conference the dialog offers first, to a name
# typed in its To field, longer than a QWK header's 25 characters.
xdotool key ctrl+o
await "Olvanta 1.13 Message Origination" >/dev/null
xdotool key ctrl+a; xdotool type --delay 30 "Quay lights"; sleep 0.3
xdotool key Tab ctrl+a; xdotool type --delay 30 "Harbour Master of the East Quay"; sleep 0.3
xdotool key Return
gone "Olvanta 1.13 Message Origination"
xdotool type --delay 30 "Two lamps are out on the east quay."; sleep 0.3
xdotool key ctrl+s
changed "$qwk_rep" "$work/qwk-1.REP"
no_box "saving the new message was refused"
xdotool key alt+f v
await "Olvanta Review Replies" >/dev/null
xdotool key Down alt+v; sleep 0.5
shot 92-qwk-review
xdotool key Escape
gone "Olvanta Review Replies"
xdotool key F3
ended "the QWK scene"
"$qwk_driver" replies "$qwk_dir/WORKDIRS/QWK-HARBOR" "$qwk_dir/OUTBOUND" >"$work/qwk-replies.txt" ||
    fail "the engine's reader could not read $qwk_rep"
cat "$work/qwk-replies.txt"
grep -q "|private|CAROL HART|Re: Lunch on Friday|2|" "$work/qwk-replies.txt" ||
    fail "the private reply to message 2 is not in $qwk_rep"
grep -q "Friday suits me, Carol." "$work/qwk-replies.txt" || fail "the reply's text is not in $qwk_rep"
grep -q "|public|Harbour Master of the East Quay|Quay lights|" "$work/qwk-replies.txt" ||
    fail "the new message to the name typed is not in $qwk_rep"
