# What both manual-page scripts write their roff text with; given to awk
# before either of them (awk -f roff_lines.awk -f help_to_man.awk).

# Text lines of at most 79 bytes, broken at blanks; roff fills them again.
function wrapped(text,    out, cut) {
  out = ""
  while (length(text) > 79) {
    cut = 79
    while (cut > 1 && substr(text, cut, 1) != " ") cut--
    if (cut <= 1) break
    out = out substr(text, 1, cut - 1) "\n"
    text = substr(text, cut + 1)
    if (text ~ /^[.']/) text = "\\&" text
  }
  return out text
}
