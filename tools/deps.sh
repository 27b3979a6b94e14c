#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it installs what is
# missing; as another user it prints the one apt-get line to run and stops.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev libsdl2-mixer-2.0-0 libepoxy-dev
    libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
    libglm-dev libbullet-dev nlohmann-json3-dev libsqlite3-dev
    libcurl4 libcurl4-openssl-dev libcpp-httplib-dev libpng-dev libjpeg62-turbo-dev
    libfreetype-dev libfontconfig-dev fonts-noto-cjk
    libimgui-dev libtweeny-dev libcli11-dev libfmt-dev
    clang-14 clang-format-14 libclang-rt-14-dev xvfb xauth
    openjdk-17-jdk-headless desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "strikewing needs these Debian packages; run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# The JDK's set-up links its manual pages into this folder, which slim images leave out.
mkdir -p /usr/share/man/man1
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
