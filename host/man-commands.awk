# The list of commands in the manual page that help2man makes of `trevalto-host --help`: help2man
# gives each command two indented paragraphs, its forms and its description (which starts with
# the rest of a form too long for one line, "[...", when there is one). Here each command becomes
# its forms in bold, one on a line, with its description indented under them.
#   awk -v out=PAGE.1 -f man-commands.awk PAGE.1.help2man
function close_entry() { if (mode == "description") print ".RE" > out; mode = "" }
function form(line) {
  gsub(/\\f[BRIP]|\\[,\/]/, "", line)
  if (forms++) print ".br" > out
  print ".B " line > out
}
/^\.SS "Commands:"$/ { commands = 1; print > out; next }
commands && /^\.S[HS] / { close_entry(); commands = 0 }
commands && /^\.IP$/ { paragraph = 1; next }
commands && paragraph {
  paragraph = 0
  if (mode == "forms") {
    if ($0 ~ /^\[/) { print ".br" > out; forms = 0; form("\\ \\ \\ \\ " $0) }
    print ".RS" > out; mode = "description"
    if ($0 ~ /^\[/) next
  } else {
    close_entry(); print ".PP" > out; mode = "forms"; forms = 0
  }
}
commands && mode == "forms" { form($0); next }
{ print > out }
END { close_entry() }
