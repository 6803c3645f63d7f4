# The Boards window with two boards: the demo's harbour, read, and a second
# board with a configuration of its own whose packet has not been read yet.
# Ctrl+Shift+O shows both, the unread packet first; a packet copied in while
# the window is up shows in it at once.
boards_dir="$work/boards-window"
first_run "$boards_dir"
python3 - "$boards_dir" "$root/samples/u123@A.ZIP" <<'PY'
import os, sys, zipfile
base, demo = sys.argv[1], sys.argv[2]
second = os.path.join(base, "LIGHT")
for sub in ("WORKDIRS", "OUTBOUND"):
    os.makedirs(os.path.join(second, sub), exist_ok=True)
# The second configuration: the first one's record with its own directories
# and name; the fields are 256 bytes each, zero-filled.
config = bytearray(open(os.path.join(base, "OLVTCFG.CFG"), "rb").read())
def put(index, text):
    field = text.encode() + b"\0" * (256 - len(text))
    config[256 * index:256 * (index + 1)] = field
put(1, os.path.join(second, "WORKDIRS"))
put(2, os.path.join(second, "OUTBOUND"))
put(3, "LIGHT.CFG")
open(os.path.join(base, "LIGHT.CFG"), "wb").write(config)
# Its packet: the demo's capture as another board's.
text = zipfile.ZipFile(demo).read("HARBOUR.MSG")
text = text.replace(b"Harbour Lights BBS", b"Lighthouse Point").replace(b"7731-0426", b"8842-1111")
with zipfile.ZipFile(os.path.join(second, "OUTBOUND", "u123@L.ZIP"), "w",
                     zipfile.ZIP_DEFLATED) as out:
    out.writestr("LIGHT.MSG", text)
PY
read_demo "$boards_dir"
boards_main=$(await "$main")
xdotool key ctrl+shift+o
await "Olvanta Boards" >/dev/null
sleep 0.5
shot 85-boards
cp "$root/samples/u123@A.ZIP" "$boards_dir/OUTBOUND/u123@B.ZIP"
sleep 1.5
shot 86-boards-packet-arrived
xdotool key Escape
gone "Olvanta Boards"
xdotool key F3
ended "the Boards window"
