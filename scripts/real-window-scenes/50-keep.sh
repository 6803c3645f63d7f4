# Keeping messages: the demo's first message saved as UTF-8 through the
# file chooser and exported as a PDF, whose first page becomes a picture;
# the print dialog with its Messages page, and the preview.
keep="$work/keep"
first_run "$keep"
read_demo "$keep"
await "$main" >/dev/null
xdotool key ctrl+shift+s
await "Save Message As" >/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$keep/first.txt"; sleep 0.3
shot 50-save-message-as
xdotool key Return
gone "Save Message As"
no_box "Save Message As failed"
grep -q "^Subject: Welcome to the winter season$" "$keep/first.txt" ||
    fail "Save Message As did not write the first message as UTF-8 text"
grep -q "café" "$keep/first.txt" || fail "the saved message lost its accent"
xdotool key alt+f e
await "Export PDF" >/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$keep/first.pdf"; sleep 0.3
xdotool key Return
gone "Export PDF"
no_box "Export PDF failed"
pdftotext "$keep/first.pdf" - | grep -q "Subject: Welcome to the winter season" ||
    fail "the PDF does not hold the first message"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$keep/first.pdf" "$shots/51-exported-pdf"
xdotool key ctrl+p
await "Print Messages" >/dev/null
sleep 0.5
shot 52-print-dialog
# Options, the Messages page, its preview box; Print shows the preview.
xdotool key alt+o; sleep 0.5
xdotool key alt+e; sleep 0.3
xdotool key alt+v; sleep 0.3
shot 53-print-messages-page
xdotool key Return
gone "Print Messages"
await "Olvanta - A - General Discussion" >/dev/null
sleep 1
shot 54-print-preview
xdotool key Escape
gone "Olvanta - A - General Discussion"
no_box "the preview was not closed quietly"
xdotool key F3
ended "the keep scene"
