#!/usr/bin/env python3
"""The documents' links, and the packager's guide made from the manual.

  docs.py check --source DIR          every relative link of README.md,
                                      CHANGELOG.md and doc/*.md, and of the
                                      guide made from them, leads somewhere
  docs.py check FILE.md...            the same for these files (the release
                                      archive's guide, unpacked)
  docs.py guide --source DIR OUT.md   writes the guide

A link leads somewhere when its file exists and, for an #anchor in a
Markdown file, that file has a heading of that anchor, as GitHub makes them.
The guide is doc/README.md followed by every page it links, in that order,
in one file: the pages' links to each other become links within it, so it
needs no file beside it. A page of the guide that links any other file is
an error, as the archive carries no such file.
"""
import os
import re
import sys

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
# [text](target) and ![alt](target); the text may hold `code` and brackets
# one level deep.
LINK = re.compile(r"(!?\[(?:[^\[\]]|\[[^\]]*\])*\])\(([^)\s]+)\)")
CODE = re.compile(r"`+[^`]*`+")


def slug(text):
    """The anchor GitHub gives a heading: its text as shown, in lower case,
    without punctuation but hyphens and underscores, spaces made hyphens."""
    text = re.sub(r"!?\[((?:[^\[\]]|\[[^\]]*\])*)\]\([^)]*\)", r"\1", text)
    text = text.replace("`", "").lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def lines_outside_code(text):
    """(number, line, in_code) for each line; fenced blocks are code."""
    fenced = False
    for number, line in enumerate(text.split("\n"), 1):
        if FENCE.match(line):
            fenced = not fenced
            yield number, line, True
        else:
            yield number, line, fenced


def headings(text):
    """(slug, anchor) of every heading, in order: the anchor numbered as
    GitHub numbers a slug that came before."""
    seen = {}
    result = []
    for _, line, code in lines_outside_code(text):
        match = None if code else HEADING.match(line)
        if match:
            base = slug(match.group(2))
            n = seen.get(base, 0)
            seen[base] = n + 1
            result.append((base, base if n == 0 else "%s-%d" % (base, n)))
    return result


def anchors(text):
    return [anchor for _, anchor in headings(text)]


def links(text):
    """(line number, target) of every link outside code."""
    for number, line, code in lines_outside_code(text):
        if code:
            continue
        for match in LINK.finditer(CODE.sub(lambda m: " " * len(m.group(0)), line)):
            yield number, match.group(2)


def external(target):
    return re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE) is not None


def check_file(path, text=None, name=None):
    """The dead links of one Markdown file, as messages."""
    if text is None:
        text = open(path, encoding="utf-8").read()
    name = name or path
    own = set(anchors(text))
    dead = []
    for number, target in links(text):
        if external(target):
            continue
        file_part, _, anchor = target.partition("#")
        if file_part:
            linked = os.path.normpath(os.path.join(os.path.dirname(path), file_part))
            if not os.path.exists(linked):
                dead.append("%s:%d: %s: no such file" % (name, number, target))
                continue
            if not anchor:
                continue
            if not linked.endswith(".md") or os.path.isdir(linked):
                dead.append("%s:%d: %s: an anchor into a file without headings" % (name, number, target))
                continue
            targets = set(anchors(open(linked, encoding="utf-8").read()))
        else:
            targets = own
        if anchor not in targets:
            dead.append("%s:%d: %s: no heading of that anchor" % (name, number, target))
    return dead


def guide_pages(source):
    """doc/README.md and the pages it links, in order of their first link."""
    doc = os.path.join(source, "doc")
    index = os.path.join(doc, "README.md")
    pages = [index]
    for _, target in links(open(index, encoding="utf-8").read()):
        file_part = target.partition("#")[0]
        if file_part and not external(target):
            page = os.path.normpath(os.path.join(doc, file_part))
            if page not in pages:
                pages.append(page)
    return pages


def guide(source):
    """The guide's text, or raises ValueError for a link that leaves it."""
    pages = guide_pages(source)
    texts = [open(page, encoding="utf-8").read() for page in pages]
    # Each page's anchors, as the page has them and as the one file has them.
    seen = {}
    moved = {}
    for page, text in zip(pages, texts):
        moved[page] = {}
        for base, local in headings(text):
            n = seen.get(base, 0)
            seen[base] = n + 1
            moved[page][local] = base if n == 0 else "%s-%d" % (base, n)
        # A link to the page itself leads to its title.
        moved[page][""] = moved[page][headings(text)[0][1]]

    out = []
    for page, text in zip(pages, texts):
        lines = []
        for number, line, code in lines_outside_code(text):
            if not code:
                def rewrite(match, page=page, number=number):
                    label, target = match.group(1), match.group(2)
                    if external(target):
                        return match.group(0)
                    file_part, _, anchor = target.partition("#")
                    linked = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) \
                        if file_part else page
                    if linked not in moved or anchor not in moved[linked]:
                        raise ValueError("%s:%d: %s leads out of the guide, or nowhere"
                                         % (os.path.relpath(page, source), number, target))
                    return "%s(#%s)" % (label, moved[linked][anchor])
                line = rewrite_outside_code_spans(line, rewrite)
            lines.append(line)
        out.append("\n".join(lines).strip("\n") + "\n")
    return "\n".join(out)


def rewrite_outside_code_spans(line, rewrite):
    """LINK.sub on the parts of a line that are not `code`."""
    parts = []
    last = 0
    for span in CODE.finditer(line):
        parts.append(LINK.sub(rewrite, line[last:span.start()]))
        parts.append(span.group(0))
        last = span.end()
    parts.append(LINK.sub(rewrite, line[last:]))
    return "".join(parts)


def main(argv):
    if len(argv) >= 2 and argv[0] == "guide" and argv[1] == "--source":
        source, out = argv[2], argv[3]
        try:
            text = guide(source)
        except ValueError as error:
            print("docs: %s" % error, file=sys.stderr)
            return 1
        with open(out, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        return 0
    if len(argv) >= 1 and argv[0] == "check":
        dead = []
        if len(argv) == 3 and argv[1] == "--source":
            source = argv[2]
            files = [os.path.join(source, name) for name in ("README.md", "CHANGELOG.md")]
            doc = os.path.join(source, "doc")
            files += sorted(os.path.join(doc, n) for n in os.listdir(doc) if n.endswith(".md"))
            for path in files:
                dead += check_file(path, name=os.path.relpath(path, source))
            try:
                text = guide(source)
                dead += check_file(os.path.join(source, "doc", "guide.md"), text,
                                   name="the packager's guide")
            except ValueError as error:
                dead.append(str(error))
            checked = "%d files and the packager's guide" % len(files)
        else:
            for path in argv[1:]:
                dead += check_file(path)
            checked = " ".join(argv[1:])
        for line in dead:
            print(line)
        if dead:
            print("%d dead link(s)" % len(dead))
            return 1
        print("every relative link leads somewhere: %s" % checked)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
