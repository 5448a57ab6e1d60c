# Shared by scripts/run and scripts/test: installs the Debian packages Calvex
# needs to build, test and run, or says how when not root.
CALVEX_PACKAGES="build-essential cmake pkg-config ccache
  libwxgtk3.2-dev libusb-1.0-0-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libx11-dev xvfb xauth openbox x11-utils srecord
  umockdev libumockdev-dev valgrind
  librsvg2-bin pandoc desktop-file-utils appstream shared-mime-info lintian file"

# calvex_install_deps [more packages]: installs what is missing of the list
# and of the packages given.
calvex_install_deps() {
  local missing=()
  for p in $CALVEX_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Calvex needs some Debian packages. Install them with:"
    echo "  sudo apt-get install ${missing[*]}"
    exit 1
  fi
}

# calvex_build DIR [cmake options]: configures and builds into DIR.
calvex_build() {
  local dir=$1
  shift
  cmake -S "$CALVEX_ROOT" -B "$CALVEX_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVEX_WERROR=ON "$@" >/dev/null
  cmake --build "$CALVEX_ROOT/$dir" -j "$(nproc)"
}
