#!/usr/bin/env python3
"""Writes the page's files from their templates: the form's texts, words,
places and sizes and the list's line height as Unit1.ui gives them, the
start-up list, so that the first paint needs no script, and each file's
address and hash, so that a file cut short, changed or of another release
is refused as a whole, and a browser's caches, which know a file by its
address, never hand out one release's file for another's. Nothing is inline
that a school's security policy would block.

    make_page.py --ui UI --cells PROGRAM --site DIR --scripts SOURCES FILE... \
                 --fetched FILE... --page TEMPLATE OUTPUT [--page TEMPLATE OUTPUT ...]

The scripts are written into the site in the order given, each after the
modules it imports; a template may name the address and hash of a file of
the site written before it: @ADDRESS file@, @INTEGRITY file@, and the
table of the files that the page's scripts fetch: @FETCHED_FILES@.
"""
import argparse
import base64
import hashlib
import html
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

arguments = argparse.ArgumentParser()
arguments.add_argument("--ui", required=True)
arguments.add_argument("--cells", required=True, metavar="PROGRAM", help="prints how many cells the field has")
arguments.add_argument("--site", required=True, metavar="DIR")
arguments.add_argument("--scripts", nargs="+", required=True, metavar=("SOURCES", "FILE"))
arguments.add_argument("--fetched", nargs="+", required=True, metavar="FILE")
arguments.add_argument("--page", nargs=2, action="append", required=True, metavar=("TEMPLATE", "OUTPUT"))
options = arguments.parse_args()
cells = int(subprocess.run([options.cells], check=True, capture_output=True, text=True).stdout)
form = ElementTree.parse(options.ui).getroot().find("widget")


def rectangle(name):
    rect = form.find(f".//widget[@name='{name}']/property[@name='geometry']/rect")
    return [rect.find(side).text for side in ("x", "y", "width", "height")]


# Each control's rectangle in its parent, as custom properties the style
# places it by, of no weight of their own, so that any rule of the style
# may set them otherwise.
places = [f":where(#{widget.get('name')}) {{ --x: {x}px; --y: {y}px; --width: {width}px; --height: {height}px; }}"
          for widget in form.iter("widget") if widget is not form
          for x, y, width, height in [rectangle(widget.get("name"))]]
line_height = form.find(".//widget[@name='ListBox1']/property[@name='ItemHeight']/number").text
places.append(f":where(#ListBox1) {{ --line: {line_height}px; }}")
_, _, panel_width, panel_height = rectangle("Panel1")
# The lowest of the targets a finger presses: the buttons, the box, and the
# list's lines, as the settings' test counts them.
target_height = min([int(line_height)] + [int(rectangle(widget.get("name"))[3]) for widget in form.iter("widget")
                                          if widget.get("class") in ("QPushButton", "TBitBtn", "TEdit")])
places.append(f":root {{ --panel-width: {panel_width}; --panel-height: {panel_height}; --panel-target-height: {target_height}; }}")


def site_file(name):
    with open(os.path.join(options.site, name), "rb") as file:
        return file.read()


def integrity(name):
    return "sha384-" + base64.b64encode(hashlib.sha384(site_file(name)).digest()).decode()


# The file's name, with its own hash as the query, which servers ignore.
def address(name):
    return f"{name}?{hashlib.sha256(site_file(name)).hexdigest()[:16]}"


# A script as the site has it: its modules imported by their addresses.
def write_script(sources, name):
    with open(os.path.join(sources, name), encoding="utf-8") as source:
        text = re.sub(r'(\bfrom ")\./([\w.]+\.js)(")', lambda m: f"{m[1]}./{address(m[2])}{m[3]}", source.read())
    with open(os.path.join(options.site, name), "w", encoding="utf-8") as target:
        target.write(text)


# A control's caption, title or text, an access key's letter underlined,
# and its name for a screen reader: @TEXT name@, @NAME name@.
def texts():
    for widget in form.iter("widget"):
        name = widget.get("name")
        for kind in ("windowTitle", "text", "title"):
            if (text := widget.find(f"property[@name='{kind}']/string")) is not None:
                plain, *marked = re.split(r"&(.)", text.text)
                yield f"@TEXT {name}@", html.escape(plain) + "".join(
                    f"<u>{html.escape(part)}</u>" if i % 2 == 0 else html.escape(part) for i, part in enumerate(marked))
        if (text := widget.find("property[@name='accessibleName']/string")) is not None:
            yield f"@NAME {name}@", html.escape(text.text, quote=True)
        # The words a control's handlers say or show, its own properties in
        # the form file: @WORD name property@, for an attribute.
        for word in widget.findall("property[@stdset='0']"):
            if (text := word.find("string")) is not None:
                yield f"@WORD {name} {word.get('name')}@", html.escape(text.text, quote=True)


# Each control whose caption marks an access key names it, as the form's
# controls are found by their ids: id="name" aria-keyshortcuts="Alt+W".
def access_keys(text):
    for widget in form.iter("widget"):
        caption = widget.find("property[@name='text']/string")
        if caption is not None and (marked := re.search(r"&(.)", caption.text)):
            text = text.replace(f'id="{widget.get("name")}"',
                                f'id="{widget.get("name")}" aria-keyshortcuts="Alt+{marked[1].upper()}"')
    return text


def start_letter():
    return form.find("property[@name='StartLetter']/string").text


sources, *scripts = options.scripts
for script in scripts:
    write_script(sources, script)
fetched = {f"./{name}": {"address": f"./{address(name)}", "integrity": integrity(name)} for name in options.fetched}

values = {
    "@FORM_PLACES@": "\n".join(places),
    "@START_LINES@": "\n".join(f'<li role="option" id="Zeile{i}">{html.escape(start_letter())}</li>'
                               for i in range(cells)),
    "@FETCHED_FILES@": json.dumps(fetched, indent=1),
    "@DESCRIPTION@": f"Füllt ein Feld von {cells} Zellen nach einer von fünf Regeln mit Buchstaben.",
}
values.update(texts())
for template, output in options.page:
    with open(template, encoding="utf-8") as source:
        text = source.read()
    for placeholder, value in values.items():
        text = text.replace(placeholder, value)
    text = re.sub(r"@ADDRESS ([\w.]+)@", lambda m: address(m[1]), text)
    text = re.sub(r"@INTEGRITY ([\w.]+)@", lambda m: integrity(m[1]), text)
    text = access_keys(text)
    # A word the form file does not give stops the build.
    if missing := re.findall(r"@[A-Z_]+(?: [A-Za-z0-9]+)*@", text):
        sys.exit(f"{template}: the form file gives no {', '.join(sorted(set(missing)))}")
    with open(output, "w", encoding="utf-8") as target:
        target.write(text)
