#!/usr/bin/env bash
# A print system of the test's own: cupsd with its configuration, spool, logs and socket under
# FOLDER, listening on FOLDER/cups.sock only, with two queues of the cups-pdf driver: "pdf",
# whose PDFs arrive in FOLDER/out, and "refusing", which takes no jobs. DEFAULT names the
# default queue. cups-pdf reads its settings from a fixed place under /etc, so they are bound
# there in a mount namespace of cupsd's own: the machine's file is never touched.
# Usage: private_cups.sh FOLDER DEFAULT   (runs cupsd in the foreground, as root)
set -euo pipefail
folder=$1
default=$2
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# The queue's filters run as lp, which must reach the spool through the folder.
chmod 0755 "$folder"
mkdir -p "$folder"/{etc/ppd,spool,tmp,cache,state,log,out,cups-pdf}
chmod 0777 "$folder/tmp" "$folder/cups-pdf"

cat >"$folder/etc/cupsd.conf" <<CONF
Listen $folder/cups.sock
Browsing No
WebInterface No
LogLevel warn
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
cat >"$folder/etc/cups-files.conf" <<CONF
ServerRoot $folder/etc
RequestRoot $folder/spool
TempDir $folder/tmp
CacheDir $folder/cache
StateDir $folder/state
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
Printcap $folder/state/printcap
FileDevice No
CONF
: >"$folder/etc/printers.conf"
for queue in pdf refusing; do
  tag=Printer
  [ "$queue" = "$default" ] && tag=DefaultPrinter
  accepting=Yes
  [ "$queue" = refusing ] && accepting=No
  cat >>"$folder/etc/printers.conf" <<CONF
<$tag $queue>
DeviceURI cups-pdf:/
State Idle
Accepting $accepting
Shared No
</$tag>
CONF
  cp "$ppd" "$folder/etc/ppd/$queue.ppd"
done
cat >"$folder/cups-pdf.conf" <<CONF
Out $folder/out
AnonDirName $folder/out
Spool $folder/cups-pdf
Log $folder/log
Label 0
Grp root
CONF

exec unshare --mount --propagation private sh -c \
  'mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf &&
   exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' sh "$folder"
