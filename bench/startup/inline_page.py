#!/usr/bin/env python3
"""Writes the built page (dist/index.html) as one self-contained HTML file: its module script
and style sheet put inline, so that a bare web view can load it without the program's schemes.

    inline_page.py DIST OUT.html
"""
import pathlib
import re
import sys


def main():
    dist, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    html = (dist / "index.html").read_text()

    def script(match):
        code = (dist / match.group(1).lstrip("/")).read_text()
        return '<script type="module">' + code.replace("</script", "<\\/script") + "</script>"

    def style(match):
        return "<style>" + (dist / match.group(1).lstrip("/")).read_text() + "</style>"

    html, scripts = re.subn(r'<script type="module" crossorigin src="([^"]+)"></script>', script, html)
    html, styles = re.subn(r'<link rel="stylesheet" crossorigin href="([^"]+)">', style, html)
    if scripts != 1 or styles != 1:
        sys.exit(f"inline_page.py: expected one module script and one style sheet in {dist}/index.html")
    out.write_text(html)


if __name__ == "__main__":
    main()
