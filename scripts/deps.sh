#!/usr/bin/env bash
# Installs what a set-up needs, only what is not yet there.
# Usage: scripts/deps.sh run|package|test|screenshot
#   run         building and starting the program
#   package     that, and building its Debian package
#   test        that, and every test tier
#   screenshot  that, and the tools scripts/screenshot uses
# With apt-get (Debian, Ubuntu) the missing packages are installed, through sudo when not root.
# Elsewhere it checks what is present and lists what is missing under Fedora's and Arch's
# names; it ends with status 1 if anything needed is missing, and says nothing otherwise.
set -euo pipefail

# group  Debian  Fedora  Arch  check  [optional]
# A check is cmd:PROGRAM, pc:PKG-CONFIG-MODULE, font:FAMILY, fuzzer (clang's libFuzzer runtime),
# qpa:PLUGIN (a Qt platform plugin), qtbin:PROGRAM (one of Qt's tools, which live apart from
# PATH), cmake:PACKAGE (a CMake package of Qt's), libexec:PROGRAM (a helper outside PATH),
# file:PATH (a program outside a user's PATH, say) or py:MODULE (a module of the system's
# python3). Optional ones belong to a test that is skipped without
# them, and only exist on some releases.
table='
run     cmake               cmake                   cmake               cmd:cmake
run     ninja-build         ninja-build             ninja               cmd:ninja
run     g++                 gcc-c++                 gcc                 cmd:g++
run     qt6-base-dev        qt6-qtbase-devel        qt6-base            pc:Qt6Widgets
run     qt6-svg-dev         qt6-qtsvg-devel         qt6-svg             pc:Qt6Svg
run     fonts-dejavu-core   dejavu-sans-fonts       ttf-dejavu          font:DejaVu
run     qt6-l10n-tools      qt6-linguist            qt6-tools           qtbin:lrelease
run     qt6-tools-dev       qt6-qttools-devel       qt6-tools           cmake:Qt6LinguistTools
run     qt6-translations-l10n qt6-qttranslations  qt6-translations    qm:qtbase  optional
package build-essential     -                       -                   cmd:make
package dpkg-dev            -                       -                   cmd:dpkg-buildpackage
package debhelper           -                       -                   cmd:dh
package lintian             -                       -                   cmd:lintian
test    libgtest-dev        gtest-devel             gtest               pc:gtest
test    libbenchmark-dev    google-benchmark-devel  benchmark           pc:benchmark
test    clang               clang                   clang               cmd:clang++
test    libclang-rt-dev     compiler-rt             compiler-rt         fuzzer
test    clang-format        clang-tools-extra       clang               cmd:clang-format
test    clang-tidy          clang-tools-extra       clang               cmd:clang-tidy
test    xvfb                xorg-x11-server-Xvfb    xorg-server-xvfb    cmd:Xvfb
test    dbus-daemon         dbus-daemon             dbus                cmd:dbus-daemon
test    dbus-bin            dbus-tools              dbus                cmd:dbus-send
test    at-spi2-core        at-spi2-core            at-spi2-core        libexec:at-spi-bus-launcher
test    python3-pyatspi     python3-pyatspi         python-atspi        py:pyatspi
test    openbox             openbox                 openbox             cmd:openbox
test    fluxbox             fluxbox                 fluxbox             cmd:fluxbox
test    xdotool             xdotool                 xdotool             cmd:xdotool
test    xclip               xclip                   xclip               cmd:xclip
test    shellcheck          ShellCheck              shellcheck          cmd:shellcheck
test    valgrind            valgrind                valgrind            cmd:valgrind
test    x11-utils           xprop                   xorg-xprop          cmd:xprop
test    libx11-dev          libX11-devel            libx11              pc:x11
test    libxtst-dev         libXtst-devel           libxtst             pc:xtst
test    desktop-file-utils  desktop-file-utils      desktop-file-utils  cmd:desktop-file-validate
test    appstream           appstream               appstream           cmd:appstreamcli
test    file                file                    file                cmd:file
test    groff-base          groff-base              groff               cmd:groff
test    man-db              man-db                  man-db              cmd:man
test    pkg-config          pkgconf-pkg-config      pkgconf             cmd:pkg-config
test    weston              weston                  weston              cmd:weston
test    qt6-wayland         qt6-qtwayland           qt6-wayland         qpa:wayland
test    cups                cups                    cups                file:/usr/sbin/cupsd
test    cups-client         cups-client             cups                cmd:lp
test    printer-driver-cups-pdf cups-pdf            cups-pdf            file:/usr/lib/cups/backend/cups-pdf
test    poppler-utils       poppler-utils           poppler             cmd:pdftoppm
test    libweston-10-dev    -                       -                   pc:libweston-10  optional
screenshot imagemagick      ImageMagick             imagemagick         cmd:import
screenshot x11-utils        xwininfo                xorg-xwininfo       cmd:xwininfo
screenshot x11-utils        xmessage                xorg-xmessage       cmd:xmessage
'

case "${1:-}" in
run) groups=(run) ;;
package) groups=(run package) ;;
test) groups=(run package test) ;;
screenshot) groups=(run test screenshot) ;;
*)
  echo "usage: $0 run|package|test|screenshot" >&2
  exit 2
  ;;
esac

rows() {
  local group
  for group in "${groups[@]}"; do
    awk -v g="$group" '$1 == g' <<<"$table"
  done
}

present() {
  case $1 in
  cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
  pc:*) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "${1#pc:}" ;;
  font:*) command -v fc-list >/dev/null 2>&1 && fc-list : family | grep -qi "${1#font:}" ;;
  fuzzer)
    command -v clang++ >/dev/null 2>&1 &&
      compgen -G "$(clang++ -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer*" >/dev/null
    ;;
  qm:*)
    # Qt's own translations: optional, the program's strings stay as they are without them.
    compgen -G "/usr/share/qt6/translations/${1#qm:}_*.qm" >/dev/null ||
      compgen -G "/usr/share/qt/translations/${1#qm:}_*.qm" >/dev/null
    ;;
  qtbin:*)
    command -v "${1#qtbin:}" >/dev/null 2>&1 || command -v "${1#qtbin:}-qt6" >/dev/null 2>&1 ||
      compgen -G "/usr/lib*/qt6/bin/${1#qtbin:}" >/dev/null ||
      compgen -G "/usr/lib/*/qt6/bin/${1#qtbin:}" >/dev/null
    ;;
  cmake:*)
    compgen -G "/usr/lib*/cmake/${1#cmake:}/${1#cmake:}Config.cmake" >/dev/null ||
      compgen -G "/usr/lib/*/cmake/${1#cmake:}/${1#cmake:}Config.cmake" >/dev/null
    ;;
  qpa:*)
    local folder
    folder=$(pkg-config --variable=prefix Qt6Core 2>/dev/null)
    compgen -G "/usr/lib*/qt6/plugins/platforms/libq${1#qpa:}*.so" >/dev/null ||
      compgen -G "/usr/lib/*/qt6/plugins/platforms/libq${1#qpa:}*.so" >/dev/null ||
      compgen -G "${folder:-/nonexistent}/lib*/qt6/plugins/platforms/libq${1#qpa:}*.so" >/dev/null
    ;;
  libexec:*)
    compgen -G "/usr/lib*/${1#libexec:}" >/dev/null || compgen -G "/usr/lib*/*/${1#libexec:}" >/dev/null
    ;;
  py:*) command -v python3 >/dev/null 2>&1 && python3 -c "import ${1#py:}" 2>/dev/null ;;
  file:*) [ -e "${1#file:}" ] ;;
  *) return 1 ;;
  esac
}

if command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; then
  missing=()
  while read -r _ debian _ _ _ optional; do
    [[ " ${missing[*]} " == *" $debian "* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$debian" 2>/dev/null | grep -q 'install ok installed'; then
      # A package tied to one release is installed where the release has it.
      if [ -n "$optional" ] && ! apt-cache show "$debian" >/dev/null 2>&1; then
        echo "note: $debian is not in this release; the test that needs it is skipped" >&2
        continue
      fi
      missing+=("$debian")
    fi
  done < <(rows)
  [ ${#missing[@]} -eq 0 ] && exit 0
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "forkdraw needs root to install: ${missing[*]} (and sudo is not installed)" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
  exit 0
fi

# No apt: look for each thing itself, whichever package manager put it there.
missing=()
fedora_names=()
arch_names=()
while read -r _ debian fedora arch check optional; do
  present "$check" && continue
  if [ -n "$optional" ]; then
    echo "note: ${check#*:} (Debian: $debian) is missing; the test that needs it is skipped" >&2
  elif [ "$fedora" = - ]; then
    # Only the Debian package needs these; its tests are skipped without them.
    echo "note: ${check#*:} (Debian: $debian) is missing; the Debian package is built on Debian or Ubuntu only" >&2
    [ "$1" != package ] || missing+=("${check#*:}")
  else
    missing+=("${check#*:}")
    [[ " ${fedora_names[*]} " == *" $fedora "* ]] || fedora_names+=("$fedora")
    [[ " ${arch_names[*]} " == *" $arch "* ]] || arch_names+=("$arch")
  fi
done < <(rows)
[ ${#missing[@]} -eq 0 ] && exit 0
echo "forkdraw needs these, which this system lacks: ${missing[*]}" >&2
if [ ${#fedora_names[@]} -gt 0 ]; then
  echo "  Fedora: sudo dnf install ${fedora_names[*]}" >&2
  echo "  Arch:   sudo pacman -S --needed ${arch_names[*]}" >&2
fi
echo "Install them with your package manager, then run this command again." >&2
exit 1
