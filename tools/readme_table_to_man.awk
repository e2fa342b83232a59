# Turns the first table under a heading of README.md into .TP entries for
# the manual page: the first column the tag, the others the text, joined by
# "; " (or -v joiner=TEXT). Usage:
#   awk -v heading='## Error numbers' -f roff_lines.awk -f readme_table_to_man.awk README.md

function roff(text,    out, code) {
  gsub(/\\/, "\\e", text)
  out = ""
  # `name` is a name to type or a file: bold.
  while (match(text, /`[^`]*`/)) {
    code = substr(text, RSTART + 1, RLENGTH - 2)
    out = out substr(text, 1, RSTART - 1) "\\fB" code "\\fR"
    text = substr(text, RSTART + RLENGTH)
  }
  out = out text
  sub(/^[.']/, "\\\\&&", out)
  return out
}
function trim(text) { gsub(/^ +| +$/, "", text); return text }

BEGIN { if (joiner == "") joiner = "; " }
$0 == heading { found = 1; next }
found && /^## / { exit }
found && /^\|/ {
  rows++
  if (rows <= 2) next  # the header and its rule
  n = split($0, cells, "|")
  text = ""
  for (i = 3; i < n; i++) text = text (text == "" ? "" : joiner) trim(cells[i])
  print ".TP\n" wrapped(roff(trim(cells[2]))) "\n" wrapped(roff(text))
  next
}
found && rows > 0 { exit }
END {
  if (!found || rows <= 2) { print "no table under " heading > "/dev/stderr"; exit 1 }
}
