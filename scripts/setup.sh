#!/usr/bin/env bash
# Installs what building and testing Quorvane needs on Debian or Ubuntu, skipping what is there.
set -euo pipefail
packages=(cmake ninja-build g++ libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux clang libclang-rt-dev
          clang-format-14 libcli11-dev nlohmann-json3-dev libhowardhinnant-date-dev lintian
          python3-jsonschema)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "apt-get is not available: please install ${missing[*]} with your package manager." >&2
  exit 1
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "Installing packages needs root: run as root or install sudo, or install ${missing[*]} by hand." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || { echo "apt-get update failed: check the network or the package sources." >&2; exit 1; }
$sudo apt-get install -y -qq "${missing[@]}" || { echo "apt-get install failed for: ${missing[*]}" >&2; exit 1; }
