#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs, by group:
#
#   build   compiler, Qt and the libraries: building and running the app
#   test    test and benchmark libraries, and the toolchains the generated
#           code is compared against
#   fuzz    clang and libFuzzer, for `make fuzz`
#
# `install-deps.sh build test` installs both groups; no argument means all
# groups but fuzz. Idempotent: asks apt only for what is missing, and refreshes
# the package lists only when something has to be installed.
set -euo pipefail

group_build=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config make
  # Qt 6 and friends
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev
  qt6-pdf-dev qt6-webengine-dev qt6-webchannel-dev
  libgl-dev libegl-dev libxkbcommon-dev
  qtkeychain-qt6-dev nlohmann-json3-dev libssl-dev zlib1g-dev
  # Qt's own translations (file dialogs, standard buttons) for the interface language
  qt6-translations-l10n
  # pinned fonts so measured text is the same everywhere
  fonts-dejavu-core fonts-noto-color-emoji
)
group_test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # time zones: the points tests walk streaks across zones and clock changes
  tzdata
  # toolchains the generated-code and interpreter comparisons run against
  gcc php-cli ruby mono-mcs fp-compiler python3 default-jdk-headless nodejs
)
group_fuzz=(
  clang libclang-rt-14-dev
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build test)

packages=()
for g in "${groups[@]}"; do
  case "$g" in
    build) packages+=("${group_build[@]}") ;;
    test) packages+=("${group_test[@]}") ;;
    fuzz) packages+=("${group_fuzz[@]}") ;;
    *) echo "install-deps: unknown group \"$g\" (build, test, fuzz)" >&2; exit 2 ;;
  esac
done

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
