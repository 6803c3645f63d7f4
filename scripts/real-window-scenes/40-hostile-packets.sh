# Hostile packets: an entry whose header says it packs to nothing must not
# replace the good message file of its name, and an entry named with an
# escape sequence is refused with the name shown escaped. Each is told in a
# box, and the message file chooser does not follow.
hostile="$work/hostile"
first_run "$hostile"
cp "$root/tests/fixtures/engine/HARBOUR.MSG" "$hostile/WORKDIRS/HARBOUR.MSG"
rm "$hostile/OUTBOUND/u123@A.ZIP"
python3 - "$work/u123@A.ZIP" "$work/u123@B.ZIP" <<'PY'
import io, sys, zipfile
def packet(path, name, data, packs_to_nothing=False):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        z.writestr(name, data)
    b = bytearray(buf.getvalue())
    if packs_to_nothing:
        b[18:22] = bytes(4)
        cd = b.find(b"PK\x01\x02")
        b[cd + 20:cd + 24] = bytes(4)
    open(path, "wb").write(b)
packet(sys.argv[1], "HARBOUR.MSG", b"m" * 140, True)
packet(sys.argv[2], "EVIL\x1b[2J.MSG", b"x")
PY
# One packet at a time, so the chooser offers only that one.
for letter in A B; do
    rm -f "$hostile"/OUTBOUND/*.ZIP
    mv "$work/u123@$letter.ZIP" "$hostile/OUTBOUND/"
    (cd "$hostile" && exec "$program") &
    pid=$!
    chooser=$(await "Olvanta Unzip Dialog")
    xdotool key Return
    gone "Olvanta Unzip Dialog" "$chooser"
    await "$box" >/dev/null
    shot "40-hostile-packet-$letter"
    xdotool key Return
    gone "$box"
    ! xdotool search --onlyvisible --name "^Olvanta Message Dialog\$" >/dev/null 2>&1 ||
        fail "the message file chooser followed a refused packet"
    xdotool key F3
    ended "the hostile packet $letter"
done
cmp -s "$root/tests/fixtures/engine/HARBOUR.MSG" "$hostile/WORKDIRS/HARBOUR.MSG" ||
    fail "a damaged entry replaced the good message file"
[ "$(ls -A "$hostile/WORKDIRS")" = "HARBOUR.MSG" ] || fail "the hostile packets left files behind"
