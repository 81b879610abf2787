# Puts a metadata extraction (isql -x) in a form that two databases with the same objects share
# whatever order they were made in: every block (the text between blank lines) on one record, the
# column lines of a table in name order, the records sorted by the caller. The database's path is
# dropped.
BEGIN { RS = ""; FS = "\n" }
{
  if ($1 ~ /^\/\* CREATE DATABASE/) next
  n = 0; cab = ""
  for (i = 1; i <= NF; i++) {
    l = $i
    if (l ~ /^\/\* Table: /) { cab = l; continue }
    if (l ~ /^CREATE (GLOBAL TEMPORARY )?TABLE /) {
      p = index(l, "(")
      tab = substr(l, 1, p)
      l = substr(l, p + 1)
    }
    if (tab != "") {
      sub(/^ +/, "", l); sub(/,$/, "", l)
      if (l ~ /^(CONSTRAINT|PRIMARY KEY|UNIQUE)/ || l ~ /^\)/) { fim[++nf] = l; continue }
      if (l ~ /\)( ON COMMIT (DELETE|PRESERVE) ROWS)?;$/ && l !~ /\(.*\)( ON COMMIT (DELETE|PRESERVE) ROWS)?;$/) {
        sufixo = l; sub(/^.*\)/, ")", sufixo); sub(/\)( ON COMMIT (DELETE|PRESERVE) ROWS)?;$/, "", l); fim[++nf] = sufixo
      }
      col[++n] = l
      continue
    }
    out = out (out == "" ? "" : "\x01") l
  }
  if (tab != "") {
    # insertion sort of the columns
    for (i = 2; i <= n; i++) { v = col[i]; j = i - 1; while (j > 0 && col[j] > v) { col[j + 1] = col[j]; j-- } col[j + 1] = v }
    r = cab "\x01" tab
    for (i = 1; i <= n; i++) r = r "\x01  " col[i]
    for (i = 1; i <= nf; i++) r = r "\x01" fim[i]
    print r
  } else if (out != "") print out
  tab = ""; out = ""; nf = 0; delete col; delete fim
}
