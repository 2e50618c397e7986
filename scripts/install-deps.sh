#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing Eggspin need.
# Safe to run again: it installs only what is missing.
#   --web   also what the browser build and its tests need: emscripten, fonttools,
#           brotli, the three browser engines (Chromium, Firefox ESR, WebKitGTK's
#           MiniBrowser with WebKitWebDriver), Bullet's Debian source (unpacked in
#           build/deps/) and the browser drivers from npm (tests/web/node_modules).
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WEB=0
[ "${1:-}" = "--web" ] && WEB=1

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-gfx-dev
  libbullet-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-wqy-microhei libstb-dev
)
if [ "$WEB" = 1 ]; then
  PACKAGES+=(emscripten fonttools chromium firefox-esr webkit2gtk-driver dpkg-dev python3 nodejs brotli)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # A Node.js from elsewhere (a node binary on the PATH) serves as well as Debian's.
    if [ "$p" = nodejs ] && command -v node >/dev/null && command -v npm >/dev/null; then continue; fi
    missing+=("$p")
  fi
done

# Another install (unattended upgrades, a second terminal) may hold apt's locks: wait for
# them, saying so, rather than fail at once. dpkg's lock is waited for by apt itself
# (DPkg::Lock::Timeout); the package lists' lock, which `apt-get update` takes, is not,
# so a run that could not get a lock is tried again until the time is up.
APT_LOCK_WAIT="${EGGSPIN_APT_LOCK_WAIT:-600}"
apt_get() {
  local deadline=$((SECONDS + APT_LOCK_WAIT)) said=0 err rc
  err="$(mktemp)"
  while :; do
    if apt-get -o "DPkg::Lock::Timeout=0" check >/dev/null 2>"$err" || ! grep -q "Could not get lock" "$err"; then
      if apt-get -o "DPkg::Lock::Timeout=$APT_LOCK_WAIT" "$@" 2>"$err"; then rc=0; else rc=$?; fi
      if [ "$rc" = 0 ] || ! grep -q "Could not get lock" "$err"; then
        cat "$err" >&2
        rm -f "$err"
        return "$rc"
      fi
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$err" >&2
      echo "apt is still busy after ${APT_LOCK_WAIT} s; run this again when the other install has finished." >&2
      rm -f "$err"
      return 100
    fi
    if [ "$said" = 0 ]; then
      echo "apt is busy with another install ($(grep -o 'held by process [0-9]* ([^)]*)' "$err" | head -1 || true)); waiting for it, up to ${APT_LOCK_WAIT} s..."
      said=1
    fi
    sleep 3
  done
}

as_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "Eggspin needs to run as root: $*"
    echo "Run it yourself with sudo, or run this script as root."
    exit 1
  fi
  "$@"
}

updated=0
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Eggspin needs these packages. Install them with:"
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq || true
  updated=1
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$WEB" = 1 ] || exit 0

# Bullet's source, from the same archive as the system's packages: a deb-src stanza of its own
# beside the system's list (the binary lists stay as they are).
DEPS="$ROOT/build/deps"
if [ ! -f "$DEPS/bullet/src/btBulletDynamicsCommon.h" ]; then
  SRC_LIST=/etc/apt/sources.list.d/eggspin-src.sources
  if [ ! -f "$SRC_LIST" ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      as_root sh -c "sed -e 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > '$SRC_LIST'"
    else
      as_root sh -c "grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/eggspin-src.list"
    fi
    updated=0
  fi
  [ "$updated" = 1 ] || as_root apt_get update -qq || true
  rm -rf "$DEPS/bullet-download" && mkdir -p "$DEPS/bullet-download"
  (cd "$DEPS/bullet-download" && apt-get source -qq --download-only bullet && dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
  rm -rf "$DEPS/bullet" && mv "$DEPS/bullet-download/unpacked" "$DEPS/bullet" && rm -rf "$DEPS/bullet-download"
fi

# The browser drivers, at the versions the lock file names; the browsers themselves are Debian's.
web_modules="$ROOT/tests/web/node_modules"
if [ ! -d "$web_modules/playwright-core" ] || [ ! -d "$web_modules/puppeteer-core" ] || [ ! -d "$web_modules/selenium-webdriver" ]; then
  (cd "$ROOT/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
