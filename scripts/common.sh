# Shared by the scripts: the repository's folders and the package check. Source it, don't run it.

VK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Parallel build and test jobs: every core unless VK_JOBS says otherwise (e.g. VK_JOBS=2).
VK_JOBS=${VK_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Installs the packages named in the given list files that are not installed yet, through sudo
# when not root. apt-get update runs only when something is missing.
ensure_packages() {
    local missing=() list package
    for list in "$@"; do
        while read -r package; do
            package=${package%%#*}
            package=$(echo "$package" | tr -d '[:space:]')
            [ -n "$package" ] || continue
            if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
                missing+=("$package")
            fi
        done < "$VK_ROOT/scripts/packages/$list.txt"
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# "ON" unless the environment variable VK_DATA says otherwise (VK_DATA=OFF leaves the data out).
data_option() {
    echo "${VK_DATA:-ON}"
}

# Configures the main build tree, build/: Release, with the data unless VK_DATA=OFF.
# The argument (ON or OFF) says whether the tests and the benchmarks are configured (the test
# command builds only what it runs, not the benchmarks); switching it rebuilds no program code.
configure_main_tree() {
    cmake -S "$VK_ROOT" -B "$VK_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DVK_TESTS="$1" -DVK_BENCH="$1" \
          -DVK_DATA="$(data_option)"
}
