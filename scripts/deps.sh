# Sourced by scripts/run, scripts/test and .ci/run: installs the Debian
# packages the build and the tests need when any is missing (chromium opens
# the intraday page headless in one test).
TQ_PACKAGES="build-essential cmake ninja-build clang libclang-rt-14-dev googletest libgtest-dev
  libbenchmark-dev qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core tinyproxy xvfb pkg-config
  chromium"

tq_install_deps() {
    local missing=()
    for p in $TQ_PACKAGES; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
