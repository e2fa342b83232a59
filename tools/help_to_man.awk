# Turns one help text of tvxtest (`tvxtest [COMMAND] --help`) into roff for
# its manual page: the description and usage as paragraphs, each positional
# and option as a .TP entry, the closing notes as paragraphs with their
# indented blocks (formats, examples) kept as they are laid out.
# With -v options_only=1 only the entries are written. Usage:
#   tvxtest COMMAND --help | awk -f roff_lines.awk -f help_to_man.awk

function roff(text) {
  gsub(/\\/, "\\e", text)
  sub(/^[.']/, "\\\\&&", text)
  return text
}
# The names of an entry, "-o,--output FILE REQUIRED", as a tag: the names
# bold (their dashes as minus signs), the value's name in italics.
function tag(names,    words, n, i, out, flags, f, k, word) {
  n = split(names, words, " ")
  out = ""
  k = split(words[1], flags, ",")
  for (f = 1; f <= k; f++) {
    word = flags[f]
    gsub(/-/, "\\-", word)
    out = out (f > 1 ? ", " : "") "\\fB" word "\\fR"
  }
  for (i = 2; i <= n; i++) {
    if (words[i] == "REQUIRED") out = out " (required)"
    else out = out " \\fI" words[i] "\\fR"
  }
  return out
}
function end_entry() {
  sub(/^ +/, "", description)
  if (entry != "") print ".TP\n" tag(entry) "\n" wrapped(roff(description))
  entry = ""
}
function end_block() {
  if (block) print ".fi\n.RE"
  block = 0
}

BEGIN { part = "description" }

part == "description" && /^Usage: / {
  if (!options_only) {
    if (about != "") print wrapped(roff(about))
    usage = substr($0, 8)
    print ".PP\nUsage:\n.B " roff(usage)
  }
  part = "entries"
  next
}
part == "description" { about = about (about == "" ? "" : " ") $0; next }

part == "entries" && /^(Positionals|Options|Subcommands):$/ { end_entry(); heading = $0; next }
part == "entries" && /^    / { description = description " " substr($0, match($0, /[^ ]/)); next }
part == "entries" && /^  [^ ]/ {
  end_entry()
  if (heading == "Subcommands:") next  # each has its own section
  line = substr($0, 3)
  gap = match(line, /   +/)
  if (gap == 0) { entry = line; description = "" }
  else { entry = substr(line, 1, gap - 1); description = substr(line, gap + RLENGTH) }
  sub(/^ +/, "", description)
  next
}
part == "entries" && /^$/ { end_entry(); next }
part == "entries" { end_entry(); part = "notes"; if (options_only) exit }

part == "notes" && /^$/ { end_block(); paragraph = 1; next }
part == "notes" && /^ / {
  if (!block) print ".RS 4\n.nf"
  block = 1
  print roff(substr($0, 3))
  next
}
part == "notes" {
  end_block()
  if (paragraph || !started) print ".PP"
  paragraph = 0
  started = 1
  print roff($0)
}

END { end_entry(); end_block() }
