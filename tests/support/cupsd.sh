#!/bin/bash
# A throwaway print scheduler for the printer tests, private to one directory.
#
#   cupsd.sh start DIR   starts cupsd on a free loopback port with its
#                        configuration, spool and logs under DIR (created),
#                        and adds the test queues; writes the port to DIR/port
#                        and prints 127.0.0.1:PORT (use it as CUPS_SERVER).
#   cupsd.sh stop DIR    stops that cupsd and removes DIR.
#
# Queues (each prints into DIR/out/NAME.prn, the bytes exactly as sent):
#   tvx_ready      enabled and accepting jobs; the default destination
#   tvx_stopped    stopped (cupsdisable): it would accept jobs and hold them
#   tvx_rejecting  enabled but not accepting jobs (cupsreject)
#   tvx_pdf        text jobs are set on pages as a PDF, as an office printer
#                  would print them (only where cups-filters' texttopdf is
#                  installed)
# Exit status 77 means cupsd is not installed here.
set -euo pipefail

support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command=${1:-}
dir=${2:-}
[[ -n $command && -n $dir ]] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

PATH=$PATH:/usr/sbin:/sbin

write_config() {
  local port=$1 user=$2 group=$3
  cat >"$dir/cupsd.conf" <<CONF
LogLevel warn
Listen 127.0.0.1:$port
Browsing No
WebInterface No
DefaultAuthType None
DefaultPolicy tvx
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy tvx>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerKeychain $dir/etc/ssl
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
FileDevice Yes
CONF
  if [[ $(id -u) == 0 ]]; then
    printf 'User %s\nGroup %s\nSystemGroup root\n' "$user" "$group" >>"$dir/cups-files.conf"
  else
    printf 'SystemGroup %s\n' "$(id -gn)" >>"$dir/cups-files.conf"
  fi
}

# Whether it is process $1 that answers on port $2 (and not a neighbour that
# took the port first).
serves_port() {
  if command -v ss >/dev/null; then
    ss -Htlnp "sport = :$2" 2>/dev/null | grep -q "pid=$1,"
  elif grep -qs 'Unable to open listen socket' "$dir/log/error_log"; then
    return 1
  fi
}

port_in_use() {
  command -v ss >/dev/null && ss -Htln "sport = :$1" 2>/dev/null | grep -q .
}

start() {
  command -v cupsd >/dev/null || { echo "cupsd is not installed" >&2; exit 77; }
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  # The filter runs as the scheduler's unprivileged user, which must be able
  # to reach it; the scheduler insists on a root-owned, not world-writable
  # filter and directory when it runs as root.
  chmod 755 "$dir"
  mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,filter,out}
  chmod 777 "$dir/out"
  install -m 755 "$support/passthrough_filter.sh" "$dir/filter/passthrough"
  sed "s|@FILTER@|$dir/filter/passthrough|" "$support/passthrough.ppd.in" >"$dir/passthrough.ppd"
  if [[ -x /usr/lib/cups/filter/texttopdf ]]; then
    install -m 755 "$support/text_to_pdf_filter.sh" "$dir/filter/text_to_pdf"
    sed "s|@FILTER@|$dir/filter/text_to_pdf|" "$support/text_to_pdf.ppd.in" >"$dir/text_to_pdf.ppd"
  fi

  local user=lp group=lp
  getent passwd lp >/dev/null || user=nobody
  getent group lp >/dev/null || group=nogroup

  local port pid server
  for _ in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" && continue
    write_config "$port" "$user" "$group"
    rm -f "$dir/log/error_log"
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
      </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    pid=$!
    server=127.0.0.1:$port
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      # Losing the port to another server does not end cupsd.
      grep -qs 'Unable to open listen socket' "$dir/log/error_log" && break
      if lpstat -h "$server" -r 2>/dev/null | grep -qx "scheduler is running" &&
        serves_port "$pid" "$port"; then
        echo "$pid" >"$dir/pid"
        echo "$port" >"$dir/port"
        add_queues "$server"
        echo "$server"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "cupsd did not start; its last error_log:" >&2
  cat "$dir/log/error_log" >&2 2>/dev/null || true
  exit 1
}

add_queues() {
  local server=$1 queue
  for queue in tvx_ready tvx_stopped tvx_rejecting; do
    : >"$dir/out/$queue.prn"
    chmod 666 "$dir/out/$queue.prn"
    lpadmin -h "$server" -p "$queue" -v "file://$dir/out/$queue.prn" -P "$dir/passthrough.ppd" -E \
      2> >(grep -v 'drivers are deprecated' >&2)
  done
  if [[ -f $dir/text_to_pdf.ppd ]]; then
    : >"$dir/out/tvx_pdf.prn"
    chmod 666 "$dir/out/tvx_pdf.prn"
    lpadmin -h "$server" -p tvx_pdf -v "file://$dir/out/tvx_pdf.prn" -P "$dir/text_to_pdf.ppd" -E \
      2> >(grep -v 'drivers are deprecated' >&2)
  fi
  lpadmin -h "$server" -d tvx_ready
  cupsdisable -h "$server" tvx_stopped
  cupsreject -h "$server" tvx_rejecting
}

stop() {
  [[ -d $dir ]] || return 0
  if [[ -f $dir/pid ]]; then
    local pid
    pid=$(cat "$dir/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

case $command in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
