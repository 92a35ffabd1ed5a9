#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quorvane need.
# Idempotent: asks apt only for what is missing, and refreshes the package lists
# only when something has to be installed.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config make
  # Qt 6 and friends
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev
  qt6-pdf-dev qt6-webengine-dev qt6-webchannel-dev qt6-tools-dev
  libgl-dev libegl-dev libxkbcommon-dev
  qtkeychain-qt6-dev nlohmann-json3-dev libssl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # pinned fonts so measured text is the same everywhere
  fonts-dejavu-core fonts-noto-color-emoji
  # headless screenshots
  xvfb xauth
  # toolchains the generated-code comparison runs against
  gcc php-cli ruby mono-mcs fp-compiler python3 default-jdk-headless nodejs
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
