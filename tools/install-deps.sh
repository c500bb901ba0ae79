#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
# Sourced by run.sh and test.sh; downloads nothing but Debian packages.
vora_packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libxml2-dev libxslt1-dev
    qt6-base-dev libgl-dev
    clang libclang-rt-14-dev
    xdg-utils
)

vora_install_deps() {
    local missing=()
    local p
    for p in "${vora_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
