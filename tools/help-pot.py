#!/usr/bin/python3
"""Writes the message template of the shipped help to standard output:

    /usr/bin/python3 tools/help-pot.py > /tmp/help.pot
    msgmerge --update --no-fuzzy-matching po/de/help.po /tmp/help.pot

Its entries are the texts the program looks up in the message catalogues
(context "help") when it shows the help of data/help-src: each entry of
korvant.hlp and ax9.hlp as one text (its lines joined by line ends, read as
the program reads an entry), the labels of the help images that hold words,
the information texts of the image catalogue ax9.dbh, and the texts the
help lookup and the image viewer write themselves (the string literals of
Tr("help", ...), TrCp850("help", ...) and ViewerText(...) in their sources,
and the viewer's action lines "-----  ...").
"""

import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
HELP = os.path.join(ROOT, "data", "help-src")
SOURCES = ["src/messages/HelpTexts.cpp", "src/messages/PlotFile.cpp", "src/shell/HelpImages.cpp"]
LITERAL = r'"((?:[^"\\]|\\.)*)"'
PROGRAM_TEXT = re.compile(r'(?:TrCp850|Tr)\("help",\s*' + LITERAL + r'|ViewerText\(' + LITERAL +
                          r'|"(-----[^"]*)"')
ENTRY_LINES = 5


def number_of(line):
    """The help number of a line: its first four characters as an integer."""
    head = line[:4].strip(" ")
    return int(head) if head.isdigit() else -1


def help_entries(name):
    """(number, image, lines) of every entry of a help file, in file order,
    collected as the program collects them (see src/messages/HelpFile.cpp)."""
    with open(os.path.join(HELP, name), encoding="utf-8") as f:
        lines = [l.rstrip("\r\n") for l in f]
    entries = []
    i = 0
    while i < len(lines):
        n = number_of(lines[i])
        if n < 0:
            i += 1
            continue
        if i + 1 >= len(lines):
            break
        if n % 5 == 0:
            image = lines[i].split(":", 1)[1].strip(" ") if ":" in lines[i] else ""
            text = [lines[i + 1]]
            j = i + 2
            while j < len(lines) and len(text) < ENTRY_LINES:
                m = number_of(lines[j])
                if m < 0:
                    text.append(lines[j])
                    j += 1
                    continue
                if m % 5 == 0:
                    break
                if 1 <= m - n <= 4 and j + 1 < len(lines):
                    text.append(lines[j + 1])
                j += 2
            entries.append((n, image, text))
        i += 2
    return entries


# Words of the labels that are symbols, alike in every language (the help
# tests hold the same list).
SYMBOLS = {"Mb", "Fx", "Ft", "Fr", "Rn", "De", "Den", "Di", "Din", "alpha", "beta", "kappa", "nu",
           "rho", "pi"}


def has_words(label):
    """Whether a label holds a word (two letters or more) that is no symbol."""
    return any(w not in SYMBOLS for w in re.findall(r"[A-Za-zÀ-ÖØ-öø-ÿ]{2,}", label))


def image_labels(name):
    """The labels of a help image that hold words."""
    with open(os.path.join(HELP, name), encoding="utf-8") as f:
        data = f.read()
    labels = []
    for label in re.findall(r"LB([^\x03]*)\x03", data):
        if has_words(label) and label not in labels:
            labels.append(label)
    return labels


def catalogue_texts():
    with open(os.path.join(HELP, "ax9.dbh"), encoding="utf-8") as f:
        return [m.group(1) for m in (re.match(r'^"[^"]*","(.*)"\s*$', l) for l in f) if m]


def program_texts():
    """(source file, text) of the texts the help code writes itself."""
    out = []
    for source in SOURCES:
        with open(os.path.join(ROOT, source), encoding="utf-8") as f:
            code = f.read()
        for m in PROGRAM_TEXT.finditer(code):
            text = next(g for g in m.groups() if g is not None)
            out.append((source, text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")))
    return out


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def po_string(keyword, text):
    """keyword "text" for one line, keyword "" and one string per line for more."""
    if "\n" not in text:
        return "%s %s\n" % (keyword, quoted(text))
    parts = text.split("\n")
    out = '%s ""\n' % keyword
    for k, part in enumerate(parts):
        out += quoted(part + ("\\n" if k < len(parts) - 1 else "")).replace("\\\\n\"", "\\n\"") + "\n"
    return out


def texts():
    """(comment, French text) of every help text, in the order of the files."""
    out = [("written by " + source, text) for source, text in program_texts()]
    for name in ("korvant.hlp", "ax9.hlp"):
        for n, image, lines in help_entries(name):
            out.append(("help %d" % n + (", image %s" % image if image else ""), "\n".join(lines)))
    for name in sorted(f for f in os.listdir(HELP) if f.endswith(".plt")):
        for label in image_labels(name):
            out.append(("label of the help image %s" % name, label))
    for info in catalogue_texts():
        out.append(("information of an image in the catalogue ax9.dbh", info))
    return out


def main():
    sys.stdout.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
    seen = set()
    for comment, text in texts():
        if text in seen:
            continue
        seen.add(text)
        sys.stdout.write("\n#. %s\nmsgctxt \"help\"\n" % comment)
        sys.stdout.write(po_string("msgid", text))
        sys.stdout.write('msgstr ""\n')


if __name__ == "__main__":
    main()
