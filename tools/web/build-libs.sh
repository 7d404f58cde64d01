#!/usr/bin/env bash
# Builds the C and C++ libraries the game links (Bullet, FreeType, HarfBuzz,
# FriBidi, libpng, zlib, libjpeg-turbo) for WebAssembly with emscripten, from
# Debian's source packages, once: each into CACHE/<source>-<version>, the
# version being that of the machine's own -dev package (or, when the archive
# no longer has that one, the archive's current one). A build that is there
# is used as it is, without any network access.
#
# The sources come from the archives this machine's apt already uses: a
# deb-src entry is made from its own sources, in a private apt folder, so the
# machine's package lists stay untouched. apt checks what it downloads
# against the archive's signed index.
#
# Usage: tools/web/build-libs.sh CACHE
# Writes CACHE/libs.cmake, which sets KL_WASM_<NAME>_PREFIX for each library.
set -euo pipefail

cache="${1:?usage: build-libs.sh CACHE}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
jobs="${KNIFELINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# The optimiser of emscripten needs acorn, which Debian keeps here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# name, Debian source package, the installed -dev package whose version is
# taken, and the number of the recipe below (raised when a build_NAME
# changes, so builds made the old way are not used).
LIBS=(
  "zlib zlib zlib1g-dev 1"
  "png libpng1.6 libpng-dev 1"
  "jpeg libjpeg-turbo libjpeg62-turbo-dev 1"
  "bullet bullet libbullet-dev 1"
  "freetype freetype libfreetype-dev 2"
  "harfbuzz harfbuzz libharfbuzz-dev 1"
  "fribidi fribidi libfribidi-dev 1"
)
CFLAGS_WASM="-O2"

log() { echo "build-libs: $*"; }

for tool in emcc em++ emcmake emar dpkg-source cmake; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "build-libs: $tool is missing (make deps installs it)" >&2
    exit 1
  }
done

# ---- Sources ----
apt_dir="$cache/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root)
apt_ready=0

# The machine's own deb entries as deb-src entries, in the private folder.
make_source_entries() {
  rm -rf "$apt_dir/parts"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -r "$f" ]] || continue
    # deb822: each stanza of binary packages becomes one of source packages.
    sed -E '/^Types:/{/deb-src/!s/^Types:.*$/Types: deb-src/}' "$f" >"$apt_dir/parts/$n-$(basename "$f")"
    n=$((n + 1))
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -r "$f" ]] || continue
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >"$apt_dir/parts/$n-$(basename "$f")"
    n=$((n + 1))
  done
  if [[ $n -eq 0 ]]; then
    echo "build-libs: no apt sources found in /etc/apt to take the source packages from" >&2
    exit 1
  fi
}

apt_update() {
  [[ $apt_ready -eq 1 ]] && return
  make_source_entries
  log "reading the source package lists of this machine's archives"
  apt-get "${apt_opts[@]}" -q update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    echo "build-libs: apt-get update of the source lists failed" >&2
    exit 1
  }
  apt_ready=1
}

# source_versions SRC WANTED: the versions to try, WANTED first when the archive lists it, then the
# others newest first (a mirror may list a version whose files it does not hold).
source_versions() {
  local versions
  versions="$(apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -uVr)"
  grep -xF "$2" <<<"$versions" || true
  grep -vxF "$2" <<<"$versions" || true
}

# fetch SRC VERSION DIR: downloads the source package into DIR; false when it cannot.
fetch() {
  rm -rf "$3"
  mkdir -p "$3"
  (cd "$3" && apt-get "${apt_opts[@]}" -q source --download-only "$1=$2" >fetch.log 2>&1)
}

# unpack DIR: the unpacked Debian tree (patches applied) in DIR/tree.
unpack() {
  local dsc
  dsc="$(ls "$1"/*.dsc | head -n 1)"
  rm -rf "$1/tree"
  dpkg-source -q -x "$dsc" "$1/tree" >"$1/unpack.log" 2>&1 || {
    cat "$1/unpack.log" >&2
    exit 1
  }
}

# unpack_orig DIR: the upstream tarball alone, in DIR/tree.
unpack_orig() {
  local tarball
  tarball="$(ls "$1"/*.orig.tar.* | head -n 1)"
  rm -rf "$1/tree"
  mkdir -p "$1/tree"
  tar -xf "$tarball" -C "$1/tree" --strip-components=1
}

# ---- Builds (in DIR/tree, installing into PREFIX) ----
cmake_build() { # tree prefix args...
  local tree="$1" prefix="$2"
  shift 2
  emcmake cmake -S "$tree" -B "$tree/wasm-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$CFLAGS_WASM" -DCMAKE_CXX_FLAGS="$CFLAGS_WASM" -DBUILD_SHARED_LIBS=OFF "$@" >"$tree/configure.log" 2>&1 ||
    { tail -n 40 "$tree/configure.log" >&2; return 1; }
  cmake --build "$tree/wasm-build" -j "$jobs" >"$tree/build.log" 2>&1 || { tail -n 40 "$tree/build.log" >&2; return 1; }
  cmake --install "$tree/wasm-build" >"$tree/install.log" 2>&1 || { tail -n 40 "$tree/install.log" >&2; return 1; }
}

# Debian's zlib tree lacks files its CMake project names; its own configure builds the static library.
build_zlib() {
  local tree="$1" prefix="$2"
  (cd "$tree" && CFLAGS="$CFLAGS_WASM" emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
    emmake make -j "$jobs" libz.a >build.log 2>&1 && emmake make install >install.log 2>&1) ||
    { tail -n 40 "$tree"/*.log >&2; return 1; }
}

build_png() {
  cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$KL_WASM_ZLIB_PREFIX/include" -DZLIB_LIBRARY="$KL_WASM_ZLIB_PREFIX/lib/libz.a"
}

# CMake's probe misreads type sizes from wasm objects; wasm32 has 4-byte size_t and long.
build_jpeg() {
  cmake_build "$1" "$2" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}

# FreeType's gzip support uses the zlib above; its own copy would clash with it at link time.
build_freetype() {
  cmake_build "$1" "$2" -DFT_REQUIRE_ZLIB=TRUE -DZLIB_INCLUDE_DIR="$KL_WASM_ZLIB_PREFIX/include" \
    -DZLIB_LIBRARY="$KL_WASM_ZLIB_PREFIX/lib/libz.a" -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

# Bullet's three unity files hold the parts the engine uses.
build_bullet() {
  local tree="$1" prefix="$2" part
  mkdir -p "$prefix/lib" "$prefix/include/bullet" "$tree/wasm-build"
  for part in LinearMath BulletCollision BulletDynamics; do
    em++ $CFLAGS_WASM -std=c++17 -I"$tree/src" -c "$tree/src/bt${part}All.cpp" -o "$tree/wasm-build/$part.o" &
  done
  wait
  for part in LinearMath BulletCollision BulletDynamics; do
    emar rcs "$prefix/lib/lib$part.a" "$tree/wasm-build/$part.o"
  done
  (cd "$tree/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_harfbuzz() {
  local tree="$1" prefix="$2"
  mkdir -p "$prefix/lib" "$prefix/include/harfbuzz" "$tree/wasm-build"
  em++ $CFLAGS_WASM -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -I"$KL_WASM_FREETYPE_PREFIX/include/freetype2" \
    -c "$tree/src/harfbuzz.cc" -o "$tree/wasm-build/harfbuzz.o"
  emar rcs "$prefix/lib/libharfbuzz.a" "$tree/wasm-build/harfbuzz.o"
  cp "$tree"/src/hb.h "$tree"/src/hb-*.h "$prefix/include/harfbuzz/"
  # Internal headers (hb-*.hh) stay out; only the public ones are copied.
  rm -f "$prefix"/include/harfbuzz/hb-*.hh
}

build_fribidi() {
  local tree="$1" prefix="$2"
  (cd "$tree" && emconfigure ./configure --host=i686-pc-linux-gnu --disable-shared --enable-static \
    --prefix="$prefix" CFLAGS="$CFLAGS_WASM" >configure.log 2>&1 &&
    emmake make -C lib -j "$jobs" >build.log 2>&1 && emmake make -C lib install >install.log 2>&1) ||
    { tail -n 40 "$tree"/*.log >&2; return 1; }
}

# ---- Each library once ----
: >"$cache/libs.cmake.new"
for entry in "${LIBS[@]}"; do
  read -r name src dev recipe <<<"$entry"
  wanted="$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)"
  if [[ -z "$wanted" ]]; then
    echo "build-libs: $dev is not installed (make deps installs it); its version chooses the source" >&2
    exit 1
  fi
  # Versions like 1:2.1.5-2 have a colon, which is no good in a folder name.
  key="$src-${wanted//:/_}-r$recipe"
  prefix_var="KL_WASM_${name^^}_PREFIX"
  if [[ ! -f "$cache/$key/done" ]]; then
    apt_update
    actual=""
    while read -r version; do
      [[ -n "$version" ]] || continue
      candidate="$src-${version//:/_}-r$recipe"
      if [[ -f "$cache/$candidate/done" ]]; then
        actual="$candidate"
        break
      fi
      log "$src $version: downloading"
      if fetch "$src" "$version" "$cache/$candidate/source"; then
        actual="$candidate"
        break
      fi
      rm -rf "${cache:?}/$candidate"
      log "$src $version: not downloadable here, trying an older one"
    done < <(source_versions "$src" "$wanted")
    if [[ -z "$actual" ]]; then
      echo "build-libs: no source package of $src could be downloaded" >&2
      exit 1
    fi
    if [[ ! -f "$cache/$actual/done" ]]; then
      version="${actual#"$src"-}"
      version="${version%-r"$recipe"}"
      log "$src ${version//_/:}: building for wasm"
      start=$SECONDS
      # FriBidi's Debian tree regenerates its build files; its upstream tarball builds as it is.
      if [[ "$name" == fribidi ]]; then unpack_orig "$cache/$actual/source"; else unpack "$cache/$actual/source"; fi
      rm -rf "$cache/$actual/prefix"
      "build_$name" "$cache/$actual/source/tree" "$cache/$actual/prefix" || {
        echo "build-libs: building $src for wasm failed" >&2
        exit 1
      }
      # The sources are not needed once built.
      rm -rf "$cache/$actual/source"
      echo "${version//_/:}" >"$cache/$actual/done"
      log "$src: built in $((SECONDS - start)) s"
    fi
    [[ "$actual" == "$key" ]] || ln -sfn "$actual" "$cache/$key"
  fi
  printf -v "$prefix_var" '%s' "$cache/$key/prefix"
  echo "set($prefix_var \"$cache/$key/prefix\")" >>"$cache/libs.cmake.new"
done
mv "$cache/libs.cmake.new" "$cache/libs.cmake"
log "all ${#LIBS[@]} libraries ready in $cache"
