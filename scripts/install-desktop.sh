#!/usr/bin/env bash
# Makes the program known to the desktop of the current user: its menu entry, its icon and the project
# file type (*.kvx, or a file that begins with "[FILE INFO]"), which it becomes the default program for.
#
#   scripts/install-desktop.sh [PROGRAM]        PROGRAM defaults to the release build's build/release/app/rivuve
#   scripts/install-desktop.sh --uninstall      takes away what the install wrote
#
# Everything goes under $XDG_DATA_HOME (default ~/.local/share); the default-program choice goes into
# $XDG_CONFIG_HOME/mimeapps.list (default ~/.config), which xdg-mime keeps.
set -euo pipefail
# "&" in the text a ${name//pattern/text} puts in stands for itself.
shopt -u patsub_replacement 2>/dev/null || true

here="$(cd "$(dirname "$0")/.." && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
config="${XDG_CONFIG_HOME:-$HOME/.config}"
type=application/x-rivuve-project
entry=rivuve.desktop

applications="$data/applications"
packages="$data/mime/packages"
icons="$data/icons/hicolor/48x48/apps"

fail() {
  echo "install-desktop: $*" >&2
  exit 1
}

for tool in update-mime-database update-desktop-database xdg-mime; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

# The program's path as one quoted argument of the entry's Exec line: inside the quotes ", `, $ and \
# take a backslash, then every backslash is doubled for the entry's own string escaping, and % is
# written %% so that it is not taken for a field code.
exec_argument() {
  local path="$1"
  path="${path//\\/\\\\}"
  path="${path//\"/\\\"}"
  path="${path//\`/\\\`}"
  path="${path//\$/\\\$}"
  path="${path//\\/\\\\}"
  path="${path//%/%%}"
  printf '"%s"' "$path"
}

# Removes folder and the folders above it up to (not including) top, as long as they are empty.
remove_empty() {
  local folder="$1" top="$2"
  while [ "$folder" != "$top" ] && [ -d "$folder" ] && rmdir "$folder" 2>/dev/null; do
    folder="$(dirname "$folder")"
  done
}

# The line the install added to mimeapps.list goes; a list left with nothing but its section header was
# made for that line alone and goes too.
forget_default() {
  local list="$config/mimeapps.list"
  [ -f "$list" ] || return 0
  local kept
  kept="$(grep -v -x -F "$type=$entry;" "$list" | grep -v -x -F "$type=$entry" || true)"
  if [ -z "$(printf '%s\n' "$kept" | grep -v -x -e '\[Default Applications\]' -e '' || true)" ]; then
    rm -f "$list"
  else
    printf '%s\n' "$kept" >"$list"
  fi
}

uninstall() {
  rm -f "$applications/$entry" "$packages/rivuve-mime.xml" "$icons/rivuve.png"
  # The rest of mime/ is built from packages/ alone: without a package of anyone's left it goes whole.
  if [ -d "$packages" ] && [ -n "$(ls -A "$packages")" ]; then
    update-mime-database "$data/mime"
  else
    rm -rf "$data/mime"
  fi
  if [ -d "$applications" ]; then
    if [ -z "$(ls -A "$applications" | grep -v -x -F mimeinfo.cache || true)" ]; then
      rm -f "$applications/mimeinfo.cache"
    else
      update-desktop-database "$applications"
    fi
  fi
  forget_default
  # The folders of the desktop's own layout under $XDG_DATA_HOME go when nothing is left in them; the
  # base folders themselves stay.
  remove_empty "$applications" "$data"
  remove_empty "$icons" "$data"
}

install() {
  local program="$1"
  [ -f "$program" ] && [ -x "$program" ] || fail "$program is not a built program (./run.sh builds it)"
  program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
  case "$program" in
    *$'\n'* | *$'\r'*) fail "the program's path holds a line break, which a desktop entry cannot hold" ;;
  esac
  mkdir -p "$applications" "$packages" "$icons"
  local quoted
  quoted="$(exec_argument "$program")"
  # Written beside its place and renamed, so that the desktop never reads half an entry.
  local made="$applications/.$entry.new"
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "${line//@RIVUVE_PROGRAM@/"$quoted"}"
  done <"$here/app/desktop/rivuve.desktop.in" >"$made"
  mv -f "$made" "$applications/$entry"
  cp -f "$here/app/desktop/rivuve-mime.xml" "$packages/rivuve-mime.xml"
  cp -f "$here/app/desktop/rivuve.png" "$icons/rivuve.png"
  update-mime-database "$data/mime"
  update-desktop-database "$applications"
  XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$config" xdg-mime default "$entry" "$type"
}

case "${1:-}" in
  --uninstall)
    [ $# -eq 1 ] || fail "--uninstall takes nothing more"
    uninstall
    ;;
  -*)
    fail "unknown option $1 (scripts/install-desktop.sh [--uninstall | PROGRAM])"
    ;;
  *)
    [ $# -le 1 ] || fail "one program at most"
    install "${1:-$here/build/release/app/rivuve}"
    ;;
esac
