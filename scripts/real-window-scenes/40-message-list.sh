# The message list on the demo packet: Ctrl+M shows it above the view, a
# click on the From heading sorts by sender, Ctrl+Shift+T shows the threads,
# and Enter on the third row shows that message. Then a conference of 65,535
# messages: the list of all of them, sorted by Subject and by thread.
list_dir="$work/msglist"
first_run "$list_dir"
read_demo "$list_dir"
list_win=$(await "$main")
xdotool windowsize "$list_win" 1100 720; sleep 1
shot 40-list-hidden
xdotool key ctrl+m; sleep 0.8
shot 41-list-shown
eval "$(xdotool getwindowgeometry --shell "$list_win")"
# The headings stand under the menu bar and the list's title line; From is
# the third column, after the marks (5 character widths) and Reference (11).
heading_y=${LIST_HEADING_Y:-45}
from_x=${LIST_FROM_X:-200}
xdotool mousemove --window "$list_win" "$from_x" "$heading_y" click 1; sleep 0.6
shot 42-list-by-from
xdotool key ctrl+shift+t; sleep 0.6
shot 43-list-threads
# The third row, from the top of the list.
import -window "$list_win" -gravity SouthWest -crop "${WIDTH}x$((HEIGHT / 2))+0+0" +repage \
    "$work/view-before.png"
xdotool key Home Down Down Return; sleep 0.6
import -window "$list_win" -gravity SouthWest -crop "${WIDTH}x$((HEIGHT / 2))+0+0" +repage \
    "$work/view-after.png"
cmp -s "$work/view-before.png" "$work/view-after.png" &&
    fail "Enter on the third row of the list did not change the message on show"
shot 44-list-enter-third-row
# Hidden again, the window is the one it was before.
xdotool key ctrl+m; sleep 0.6
shot 45-list-hidden-again
xdotool key F3
ended "the message list on the demo packet"

# A conference of 65,535 messages, the most a conference can count.
big_dir="$work/biglist"
first_run "$big_dir"
rm -f "$big_dir"/OUTBOUND/*.ZIP
python3 - "$big_dir/WORKDIRS/BIG.MSG" <<'PY'
import sys
head = ("MBBS Message Capture Version 4.02\r\n" + "*" * 40 + "\r\n*\r\n*   Big Board   *\r\n"
        "PSERNUM: 1\r\nSysop: Mara Quill\r\nCreated on 12/20/26\r\nCreated for /123 (NIGHT OWL)\r\n"
        "PUBLIC conferences\r\n\r\nA - General Discussion\r\n\r\nMessages captured\r\n\r\n")
with open(sys.argv[1], "w", newline="") as out:
    out.write(head)
    for i in range(65535):
        topic = (i * 2654435761) % 9973
        subject = ("Re: " if i % 3 else "") + "Topic %d of the harbour" % topic
        out.write("CONF: A\r\nSubject: %s\r\nFrom: /%d (SAILOR %d)\r\nTo: /-1 (ALL)\r\n"
                  "Date: %02d/%02d/26 09:15\r\nRef: Msg# %d\r\nMessage %d.\r\n%s\r\n"
                  % (subject, i % 500, i % 500, 1 + i % 12, 1 + i % 28, 100000 + i, i, "-" * 40))
PY
start=$(date +%s.%N)
(cd "$big_dir" && exec "$program") &
pid=$!
await "Olvanta Message Dialog" >/dev/null
xdotool key Return
gone "Olvanta Message Dialog" 
big_win=$(await "$main" 60)
opened=$(date +%s.%N)
xdotool windowsize "$big_win" 1100 720; sleep 0.5
xdotool key ctrl+m; sleep 0.3
shot 46-list-65535
subject_x=${LIST_SUBJECT_X:-520}
xdotool mousemove --window "$big_win" "$subject_x" "$heading_y" click 1; sleep 0.5
shot 47-list-65535-by-subject
xdotool key ctrl+shift+t; sleep 1
shot 48-list-65535-threads
xdotool key End Return; sleep 0.5
shot 49-list-65535-last
echo "65,535 messages: started, read and on show in $(awk "BEGIN { print $opened - $start }") s" \
    >>"$work/list-timings"
xdotool key F3
ended "the list of 65,535 messages"
