#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any of them is missing. Usage: install_packages.sh [run|package|test]
set -euo pipefail

run_packages=(build-essential cmake ninja-build pkg-config libncurses-dev libsixel-dev
              libcups2-dev libpng-dev libcli11-dev
              libtomlplusplus-dev libcairo2-dev fonts-dejavu-core nlohmann-json3-dev
              libeigen3-dev)
# dpkg-shlibdeps computes the package's Depends; gzip compresses its
# manual page and changelog.
package_packages=(dpkg-dev gzip)
# lintian and mandoc check the package and its manual page; the tests
# inflate the pictures' data with zlib.
test_packages=(lintian mandoc zlib1g-dev libgtest-dev libbenchmark-dev tmux clang libclang-rt-14-dev cups-daemon cups cups-client
               cups-bsd xterm xvfb imagemagick python3 perl ncurses-term xfonts-base fonts-dejavu-core
               kitty mlterm iproute2 cups-filters poppler-utils bsdutils clang-format git
               jq strace time acl locales dialog)

packages=("${run_packages[@]}")
[ "${1:-test}" != run ] && packages+=("${package_packages[@]}")
[ "${1:-test}" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
  "${missing[@]}"
