#!/usr/bin/env bash
# The Windows Installer validation rules that bear on this package, checked
# on its tables (msiinfo), since wixl runs none of them:
#   ice-rules.sh PACKAGE.msi
# prints each violation and ends with 1 when there is one.
#   ICE38  a component in a user-profile folder (the Start menu, say) has as
#          key path a registry value of its own under HKCU or HKMU
#   ICE43  so has a component with a non-advertised shortcut
#   ICE61  upgrade rows: public action properties, each in
#          SecureCustomProperties, none set in the Property table, none
#          twice; versions well formed, minimum not above maximum; a row
#          that removes (not only detects) stays below the product's version
set -uo pipefail
msi=${1:?package}
tables=$(mktemp -d)
trap 'rm -rf "$tables"' EXIT
for name in Directory Component Registry Feature Shortcut Property Upgrade; do
  msiinfo export "$msi" "$name" | tr -d '\r' | tail -n +4 >"$tables/$name" || exit 1
done

awk -F'\t' -v product_version="$(awk -F'\t' '$1 == "ProductVersion" { print $2 }' "$tables/Property")" '
  function version_key(v,   f, n, i, key) {  # comparable text; "" when not a product version
    n = split(v, f, ".")
    if (n < 1 || n > 4) return ""
    for (i = 1; i <= n; i++) if (f[i] !~ /^[0-9]+$/ || f[i] > (i < 3 ? 255 : 65535)) return ""
    return sprintf("%05d.%05d.%05d", f[1], f[2], n >= 3 ? f[3] : 0)  # the fourth field counts for nothing
  }
  function bit(value, flag) { return int(value / flag) % 2 }
  function violation(rule, text) { print rule ": " text; failed = 1 }
  function in_profile(dir) {  # dir or one of its parents is a user-profile folder
    for (; dir != ""; dir = parent[dir]) if (dir in profile_folder) return 1
    return 0
  }
  function registry_key_path(component,   reg) {  # "" when fine, else what is wrong
    if (!bit(attributes[component], 4)) return "its key path is not a registry value"
    reg = key_path[component]
    if (!(reg in registry_root)) return "its key path registry value " reg " does not exist"
    if (registry_component[reg] != component) return "its key path registry value " reg " belongs to " registry_component[reg]
    if (registry_root[reg] != 1 && registry_root[reg] != -1) return "its key path registry value is under root " registry_root[reg] ", not HKCU or HKMU"
    return ""
  }
  BEGIN {
    split("AppDataFolder LocalAppDataFolder DesktopFolder FavoritesFolder NetHoodFolder PersonalFolder " \
          "PrintHoodFolder ProgramMenuFolder RecentFolder SendToFolder StartMenuFolder StartupFolder " \
          "TemplateFolder MyPicturesFolder", names, " ")
    for (i in names) profile_folder[names[i]] = 1
  }
  FILENAME ~ /\/Directory$/ { parent[$1] = ($2 == $1 ? "" : $2); next }
  FILENAME ~ /\/Component$/ { directory[$1] = $3; attributes[$1] = $4; key_path[$1] = $6; next }
  FILENAME ~ /\/Registry$/ { registry_root[$1] = $2; registry_component[$1] = $6; next }
  FILENAME ~ /\/Feature$/ { feature[$1] = 1; next }
  FILENAME ~ /\/Shortcut$/ { if (!($5 in feature)) unadvertised[$4] = 1; next }
  FILENAME ~ /\/Property$/ { property[$1] = $2; next }
  FILENAME ~ /\/Upgrade$/ { upgrade[++rows] = $0; next }
  END {
    for (c in directory) {
      if (in_profile(directory[c]) && (problem = registry_key_path(c)) != "")
        violation("ICE38", "component " c " installs to a user profile folder, but " problem)
      if ((c in unadvertised) && (problem = registry_key_path(c)) != "")
        violation("ICE43", "component " c " has non-advertised shortcuts, but " problem)
    }
    n = split(property["SecureCustomProperties"], secure, ";")
    for (i = 1; i <= n; i++) is_secure[secure[i]] = 1
    own = version_key(product_version)
    for (r = 1; r <= rows; r++) {
      split(upgrade[r], u, "\t")  # UpgradeCode VersionMin VersionMax Language Attributes Remove ActionProperty
      p = u[7]
      if (p != toupper(p)) violation("ICE61", p " is not a public property")
      if (!(p in is_secure)) violation("ICE61", p " is not in SecureCustomProperties")
      if (p in property) violation("ICE61", p " is set in the Property table")
      if (p in seen) violation("ICE61", p " is the action property of two rows")
      seen[p] = 1
      min = u[2] == "" ? "" : version_key(u[2]); max = u[3] == "" ? "" : version_key(u[3])
      if (u[2] != "" && min == "" || u[3] != "" && max == "") violation("ICE61", p ": a version that is not a product version")
      if (min != "" && max != "" && min > max) violation("ICE61", p ": its minimum version is above its maximum")
      if (!bit(u[5], 2) && (u[3] == "" || max > own || max == own && bit(u[5], 512)))
        violation("ICE61", p " removes this very version or a newer one (maximum " u[3] ", attributes " u[5] ")")
    }
    exit failed
  }
' "$tables"/{Directory,Component,Registry,Feature,Shortcut,Property,Upgrade}
