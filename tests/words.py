#!/usr/bin/env python3
"""Prints what form.json states that the user reads and a screen reader says,
for the tests in shell:

    words.py text KEY            title, startLetter, boxOpenCaption, ...
    words.py caption CONTROL     a control's caption, without its access key's mark
    words.py accessible CONTROL  a control's accessible name
    words.py cell N              what a line tells of cell N
    words.py pattern SENTENCE PART...
                                 the sentence as an extended regular expression,
                                 each part filled in a text, or a pattern after "re:"
    words.py escaped TEXT...     texts as a pattern that matches them alone
"""
import json
import os
import re
import sys

form = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "form.json"), encoding="utf-8"))


def escaped(text):
    return re.sub(r"([][.*+?^${}()|\\])", r"\\\1", text)


def pattern(sentence, parts):
    # Split at its markers, the sentence alternates its own text and a
    # marker's number.
    pieces = re.split(r"%(\d)", form["sentences"][sentence])
    for i in range(1, len(pieces), 2):
        part = parts[int(pieces[i]) - 1]
        pieces[i] = part[3:] if part.startswith("re:") else escaped(part)
    pieces[::2] = map(escaped, pieces[::2])
    return "".join(pieces)


command, *arguments = sys.argv[1:]
captions = {control["name"]: control["text"].replace("&", "") for control in form["controls"]}
print({
    "text": lambda key: form[key],
    "caption": lambda control: captions[control],
    "accessible": lambda control: form["accessibleNames"][control],
    "cell": lambda cell: form["cellWord"].replace("%1", cell),
    "pattern": lambda sentence, *parts: pattern(sentence, parts),
    "escaped": lambda *texts: " ".join(map(escaped, texts)),
}[command](*arguments))
