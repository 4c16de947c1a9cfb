# Shared steps of tools/test and tools/demo: build, wine prefix, X server.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"
export VIREO_CACHE="${VIREO_CACHE:-$ROOT/.cache}"

vireo_build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DVIREO_CACHE="$VIREO_CACHE" "$@"
  cmake --build "$BUILD_DIR" -j "$JOBS"
}

# Two prefixes per build tree, each with one locale for all its processes (a
# process started in another locale rewrites the prefix's code page
# settings under the others): Vireo's in code page 1252, VireoPlan's in 936.
PREFIX_LANGS=("wineprefix:en_US.UTF-8" "wineprefix-zh:zh_CN.UTF-8")

wine_env() {
  export WINEPREFIX="$BUILD_DIR/${1:-wineprefix}"
  export LANG="${2:-en_US.UTF-8}"
  export WINEARCH=win32
  export WINEDEBUG="${WINEDEBUG:--all}"
}

# New 32-bit prefixes for the build tree (kept when VIREO_KEEP_PREFIX=1).
make_prefix() {
  wine_env "$1" "$2"
  if [ "${VIREO_KEEP_PREFIX:-0}" = 1 ] && [ -f "$WINEPREFIX/.vireo-ready" ]; then
    return
  fi
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
  # Without a window manager DestroyWindow of a shown window waits 2 s.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # A crashing test must end, not wait in the crash dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.vireo-ready"
}

wine_prefix() {
  local p
  for p in "${PREFIX_LANGS[@]}"; do make_prefix "${p%%:*}" "${p#*:}"; done
  wine_env
}

XVFB_PID=""
# Xvfb picks a free display itself and writes its number, so that several
# runs on one machine never share or fight over a display.
start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local n
  read -r n <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$n"
}

start_wineserver() {
  local p
  for p in "${PREFIX_LANGS[@]}"; do
    wine_env "${p%%:*}" "${p#*:}"
    wineserver -p
    # Start wine's background processes now, detached from our output: a
    # test that started them would leave them holding CTest's output pipe.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  done
  wine_env
}

stop_all() {
  local p
  for p in "${PREFIX_LANGS[@]}"; do
    WINEPREFIX="$BUILD_DIR/${p%%:*}" wineserver -k >/dev/null 2>&1 || true
  done
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" >/dev/null 2>&1 || true; wait "$XVFB_PID" 2>/dev/null || true; fi
}
