#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a temporary root, checks
# what it installs and its dependencies, then starts the installed program headless: it
# must create its archive in the per-user folder and shut down cleanly on SIGTERM.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
cpack -G DEB -B "$work/pkg" >/dev/null
deb=$(ls "$work"/pkg/velmora_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for need in libqt6webenginewidgets6 libqt6widgets6 libqt6network6 libglib2.0-0 qt6-qpa-plugins; do
  grep -q "$need" <<<"$depends" || { echo "missing dependency $need"; exit 1; }
done

root=$work/root
dpkg -x "$deb" "$root"
for f in usr/bin/velmora usr/share/applications/velmora.desktop \
  usr/share/icons/hicolor/scalable/apps/velmora.svg usr/share/icons/hicolor/48x48/apps/velmora.png \
  usr/share/metainfo/io.velmora.Velmora.metainfo.xml; do
  [[ -e $root/$f ]] || { echo "not installed: $f"; exit 1; }
done

"$root/usr/bin/velmora" --version | grep -q "4.1.2"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$root/usr/bin/velmora" &
pid=$!
data=$HOME/.local/share/Velmora
for _ in $(seq 1 300); do
  [[ -e $data/VMRA.ini ]] && break
  sleep 0.1
done
[[ -e $data/VMRA.ini ]] || { echo "no settings in $data"; kill $pid; exit 1; }
kill -TERM $pid
wait $pid || { echo "exit status $?"; exit 1; }

[[ -s $data/VMRA.357 ]] || { echo "no archive in $data"; exit 1; }
[[ ! -e $data/VMRA.ini ]] || { echo "settings left unpacked"; exit 1; }
[[ ! -e $root/usr/bin/VMRA.357 ]] || { echo "settings written beside the installed program"; exit 1; }
echo "installed copy started, kept its settings in $data and shut down cleanly"
