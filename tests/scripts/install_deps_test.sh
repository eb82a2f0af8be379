#!/usr/bin/env bash
# Checks scripts/install-deps.sh without the network: every package it names is a real
# package that apt-cache knows here, none carries a version in its name, none is a
# transitional or dummy package (so the names last across Debian releases); and a normal
# user without sudo is told in one line what to run as root, with a failing exit status.
# Usage: install_deps_test.sh INSTALL_DEPS_SCRIPT
set -uo pipefail

script=$1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The package lists, read from the script itself.
eval "$(sed -n '/^play_packages=(/,/^)/p; /^test_packages=(/,/^)/p' "$script")"
packages=("${play_packages[@]}" "${test_packages[@]}")
[ ${#packages[@]} -ge 10 ] || fail "only ${#packages[@]} package names read from $script"

# Section and short description of every real package among the names, read in one call
# of apt-cache (each call reads the whole package lists); names it does not know, or knows
# only as provided by others, get no entry.
declare -A section description
known() {
  apt-cache show --no-all-versions "$@" 2>/dev/null | awk 'BEGIN { RS = ""; FS = "\n" } {
    name = ""; sec = ""; desc = ""
    for (i = 1; i <= NF; i++) {
      if ($i ~ /^Package: /) name = substr($i, 10)
      else if ($i ~ /^Section: /) sec = substr($i, 10)
      else if ($i ~ /^Description(-[A-Za-z_]+)?: / && desc == "") { desc = $i; sub(/^[^:]*: /, "", desc) }
    }
    print name "\t" sec "\t" desc
  }'
}
# Known faulty names, for the checks of the checks below.
faulty=(freeglut3-dev pkg-config libjpeg-dev)
while IFS=$'\t' read -r name sec desc; do
  section[$name]=$sec
  description[$name]=$desc
done < <(known "${packages[@]}" "${faulty[@]}")

# A version as a part of its own between hyphens (libclang-rt-14-dev) or a dotted one
# (python3.11-dev).
versioned() { [[ $1 =~ (^|-)[0-9]+(\.[0-9]+)*(-|$) || $1 =~ [a-z][0-9]+\.[0-9]+(-|$) ]]; }
# Debian puts transitional packages in oldlibs and says so in the short description, which
# is not always spelt right: Debian 12's freeglut3-dev says "Tranisitonal package".
transitional() {
  [[ ${section[$1]} =~ (^|/)oldlibs$ ]] || grep -Eiq 'tran[a-z]*onal|dummy' <<<"${description[$1]}"
}

# The checks must see the faults they look for, on real records where apt-cache has them
# (Debian 12 has all of these).
versioned libclang-rt-14-dev || fail "libclang-rt-14-dev not seen as versioned"
versioned python3.11-dev || fail "python3.11-dev not seen as versioned"
for name in libglut-dev libjpeg62-turbo-dev libx11-dev; do
  versioned "$name" && fail "$name seen as versioned"
done
for name in "${faulty[@]}"; do
  [ -z "${section[$name]+known}" ] || transitional "$name" || fail "$name not seen as transitional"
done

for name in "${packages[@]}"; do
  if [ -z "${section[$name]+known}" ]; then
    fail "$name: not a package apt-cache knows here"
    continue
  fi
  versioned "$name" && fail "$name: a version in the name"
  transitional "$name" && fail "$name: a transitional or dummy package (${description[$name]})"
done

# ---- Without root and without sudo: one line, and no install tried.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# A PATH of the few commands the script needs; dpkg-query finds nothing installed, and
# apt-get records that it was run.
for command in bash env id grep sed; do ln -s "$(command -v "$command")" "$work/bin/$command"; done
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$@" >>%s/apt-get.log\n' "$work" >"$work/bin/apt-get"
chmod 755 "$work" "$work/bin" "$work/bin/dpkg-query" "$work/bin/apt-get"
cp "$script" "$work/install-deps.sh"
chmod 755 "$work/install-deps.sh"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 777 "$work"  # for the apt-get log
fi
"${as_user[@]}" env -i PATH="$work/bin" bash "$work/install-deps.sh" play >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 0 ] || fail "no sudo: exit status 0"
[ "$status" -ne 127 ] || fail "no sudo: a command was not found: $(cat "$work/err")"
[ ! -e "$work/apt-get.log" ] || fail "no sudo: apt-get was run: $(cat "$work/apt-get.log")"
[ "$(wc -l <"$work/err")" = 1 ] || fail "no sudo: not one line on standard error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "no sudo: standard output: $(cat "$work/out")"
line=$(cat "$work/err")
for name in "${play_packages[@]}"; do
  [[ $line == *" $name"* ]] || fail "no sudo: $name not in: $line"
done
[[ $line == *"apt-get install"* && $line == *root* ]] || fail "no sudo: $line"
echo "no sudo: $line"

[ "$failures" = 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
