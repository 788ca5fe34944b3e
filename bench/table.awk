# SPDX-License-Identifier: MIT
# The table of bench/report.sh: reads its rows (figure, measured, unit, reference text,
# reference number, target, separated by tabs), prints them in columns with whether each
# meets its target, and exits with code 1, naming each one, when a figure misses its target
# or was not measured. Usage: awk -F'\t' -f table.awk ROWS

# Whether m (measured) meets the target as the table states it, r being the
# reference number; "?" for a target this does not read.
function check(target, m, r,   t, bound) {
  if (target == "-") return "-"
  split(target, t, " ")
  if (t[1] == "within" && t[2] ~ /^[0-9.]+$/) return (m >= -t[2] && m <= t[2]) ? "yes" : "NO"
  if (t[2] ~ /^[0-9.]+$/ && t[3] == "x" && t[4] == "reference" && r > 0) bound = t[2] * r
  else if (t[2] ~ /^[0-9.]+$/ && t[3] != "x") bound = t[2] + 0
  else return "?"
  if (t[1] == ">=") return (m >= bound) ? "yes" : "NO"
  if (t[1] == "<=") return (m <= bound) ? "yes" : "NO"
  return "?"
}
{
  figure[NR] = $1; measured[NR] = ($2 == "" ? "n/a" : $2 ($3 == "" ? "" : " " $3)); reference[NR] = $4
  target[NR] = $6; met[NR] = check($6, $2 + 0, $5 + 0)
  if ($2 == "" && met[NR] != "?") met[NR] = ($6 == "-") ? "-" : "NO DATA"
  for (c = 1; c <= 5; c++) {
    v = (c == 1) ? figure[NR] : (c == 2) ? measured[NR] : (c == 3) ? reference[NR] : (c == 4) ? target[NR] : met[NR]
    if (length(v) > w[c]) w[c] = length(v)
  }
}
END {
  split("figure|measured|reference|target|met", head, "|")
  for (c = 1; c <= 5; c++) if (length(head[c]) > w[c]) w[c] = length(head[c])
  line = ""
  for (c = 1; c <= 5; c++) { line = line sprintf("%-" w[c] "s", head[c]) (c < 5 ? " | " : "") }
  print line
  line = ""
  for (c = 1; c <= 5; c++) { s = ""; for (k = 0; k < w[c]; k++) s = s "-"; line = line s (c < 5 ? "-+-" : "") }
  print line
  for (i = 1; i <= NR; i++) {
    printf "%-" w[1] "s | %-" w[2] "s | %-" w[3] "s | %-" w[4] "s | %s\n", figure[i], measured[i], reference[i], target[i], met[i]
  }
  fflush()
  missed = 0
  for (i = 1; i <= NR; i++) {
    if (met[i] != "NO" && met[i] != "NO DATA" && met[i] != "?") continue
    if (missed++ == 0) print "" > "/dev/stderr"
    if (met[i] == "NO")
      printf "Missed its target: %s: %s, target %s\n", figure[i], measured[i], target[i] > "/dev/stderr"
    else if (met[i] == "?")
      printf "Target not understood: %s: %s\n", figure[i], target[i] > "/dev/stderr"
    else
      printf "Not measured: %s (target %s)\n", figure[i], target[i] > "/dev/stderr"
  }
  if (missed) exit 1
  print "\nEvery figure meets its target."
}
