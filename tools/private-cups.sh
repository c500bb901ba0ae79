#!/usr/bin/env bash
# A private print scheduler for tests and for trying printing by hand: its configuration,
# spool, logs and socket all live in one folder, it listens on no network port, and no
# system service or system file is touched. It offers one queue, "vora-pdf", the default
# of this scheduler, whose backend puts every job's document, as it was sent, into
# <folder>/out/job-<id>.pdf.
#
#   tools/private-cups.sh start <folder>   starts it; prints the shell commands that give a
#                                          client its variables (CUPS_SERVER, the queue
#                                          VORA_PRINT_QUEUE, the output folder
#                                          VORA_PRINT_OUTPUT); exit 2 says why it cannot start
#   tools/private-cups.sh stop <folder>    stops it (waits a bounded time)
#
# Example:  eval "$(tools/private-cups.sh start /tmp/mycups)"; ./run.sh; tools/private-cups.sh stop /tmp/mycups
set -u

queue=vora-pdf

usage() {
    echo "usage: $0 start|stop <folder>" >&2
    exit 64
}

cannot_start() {
    echo "private print scheduler cannot start: $*" >&2
    exit 2
}

[ $# -eq 2 ] || usage
action=$1
dir=$2
case "$dir" in
    /*) ;;
    *) dir="$PWD/$dir" ;;
esac
sock="$dir/cups.sock"
pidfile="$dir/cupsd.pid"

find_tool() {
    # The scheduler and its administration tools live in sbin on Debian.
    PATH="$PATH:/usr/sbin:/sbin" command -v "$1"
}

stop() {
    [ -f "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null
    fi
    rm -f "$pidfile"
}

write_config() {
    local bin=$1
    mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" "$dir/log" \
        "$dir/out" "$dir/bin/backend" "$dir/ssl" || cannot_start "cannot create folders in $dir"
    # Only the owner reaches the socket and the jobs.
    chmod 700 "$dir"
    # The scheduler's own helpers come from the system; the backend is ours.
    local sub
    for sub in cgi-bin daemon driver filter monitor notifier; do
        [ -e "$bin/$sub" ] && ln -sfn "$bin/$sub" "$dir/bin/$sub"
    done
    cat >"$dir/bin/backend/vorapdf" <<'EOF'
#!/bin/sh
# Writes the job's document into the folder of the device URI (vorapdf:<folder>).
if [ $# -eq 0 ]; then
    echo 'file vorapdf "Unknown" "PDF files in a folder"'
    exit 0
fi
out="${DEVICE_URI#vorapdf:}/job-$1.pdf"
if [ $# -ge 6 ]; then
    cat "$6" >"$out.part" || exit 1
else
    cat >"$out.part" || exit 1
fi
mv "$out.part" "$out"
EOF
    # Owner-only: a scheduler running as root runs such a backend as root, which can
    # write into the private folder.
    chmod 700 "$dir/bin/backend/vorapdf"

    local group
    group=$(id -gn)
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin $dir/bin
ServerKeychain $dir/ssl
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice No
SystemGroup $group
EOF
    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

start() {
    local cupsd lpadmin lpstat bin
    cupsd=$(find_tool cupsd) || cannot_start "cupsd is not installed (tools/install-deps.sh)"
    lpadmin=$(find_tool lpadmin) || cannot_start "lpadmin is not installed"
    lpstat=$(find_tool lpstat) || cannot_start "lpstat is not installed"
    bin=/usr/lib/cups
    # A socket path longer than the system allows cannot be bound.
    [ ${#sock} -lt 100 ] || cannot_start "the folder's path is too long for a socket: $dir"
    stop
    write_config "$bin"
    rm -f "$sock"
    # In the foreground of a background process, so its id is known and it holds none of
    # the caller's output streams.
    setsid "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$pidfile"
    export CUPS_SERVER="$sock"
    local ready=""
    for _ in $(seq 1 200); do
        if ! kill -0 "$(cat "$pidfile")" 2>/dev/null; then
            break
        fi
        if "$lpstat" -r 2>/dev/null | grep -q "is running"; then
            ready=1
            break
        fi
        sleep 0.05
    done
    if [ -z "$ready" ]; then
        local why
        why=$(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tail -n 5)
        stop
        cannot_start "the scheduler did not answer on $sock. ${why}"
    fi
    local out
    if ! out=$("$lpadmin" -p "$queue" -E -v "vorapdf:$dir/out" -m raw 2>&1 |
        grep -v -i "deprecated"); then
        :
    fi
    if ! "$lpadmin" -d "$queue" >/dev/null 2>&1 ||
        ! "$lpstat" -p "$queue" 2>/dev/null | grep -q "enabled"; then
        local why
        why=$(tail -n 5 "$dir/log/error_log" 2>/dev/null)
        stop
        cannot_start "the queue $queue cannot be added: $out $why"
    fi
    printf 'export CUPS_SERVER=%q\n' "$sock"
    printf 'export VORA_PRINT_QUEUE=%q\n' "$queue"
    printf 'export VORA_PRINT_OUTPUT=%q\n' "$dir/out"
}

case "$action" in
    start) start ;;
    stop) stop ;;
    *) usage ;;
esac
