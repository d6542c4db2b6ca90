#!/bin/bash
# The fonts that Debian's KDE Plasma (fonts-noto with what it recommends,
# fonts-hack) and GNOME (fonts-cantarell, fonts-dejavu-core, fonts-symbola)
# desktops bring, unpacked into the cache rather than installed, and a
# fontconfig file that adds them to this system's own: prints its path, for
# FONTCONFIG_FILE. Kept per set of package versions.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

packages=(fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-mono fonts-noto-cjk
    fonts-noto-cjk-extra fonts-noto-color-emoji fonts-noto-unhinted fonts-hack fonts-cantarell fonts-dejavu-core
    fonts-symbola)
candidates() { apt-cache policy "${packages[@]}" | sed -n 's/^ *Candidate: //p'; }
[[ $(candidates | grep -cv '(none)') -eq ${#packages[@]} ]] || "${sudo[@]}" apt-get update -qq
key=$(candidates | sha256sum | cut -c1-12)
dir=$cache/desktop-fonts-$key
if [[ ! -e $dir/fonts.conf ]]; then
    echo "unpacking a desktop's fonts into $dir (once)" >&2
    rm -rf "$dir"
    mkdir -p "$dir/packages"
    # apt's word that it downloads unsandboxed, as root does into a folder
    # of its own, is no failure; any other is.
    if ! (cd "$dir/packages" && apt-get download -q "${packages[@]}" >/dev/null 2>"$dir/download.log"); then
        grep -v unsandboxed "$dir/download.log" >&2
        exit 1
    fi
    for package in "$dir"/packages/*.deb; do dpkg-deb -x "$package" "$dir/root"; done
    rm -rf "$dir/packages"
    cat >"$dir/fonts.conf.new" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
  <cachedir>$dir/fontconfig-cache</cachedir>
</fontconfig>
CONF
    FONTCONFIG_FILE=$dir/fonts.conf.new fc-cache "$dir/root/usr/share/fonts" >/dev/null
    mv "$dir/fonts.conf.new" "$dir/fonts.conf"
fi
echo "$dir/fonts.conf"
