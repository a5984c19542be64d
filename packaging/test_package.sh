#!/usr/bin/env bash
# The Debian package as a user meets it: built with cpack, its control
# fields, unpacked into a scratch root (dpkg -x), the installed programs run
# on the installed library, the desktop entry and the AppStream file
# validated, and lintian without an error.
#
# test_package.sh BUILD_DIR SCRATCH VERSION METAINFO_ID
set -euo pipefail
build=$1 scratch=$2 version=$3 metainfo_id=$4

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/test.sh installs it)"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$scratch/pelora_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb"

# Depends: the computed libraries and what the program loads without
# linking it.
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 zlib1g \
    fonts-noto-cjk qt6-translations-l10n libqt6svg6 qt6-qpa-plugins; do
    grep -Eq "(^|, )$wanted( \(|,|$)" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "fcitx5, fcitx5-chinese-addons, fcitx5-frontend-qt6 | ibus, ibus-libpinyin" ] ||
    fail "Recommends: $recommends"
suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = "libreoffice-writer" ] || fail "Suggests: $suggests"

root=$scratch/root
dpkg -x "$deb" "$root"
[ "$("$root/usr/bin/pelora" --version)" = "pelora $version" ] || fail "pelora --version"
"$root/usr/bin/pelora-vyl" verify "$root/usr/share/pelora/Pelora.VYL" || fail "pelora-vyl verify"
[ "$("$root/usr/bin/pelora-text" pinyin 作文)" = "zuo wen" ] || fail "pelora-text pinyin"

for page in pelora pelora-vyl pelora-text; do
    [ -f "$root/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page.1"
done

desktop-file-validate "$root/usr/share/applications/pelora.desktop" || fail "desktop-file-validate"
metainfo=$root/usr/share/metainfo/$metainfo_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"

start=$(date +%s)
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian"
echo "lintian took $(($(date +%s) - start)) s"
