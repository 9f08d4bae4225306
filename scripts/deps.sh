# The Debian packages TidyUp builds and tests with, installed when missing.
# Sourced by scripts/play and scripts/test.

TIDYUP_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  librsvg2-dev libcairo2-dev
  nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
)
# The browser build (scripts/web) and the browser that tests it (scripts/test).
TIDYUP_WEB_PACKAGES=(emscripten)
TIDYUP_BROWSER_PACKAGES=(chromium)

# Installs the packages above that are missing, and any named as arguments.
tidyup_install_deps() {
  local missing=()
  local p
  for p in "${TIDYUP_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "tidyup: installing ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
