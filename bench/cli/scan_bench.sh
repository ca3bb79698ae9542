#!/usr/bin/env bash
# Speed of `tintlore-cli scan` over a generated tree of forms and sources, paired with ripgrep.
# Usage: bench/cli/scan_bench.sh [CLI] [MEGABYTES] [TREE]
#   CLI        the executable (default build/default/cli/tintlore-cli)
#   MEGABYTES  about how much to generate (default 200)
#   TREE       where (default /tmp/tintlore-scan-tree; made once, reused while its size fits)
#   PALETTE    (environment) how many distinct custom colours the tree uses (default 500); each one
#              costs a nearest-name search the first time it is met
# Prints MB/s by wall clock and by CPU time (user + system), best of three runs, output to a file.
# When ripgrep (rg) is installed, it then runs in turn with tintlore-cli, three times each, over the
# same files with a pattern for the same constructs (colour names, members, casts, Color = numbers),
# and the best wall times and their ratio are printed.
set -euo pipefail
cli=${1:-build/default/cli/tintlore-cli}
megabytes=${2:-200}
tree=${3:-/tmp/tintlore-scan-tree}
palette=${PALETTE:-500}

bytes_of() { du -sb --apparent-size "$1" | cut -f1; }

if [ ! -d "$tree" ] || [ "$(bytes_of "$tree")" -lt $((megabytes * 1000000)) ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  # ~100 kB per file; a third each .dfm, .pas and .fmx, in 20 project folders.
  awk -v dir="$tree" -v total=$((megabytes * 1000000)) -v seed=7 -v palette_size="$palette" '
    function colour() {
      r = rand()
      if (r < 0.3) return names[int(rand() * nn)]
      if (r < 0.6) return sprintf("$00%06X", palette[int(rand() * np)])
      if (r < 0.8) return sprintf("%d", palette[int(rand() * np)])
      return "clWeb" webs[int(rand() * nw)]
    }
    function dfm(f, i) {
      printf("  object Panel%d: TPanel\n    Left = %d\n    Top = %d\n    Width = 185\n    Height = 41\n", i, i % 640, i % 480) > f
      printf("    Caption = %cPanel %d%c\n    Color = %s\n    Font.Charset = DEFAULT_CHARSET\n", 39, i, 39, colour()) > f
      printf("    Font.Color = %s\n    Font.Height = -11\n    Font.Name = %cTahoma%c\n    ParentBackground = False\n    TabOrder = %d\n  end\n", colour(), 39, 39, i) > f
    }
    function pas(f, i) {
      printf("procedure TForm1.Button%dClick(Sender: TObject);\nvar\n  I, Total: Integer;\nbegin\n", i) > f
      printf("  Label%d.Font.Color := %s;\n  if Edit1.Text = %c%c then\n    ShowMessage(%cEmpty%c);\n", i, colour(), 39, 39, 39, 39) > f
      printf("  for I := 0 to ListBox1.Items.Count - 1 do\n    Total := Total + StrToIntDef(ListBox1.Items[I], 0);\n") > f
      printf("  Shape%d.Brush.Color := TColor($00%06X);\n  Caption := IntToStr(Total);\nend;\n\n", i, palette[int(rand() * np)]) > f
    }
    function fmx(f, i) {
      printf("  object Rectangle%d: TRectangle\n    Position.X = %d.000000000000000000\n    Position.Y = 8.000000000000000000\n", i, i % 640) > f
      printf("    Size.Width = 185.000000000000000000\n    Size.PlatformDefault = False\n    Fill.Color = cla%s\n", fmxs[int(rand() * nf)]) > f
      printf("    Stroke.Color = xFF%06X\n  end\n", palette[int(rand() * np)]) > f
    }
    BEGIN {
      srand(seed)
      # Projects keep a palette of their own colours and use them again and again.
      np = palette_size
      for (k = 0; k < np; k++) palette[k] = int(rand() * 16777216)
      nn = split("clBtnFace clWindow clWindowText clHighlight clRed clNavy clSilver clGray clWhite clBlack clInfoBk clMoneyGreen", names, " ")
      nw = split("AliceBlue Tomato Gold SteelBlue Linen Crimson SeaGreen Orchid", webs, " ")
      nf = split("Aliceblue Tomato Gold Steelblue Linen Crimson Seagreen Orchid White Black", fmxs, " ")
      for (k = 1; k <= nn; k++) names[k - 1] = names[k]
      for (k = 1; k <= nw; k++) webs[k - 1] = webs[k]
      for (k = 1; k <= nf; k++) fmxs[k - 1] = fmxs[k]
      written = 0; n = 0
      while (written < total) {
        kind = n % 3
        sub_dir = dir "/project" (n % 20)
        if (n < 20) system("mkdir -p " sub_dir)
        ext = kind == 0 ? "dfm" : (kind == 1 ? "pas" : "fmx")
        f = sub_dir "/unit" n "." ext
        if (kind == 1) printf("unit Unit%d;\n\ninterface\n\nuses Vcl.Graphics;\n\nimplementation\n\n", n) > f
        else printf("object Form%d: TForm%d\n  Caption = %cForm%c\n  Color = clBtnFace\n", n, n, 39, 39) > f
        for (i = 0; i < 320; i++) { if (kind == 0) dfm(f, i); else if (kind == 1) pas(f, i); else fmx(f, i) }
        if (kind == 1) print "end." > f; else print "end" > f
        close(f)
        written += kind == 0 ? 100000 : (kind == 1 ? 105000 : 80000)
        n++
      }
    }'
fi

size=$(bytes_of "$tree")
files=$(find "$tree" -type f | wc -l)
work=$(mktemp -d /tmp/tintlore-scan-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Warm the page cache so the figure is the scan, not the disk.
cat $(find "$tree" -type f) > /dev/null

source "$(dirname "$0")/timing.sh"
best_of_three $((size / 1000000)) /dev/null "$work/out" "$cli" scan "$tree"
hits=$(wc -l < "$work/out")
echo "scan: $((size / 1000000)) MB in $files files, $hits colours found"
echo "  wall clock: $best_wall MB/s   CPU (user+sys): $best_cpu MB/s   (best of 3)"

if command -v rg > /dev/null; then
  pattern='\b(cl[A-Z][A-Za-z0-9]*|cla[A-Z][a-z]*|TAlphaColor(s|Rec)?\.[A-Za-z]+|TColor\(|[A-Za-z.]*Color *:?= *[-$x0-9]+)'
  best_cli=999999; best_rg=999999
  for _ in 1 2 3; do
    /usr/bin/time -f "%e" -o "$work/t" "$cli" scan "$tree" > "$work/out" 2> /dev/null || true
    best_cli=$(awk -v a="$best_cli" -v b="$(tail -n 1 "$work/t")" 'BEGIN { print (b < a ? b : a) }')
    /usr/bin/time -f "%e" -o "$work/t" rg --no-ignore --no-heading -n --column -o \
      -g '*.{pas,dpr,inc,dfm,fmx,lfm}' "$pattern" "$tree" > "$work/rg" 2> /dev/null || true
    best_rg=$(awk -v a="$best_rg" -v b="$(tail -n 1 "$work/t")" 'BEGIN { print (b < a ? b : a) }')
  done
  version=$(rg --version | sed -n '1s/^ripgrep \([^ ]*\).*/\1/p')
  echo "paired with ripgrep $version, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg) at the end:"
  echo "  tintlore-cli ${best_cli} s   rg ${best_rg} s ($(wc -l < "$work/rg") matches)   ratio" \
       "$(awk -v a="$best_cli" -v b="$best_rg" 'BEGIN { printf("%.2f", b > 0 ? a / b : 0) }')   (best wall of 3 each, in turn)"
fi
