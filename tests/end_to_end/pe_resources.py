"""Reads the resources of a Windows executable (PE32 or PE32+): the resource tree, the
icon group with its images, the version information and the manifest."""
import struct

RT_ICON = 3
RT_RCDATA = 10
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


class PeError(Exception):
    pass


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise PeError("no MZ header")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        (self.machine, sections, _, _, _, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", d, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", d, optional)[0]
        # The data directories follow the fields that PE32+ widens to 64 bits.
        directories = {0x10B: optional + 92, 0x20B: optional + 108}.get(self.magic)
        if directories is None:
            raise PeError("neither PE32 nor PE32+ (optional header magic %#x)" % self.magic)
        directory_count = struct.unpack_from("<I", d, directories)[0]
        self.directories = [struct.unpack_from("<II", d, directories + 4 + 8 * i)
                            for i in range(directory_count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw = struct.unpack_from("<8sIIII", d, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode("ascii", "replace"),
                                  rva, max(vsize, raw_size), raw))

    def offset_of(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise PeError("address %#x lies in no section" % rva)

    def resources(self):
        """{(type, name, language): bytes}; names and types are numbers or strings."""
        rva, size = self.directories[2] if len(self.directories) > 2 else (0, 0)
        if not rva:
            return {}
        base = self.offset_of(rva)
        d = self.data
        found = {}

        def entries(offset):
            named, ids = struct.unpack_from("<HH", d, base + offset + 12)
            for i in range(named + ids):
                key, value = struct.unpack_from("<II", d, base + offset + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", d, at)[0]
                    key = d[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield key, value

        for rtype, type_value in entries(0):
            for name, name_value in entries(type_value & 0x7FFFFFFF):
                for language, leaf in entries(name_value & 0x7FFFFFFF):
                    if leaf & 0x80000000:
                        raise PeError("a fourth level in the resource tree")
                    data_rva, data_size = struct.unpack_from("<II", d, base + leaf)
                    at = self.offset_of(data_rva)
                    found[(rtype, name, language)] = d[at:at + data_size]
        return found


def icon_group(data):
    """The entries of a GRPICONDIR: dicts with width, height, colours, planes,
    bits, size and id."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise PeError("not an icon group")
    result = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, ident = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        result.append(dict(width=w or 256, height=h or 256, colours=colours, planes=planes,
                           bits=bits, size=size, id=ident))
    return result


def ico_images(path):
    """The images of an .ico file, as the bytes that an RT_ICON resource holds."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise PeError("%s is not an icon file" % path)
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        images.append(data[offset:offset + size])
    return images


def _version_node(data, offset):
    """One node of a version resource: (key, value, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    at = offset + 6
    key_end = at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at:key_end].decode("utf-16-le")
    at = (key_end + 2 + 3) & ~3
    if kind == 1:  # text: the length counts UTF-16 units, terminator included
        raw = data[at:at + 2 * value_length]
        value = raw.decode("utf-16-le").split("\0")[0]
        at += 2 * value_length
    else:
        value = data[at:at + value_length]
        at += value_length
    children = []
    at = (at + 3) & ~3
    while at < end:
        child = _version_node(data, at)
        children.append(child[:3])
        at = (child[3] + 3) & ~3
    return key, value, children, end


def version_info(data):
    """{'fixed': (file version, product version) as four-number tuples,
    'tables': {table name: {entry: text}}, 'translations': [(language, code page)]}."""
    key, fixed, children, _ = _version_node(data, 0)
    if key != "VS_VERSION_INFO":
        raise PeError("version resource key is %r" % key)
    signature = struct.unpack_from("<I", fixed, 0)[0]
    if signature != 0xFEEF04BD:
        raise PeError("no fixed file information")
    fms, fls, pms, pls = struct.unpack_from("<IIII", fixed, 8)
    split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    result = {"fixed": (split(fms, fls), split(pms, pls)), "tables": {}, "translations": []}
    for child_key, _, grandchildren in children:
        if child_key == "StringFileInfo":
            for table, _, strings in grandchildren:
                result["tables"][table] = {name: value for name, value, _ in strings}
        elif child_key == "VarFileInfo":
            for name, value, _ in grandchildren:
                if name == "Translation":
                    for i in range(0, len(value), 4):
                        result["translations"].append(struct.unpack_from("<HH", value, i))
    return result
