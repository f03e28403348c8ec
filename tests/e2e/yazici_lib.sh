# A real print queue for the display tests: cupsd with folders and a socket of its own, and one PDF
# printer whose jobs land as PDF files in a folder of the test. Sourced after lib.sh, inside a mount
# namespace of the test's own (the PDF backend reads its configuration from a fixed path).

# start_print_queue NAME: starts cupsd on a socket in $HOME, adds the PDF printer NAME, sets
# CUPS_SERVER for every program started later, and `printed` to the folder its PDF files land in.
start_print_queue() {
  local name=$1 root="$HOME/cups"
  printed="$root/pdf"
  mkdir -p "$root/conf/ppd" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" "$printed"
  # the filters run as the queue's own user: they pass through HOME and write in the spool's tmp
  chmod 711 "$HOME"
  chmod 1777 "$root/spool/tmp"
  cat >"$root/conf/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$root/conf/cups-files.conf" <<CONF
ServerRoot $root/conf
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
SystemGroup root
CONF
  sed "s|^Out .*|Out $printed|" /etc/cups/cups-pdf.conf >"$root/cups-pdf.conf"
  /usr/bin/mount --bind "$root/cups-pdf.conf" /etc/cups/cups-pdf.conf
  /usr/sbin/cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" &
  # cupsd ends before the test's folders go
  trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null; rm -rf "$HOME"' EXIT
  export CUPS_SERVER="$root/cups.sock"
  until_ok 10 test -S "$CUPS_SERVER" || fail "cupsd did not start: $(cat "$root/log/error_log" 2>/dev/null)"
  /usr/sbin/lpadmin -p "$name" -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null
  /usr/bin/lpstat -p "$name" >/dev/null || fail "no printer $name"
}

# printed_pdfs: the PDF files printed so far, oldest first.
printed_pdfs() { ls -1tr "$printed"/*.pdf 2>/dev/null || true; }
