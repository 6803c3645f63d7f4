# Packet faults: an empty entry with the checksum of data, a FIFO whose own
# header names the message file, a directory that lists a file the packet
# does not hold, and a UTF-8 name with a right-to-left override. Each is told
# in a box (the override shown escaped), the good message file stays as it
# was, and the message file chooser does not follow.
faults="$work/faults"
first_run "$faults"
cp "$root/tests/fixtures/engine/HARBOUR.MSG" "$faults/WORKDIRS/HARBOUR.MSG"
rm "$faults/OUTBOUND/u123@A.ZIP"
python3 - "$work" <<'PY'
import io, os, struct, sys, zipfile
def packet(letter, entries, patch=None):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        for info, data in entries:
            z.writestr(info, data)
    b = bytearray(buf.getvalue())
    if patch:
        patch(b)
    open(os.path.join(sys.argv[1], "u123@%s.ZIP" % letter), "wb").write(b)
def crc_of_data(b):
    cd = b.find(b"PK\x01\x02")
    b[14:18] = b[cd + 16:cd + 20] = struct.pack("<I", 0x12345678)
fifo = zipfile.ZipInfo("PIPEPIP.FIF")
fifo.create_system, fifo.external_attr = 3, 0o010644 << 16
def second_at_first(b):
    second = b.find(b"PK\x01\x02", b.find(b"PK\x01\x02") + 1)
    b[second + 42:second + 46] = bytes(4)
utf8 = zipfile.ZipInfo("\u202eGSM.EXE")
packet("A", [("HARBOUR.MSG", b"")], crc_of_data)
packet("B", [(fifo, b"evil")], lambda b: b.__setitem__(slice(30, 41), b"HARBOUR.MSG"))
packet("C", [("A.MSG", b"a"), ("HARBOUR.MSG", b"b")], second_at_first)
packet("D", [(utf8, b"x")])
PY
for letter in A B C D; do
    rm -f "$faults"/OUTBOUND/*.ZIP
    mv "$work/u123@$letter.ZIP" "$faults/OUTBOUND/"
    (cd "$faults" && exec "$program") &
    pid=$!
    chooser=$(await "Olvanta Unzip Dialog")
    xdotool key Return
    gone "Olvanta Unzip Dialog" "$chooser"
    await "$box" >/dev/null
    shot "45-packet-fault-$letter"
    xdotool key Return
    gone "$box"
    ! xdotool search --onlyvisible --name "^Olvanta Message Dialog\$" >/dev/null 2>&1 ||
        fail "the message file chooser followed the faulty packet $letter"
    xdotool key F3
    ended "the faulty packet $letter"
done
cmp -s "$root/tests/fixtures/engine/HARBOUR.MSG" "$faults/WORKDIRS/HARBOUR.MSG" ||
    fail "a faulty packet replaced the good message file"
# Only the file listed before the missing one was written.
[ "$(ls -A "$faults/WORKDIRS" | tr '\n' ' ')" = "A.MSG HARBOUR.MSG " ] ||
    fail "the faulty packets left other files behind: $(ls -A "$faults/WORKDIRS")"
