# Find agrees with the view: a text holding a lone CR ("one\rtwo") shows as
# "onetwo", and Find for "onetwo" comes to that message and selects it; the
# Subject chooser then lists the file's subjects.
first_run "$work/lone-cr"
cd "$work/lone-cr"
rm -f OUTBOUND/*
separator=$(printf '%077d' 0 | tr 0 -)
{
    head -c 675 "$root/tests/fixtures/engine/HARBOUR.MSG"
    printf 'CONF: A\r\nSubject: Harbour lights\r\nFrom: /5 (ANN VEY)\r\nTo: /-1 (ALL)\r\n'
    printf 'Date: 01/02/27 10:00\r\nRef: Msg# 1\r\nNothing to see here.\r\n%s\r\n' "$separator"
    printf 'CONF: A\r\nSubject: Lone carriage return\r\nFrom: /5 (ANN VEY)\r\nTo: /-1 (ALL)\r\n'
    printf 'Date: 01/02/27 10:05\r\nRef: Msg# 2\r\nsay one\rtwo here\r\n%s\r\n' "$separator"
} >MAIL.MSG
zip -q OUTBOUND/u123@A.ZIP MAIL.MSG
rm MAIL.MSG
"$program" &
pid=$!
await "Olvanta Unzip Dialog" >/dev/null
xdotool key Return
await "Olvanta Message Dialog" >/dev/null
xdotool key Return
gone "Olvanta Message Dialog"
await "$main" >/dev/null
xdotool key ctrl+f
await "Olvanta 1.13 Find" >/dev/null
xdotool type --delay 30 "onetwo"
xdotool key Return
gone "Olvanta 1.13 Find"
no_box "Find did not find \"onetwo\" in \"one\\rtwo\""
shot 40-lone-cr-found
# The Subject label opens the chooser, filled in one step.
win=$(await "$main")
xdotool mousemove --window "$win" 45 30 click 1
await "Olvanta 1.13" >/dev/null
shot 41-subject-chooser
xdotool key Escape
gone "Olvanta 1.13"
xdotool key F3
ended "the lone CR scene"
