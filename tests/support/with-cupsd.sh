#!/usr/bin/env bash
# Runs a command beside a private print server of its own: cupsd on a socket in a temporary folder, with no
# queue yet. A queue added with cups-pdf:/ and the driver $LUDORA_CUPS_PPD writes what it prints into
# $LUDORA_CUPS_OUTPUT. CUPS_SERVER points the command's clients at the server, so a test never meets the
# machine's own printers. cups-pdf reads its settings from a fixed file under /etc/cups: cupsd runs in a
# mount namespace of its own, where a private copy stands in for that file.
set -uo pipefail
work=$(mktemp -d)
chmod 755 "$work"
mkdir -p "$work"/{conf,spool,cache,state,tmp,log,output,pdf-spool}
chmod 1777 "$work/output" "$work/tmp" "$work/pdf-spool"
cat >"$work/conf/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
FileDevice Yes
CONF
cat >"$work/cups-pdf.conf" <<CONF
Out $work/output
Spool $work/pdf-spool
Log $work/log
GSTmp $work/tmp
AnonDirName $work/output
UserPrefix
CONF
stop() {
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
unshare --mount sh -c 'mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$1/conf/cupsd.conf" -s "$1/conf/cups-files.conf"' \
    sh "$work" 2>"$work/log/cupsd.stderr" &
server=$!
export CUPS_SERVER="$work/cups.sock"
# lpstat -r answers 0 either way; its words tell.
running() { lpstat -r 2>/dev/null | grep -q "is running"; }
for _ in $(seq 400); do
    running && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if ! running; then
    echo "cupsd did not start:" >&2
    cat "$work/log/cupsd.stderr" "$work/log/error_log" >&2 2>/dev/null
    exit 1
fi
export LUDORA_CUPS_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
export LUDORA_CUPS_OUTPUT="$work/output"
"$@"
