# Prints what a Windows shortcut (.lnk, MS-SHLLINK) holds, one "name<TAB>value"
# line each: its target's local path, description, working folder and icon
# (text in Unicode normal form C).
# Usage: shortcut.py FILE.lnk
import struct, sys, unicodedata
d = open(sys.argv[1], 'rb').read()
flags = struct.unpack_from('<I', d, 20)[0]
pos = 76
if flags & 1:  # HasLinkTargetIDList
    pos += 2 + struct.unpack_from('<H', d, pos)[0]
target = ''
if flags & 2:  # HasLinkInfo, with the target's local base path
    size, hsize, liflags, vol, lbp = struct.unpack_from('<IIIII', d, pos)
    if liflags & 1:
        end = d.index(b'\0', pos + lbp)
        target = d[pos + lbp:end].decode('latin-1')
    pos += size
unicode = flags & 0x80  # IsUnicode
out = {}
for bit, name in ((4, 'description'), (8, 'relative'), (0x10, 'workdir'), (0x20, 'arguments'), (0x40, 'icon')):
    if flags & bit:
        n = struct.unpack_from('<H', d, pos)[0]
        pos += 2
        if unicode:
            out[name] = d[pos:pos + 2 * n].decode('utf-16-le'); pos += 2 * n
        else:
            out[name] = d[pos:pos + n].decode('latin-1'); pos += n
print('target\t' + target)
for k, v in out.items():
    print(k + '\t' + unicodedata.normalize('NFC', v.rstrip('\0')))
