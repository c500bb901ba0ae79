#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
# Sourced by run.sh and test.sh; downloads nothing but Debian packages.
vora_packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libxml2-dev libxslt1-dev
    qt6-base-dev libgl-dev
    clang libclang-rt-14-dev
    xdg-utils desktop-file-utils shared-mime-info
    xvfb xauth openbox
    poppler-utils
    cups-daemon cups-client
    fonts-dejavu-core fonts-liberation2
    locales
)

# A comma-decimal locale, so the tests can prove that numbers in texts never follow it.
vora_locale=de_DE.UTF-8

vora_sudo() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo "$@"
    else
        "$@"
    fi
}

vora_install_deps() {
    local missing=()
    local p
    for p in "${vora_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -ne 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        vora_sudo apt-get update -qq
        vora_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    vora_generate_locale
}

# locale -a spells the name in lower case without the dash ("de_DE.utf8").
vora_generate_locale() {
    local wanted
    wanted=$(echo "$vora_locale" | sed 's/UTF-8$/utf8/')
    if locale -a 2>/dev/null | grep -qx "$wanted"; then
        return 0
    fi
    echo "Generating locale $vora_locale"
    vora_sudo sed -i "s/^# *\($vora_locale UTF-8\)/\1/" /etc/locale.gen
    if ! grep -qx "$vora_locale UTF-8" /etc/locale.gen; then
        echo "$vora_locale UTF-8" | vora_sudo tee -a /etc/locale.gen >/dev/null
    fi
    vora_sudo locale-gen
}
