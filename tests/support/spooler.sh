#!/usr/bin/env bash
# A print spooler of a test's own: cupsd run as root in a temporary folder with its own configuration
# and socket, and one raw queue "veltro" whose device is a file (/dev/null). The spooler keeps every
# completed job's document in its spool folder, which is where a test reads what a job held. Nothing of
# the machine's own printing system is used or touched.
#
#   spooler.sh start DIR   starts it (DIR must be empty or missing); prints the socket's path, which
#                          CUPS_SERVER must name; exit 77 with the reason when this machine cannot
#   spooler.sh stop DIR    ends it and removes DIR
#   spooler.sh jobs DIR    the completed jobs, one id a line, oldest first
#   spooler.sh document DIR ID   the path of that job's document as the spooler received it
set -euo pipefail

cannot() {
    echo "cannot start a print spooler: $*" >&2
    exit 77
}

start() {
    local dir=$1
    [[ $(id -u) -eq 0 ]] || cannot "cupsd must be started as root (this is $(id -un))"
    command -v cupsd >/dev/null || cannot "cupsd is not installed (Debian: cups-daemon)"
    command -v lpadmin >/dev/null || cannot "lpadmin is not installed (Debian: cups-client)"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    mkdir -p "$dir"/{spool,tmp,cache,state,log}
    # Completed jobs keep their documents and their history, so a test can read what was printed.
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
DirtyCleanInterval 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
CONF
    cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >/dev/null 2>&1 || cannot "cupsd refuses its configuration"
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    export CUPS_SERVER=$dir/cups.sock
    local tries=100
    # lpstat -r answers with status 0 either way; only its words tell.
    until [[ -S $dir/cups.sock && $(lpstat -r 2>/dev/null) == "scheduler is running" ]]; do
        ((tries-- > 0)) || { stop "$dir"; cannot "cupsd did not answer (see its log)"; }
        sleep 0.1
    done
    lpadmin -p veltro -E -v file:///dev/null >/dev/null || { stop "$dir"; cannot "lpadmin failed"; }
    echo "$CUPS_SERVER"
}

stop() {
    local dir=$1
    if [[ -f $dir/cupsd.pid ]]; then
        local pid
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}

jobs() {
    local dir=$1
    CUPS_SERVER=$dir/cups.sock lpstat -W completed -o veltro | awk '{print $1}' | sed 's/^veltro-//' | sort -n
}

document() {
    printf '%s/spool/d%05d-001\n' "$1" "$2"
}

case ${1:-} in
    start | stop | jobs) "$1" "$2" ;;
    document) document "$2" "$3" ;;
    *)
        echo "usage: $0 start|stop|jobs DIR, or document DIR ID" >&2
        exit 2
        ;;
esac
