# A quorvane.cfg without write permission, in a folder where its user may create and rename files:
# the program, run as that ordinary user, leaves the file as it is and says in words at the end
# that it is write-protected, then ends with the failure code instead of the farewell screen.
# Root may write any file, so as root the program runs as the user nobody (setpriv), in a folder
# that user owns; without that user or setpriv the test is skipped.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
if [ "$(id -u)" -eq 0 ]; then
  if ! command -v setpriv >/dev/null || ! id -u nobody >/dev/null 2>&1; then
    echo "SKIP: no user nobody, or no setpriv, to run the program as an ordinary user"
    exit 0
  fi
  uid=$(id -u nobody)
  gid=$(id -g nobody)
  chmod 755 "$QV_TMP"
  chown "$uid:$gid" "$QV_WORK"
  printf '#!/bin/sh\nexec setpriv --reuid=%s --regid=%s --clear-groups -- %q\n' "$uid" "$gid" "$QV_BIN" \
    >"$QV_TMP/as-nobody"
  chmod 755 "$QV_TMP/as-nobody"
  QV_BIN=$QV_TMP/as-nobody
fi
# A name that is gone: a save would drop it, so an unchanged file shows that nothing was written.
record="GONE.TXT    49 5412Y"
printf '%s' "$record" >"$QV_WORK/quorvane.cfg"
[ "$(id -u)" -eq 0 ] && chown "$uid:$gid" "$QV_WORK/quorvane.cfg"
chmod 444 "$QV_WORK/quorvane.cfg"

qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_expect "the program runs as an ordinary user" test "$(ps -o uid= -p "$(qv_pid)" | tr -d ' ')" -ne 0
qv_keys Escape Enter
qv_expect_eq "the failure code is the exit status" 150 "$(qv_wait_exit)"
qv_expect_eq "back on the normal screen" 0 "$(qv_alternate_screen)"
qv_expect "terminal modes restored" qv_terminal_modes_restored
qv_expect "the notice says the file is write-protected" eval \
  'qv_screen | grep -qF "quorvane.cfg is write-protected: the settings were not saved (failure 150)."'
qv_expect "no farewell screen" qv__hides "HAVE A NICE"
qv_expect_eq "the settings file is unchanged" "[$record]" "[$(cat "$QV_WORK/quorvane.cfg")]"
qv_expect_eq "and still without write permission" 444 "$(stat -c %a "$QV_WORK/quorvane.cfg")"
qv_expect_eq "no file left beside it" "quorvane.cfg" "$(ls -A "$QV_WORK")"
qv_done
