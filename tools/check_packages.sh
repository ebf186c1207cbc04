#!/usr/bin/env bash
# Fails when a package the build found comes from a Debian package that the set-up
# list of tools/setup.sh neither names nor pulls in through its dependencies: such a
# package is installed here by chance and would be missing on a fresh machine.
#   tools/check_packages.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${ZK_BUILD_DIR:-$top/build}}
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "check_packages: no $cache (configure first)" >&2; exit 2; }

# The list as tools/setup.sh installs it.
list=$(sed -n '/^packages=(/,/)/p' "$top/tools/setup.sh")
eval "$list"
[ ${#packages[@]} -gt 0 ] || { echo "check_packages: no package list in tools/setup.sh" >&2; exit 2; }

# Everything the list pulls in: Depends and Pre-Depends of installed packages, with
# alternatives and virtual packages resolved to what is installed.
closure=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
  awk -F'\t' -v roots="${packages[*]}" '
    function bare(s) { gsub(/\(.*\)|:[a-z0-9]+|\[.*\]/, "", s); gsub(/ /, "", s); return s }
    $1 ~ /^ii/ {
      installed[$2] = 1; deps[$2] = $4
      n = split($3, prov, ","); for (i = 1; i <= n; i++) { p = bare(prov[i]); if (p != "") provider[p] = provider[p] " " $2 }
    }
    function resolve(name,   k, m, cands) {
      if (name in installed) return name
      m = split(provider[name], cands, " "); for (k = 1; k <= m; k++) if (cands[k] in installed) return cands[k]
      return ""
    }
    function visit(p,   n, i, d, alts, a, k, r) {
      if (p == "" || (p in seen)) return
      seen[p] = 1
      n = split(deps[p], d, ",")
      for (i = 1; i <= n; i++) {
        a = split(d[i], alts, "|")
        for (k = 1; k <= a; k++) { r = resolve(bare(alts[k])); if (r != "") { visit(r); break } }
      }
    }
    END {
      n = split(roots, rs, " "); for (i = 1; i <= n; i++) visit(resolve(rs[i]))
      for (p in seen) print p
    }')

# What the build found: package folders (<Name>_DIR), the libraries and header folders
# that find modules report, and the libraries pkg-config named (pkgcfg_lib_<prefix>_<lib>).
status=0
checked=0
while IFS= read -r line; do
  key=${line%%:*}
  value=${line#*=}
  [ -e "$value" ] || continue
  file=$value
  if [ -d "$value" ]; then
    [ "$value" = /usr/include ] && continue
    # The package's own configuration file names its owner exactly.
    config=$(ls "$value"/*[Cc]onfig.cmake "$value"/*-config.cmake 2>/dev/null | head -n1 || true)
    [ -n "$config" ] && file=$config
  fi
  owners=$(dpkg -S "$file" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' | sed 's/:.*//; s/ //g' | sort -u || true)
  [ -n "$owners" ] || continue   # not from a Debian package (built here, or a local install)
  checked=$((checked + 1))
  ok=0
  for o in $owners; do grep -qx "$o" <<<"$closure" && ok=1; done
  if [ $ok -eq 0 ]; then
    echo "check_packages: $key ($file) comes from $(echo $owners | tr '\n' ' '), which tools/setup.sh neither lists nor pulls in" >&2
    status=1
  fi
done < <(grep -E '^[A-Za-z0-9_]+_(DIR|INCLUDE_DIR):PATH=|^[A-Za-z0-9_]+_LIBRARY(_RELEASE)?:FILEPATH=|^pkgcfg_lib_[^:]+:FILEPATH=' "$cache")

[ $status -eq 0 ] && echo "check_packages: the $checked packages the build found all come from the set-up list"
exit $status
