# shellcheck shell=bash
# Sourced by the screenshot scripts. take_screenshot FILE writes a PNG of
# the whole virtual screen cut to what is on it (the program's window on an
# empty screen). The display may still be drawing what a program handed
# it: pictures are taken until two in a row are the same and show more
# than the bare screen.
take_screenshot() {
  local file=$1 next="$1.next.png"
  import -window root -trim +repage "$file" 2>/dev/null
  for _ in $(seq 20); do
    import -window root -trim +repage "$next" 2>/dev/null
    if cmp -s "$next" "$file" && [ "$(identify -format %w "$next")" -gt 100 ]; then
      break
    fi
    mv "$next" "$file"
  done
  rm -f "$next"
}
