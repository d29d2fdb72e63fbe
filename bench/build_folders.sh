# Sourced by the figure scripts of bench/. For each build folder named, makes
# a program folder $work/1, $work/2 … holding copies of the given programs of
# that build and bank.dat, a pristine bank built from the source tree the
# build was configured from by the build's own makebank. Sets builds to the
# build folders' full paths, in the order given.
#
#   prepareBuildFolders WORK PROGRAM... -- BUILD_DIR...
#
# PROGRAM is a path inside a build folder (src/trainer, bench/trainer_probe).
prepareBuildFolders() {
    local work=$1 programs=() build source folder i=0 program
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        programs+=("$1")
        shift
    done
    shift
    builds=()
    for build in "$@"; do
        i=$((i + 1))
        build=$(cd "$build" && pwd)
        source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
        folder="$work/$i"
        mkdir -p "$folder"
        for program in "${programs[@]}"; do
            cp "$build/$program" "$folder/"
        done
        "$build/tools/makebank/makebank" --data "$source/data" --images "$source/resources/images" \
            --out "$folder/bank.dat" > /dev/null
        builds+=("$build")
    done
}
