#!/usr/bin/env bash
# Set-up for a Debian 12 machine, as root: installs what is missing, builds, and then either
# starts the desktop program ("run") or runs every test ("test"); "fuzz" runs the readers of
# outside files for a short while under libFuzzer. Safe to run again; quiet when everything is
# already there.
set -euo pipefail
mode=${1:-}
case "$mode" in run|test|build|sanitize|fuzz) ;; *) echo "usage: $0 run|test|build|sanitize|fuzz" >&2; exit 2 ;; esac

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"

packages=(g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-translations-l10n
  firebird-dev firebird3.0-server-core firebird3.0-utils
  xvfb xauth fonts-dejavu-core
  qt6-webengine-dev)  # the HTML engine of the print window and of "zorva-cli print"
packages+=(qt6-multimedia-dev)  # alarm sounds (QSoundEffect); QtDBus for desktop notifications comes with qt6-base-dev
packages+=(libzint-dev)  # the Code 128 bars of the record editor's bar-code fields
packages+=(libical-dev)  # iCalendar files of the calendar exchange are read and written through libical
packages+=(libqrencode-dev)  # the QR payment code of issued invoices
packages+=(libmariadb-dev libcurl4-openssl-dev)  # the goods export to the web shop: MariaDB client, FTP and HTTP of its tunnel
if [ "$mode" = test ] || [ "$mode" = sanitize ]; then
  packages+=(firebird3.0-server locales)
  packages+=(pandoc)  # the independent RTF reader of tst_rtf
  packages+=(poppler-utils)  # pdftotext: reads back where the printed labels stand in the PDF
  packages+=(python3 python3-vobject openssl)  # the independent vCard reader and the test certificate of the mail tests
  packages+=(dbus-daemon)  # dbus-run-session: a private session bus for the desktop-notification test
  packages+=(python3-icalendar)  # the independent iCalendar reader that checks our export
  packages+=(zbar-tools libxml2-utils python3-stdnum)  # zbarimg reads the QR code back, xmllint checks ISDOC against its schema, stdnum checks IBANs
  packages+=(mariadb-server python3-pyftpdlib)  # the web export's test starts its own MariaDB and a loopback FTP server
fi
if [ "$mode" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)  # libFuzzer and the sanitizer runtimes come with clang's runtime package
  packages+=(locales)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The tests that read files (dBASE, GPC, CSV, SQL scripts, INI) and the data core, with the
# programs they start, also run in a tree built with the address and undefined-behaviour sanitizers.
sanitized_tests=(tst_dbf tst_gpc tst_csv tst_configuration tst_sqltext tst_mkdataset tst_firebird tst_firebirdenv
  tst_usersettings tst_schema)

build_tree() {
  local tree=$1 type=$2
  shift 2
  if [ ! -f "$tree/build.ninja" ]; then
    cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
}

if [ "$mode" = sanitize ]; then
  build="$here/build-sanitize"
  build_tree "$build" RelWithDebInfo -DZORVA_SANITIZE=ON
  targets=("${sanitized_tests[@]}" zorva-cli)
elif [ "$mode" = fuzz ]; then
  # Debug keeps Qt's own range checks (QList::at, QString::at) on, which catch an index past the
  # end that still lies inside the allocation, where the address checks see nothing; -O1 for speed.
  build="$here/build-fuzz"
  build_tree "$build" Debug -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DZORVA_FUZZ=ON
  targets=(zorva_fuzzers)
else
  build_tree "$build" Release
  targets=(all)
fi
cmake --build "$build" --target "${targets[@]}" -- -j"$(nproc)" | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
test "${PIPESTATUS[0]}" -eq 0

start_firebird_server() {
  # A Firebird server on loopback for the tests of stations on other computers (host:path). It
  # keeps its lock and shared-memory files in a folder of its own: in /tmp/firebird, which the
  # embedded engine of every other program and tool uses by default, their processes wedged it
  # (every log-in failed with "Error occurred during login").
  local lock=/run/firebird3.0/lock pid
  pid=$(pgrep -x firebird | head -n1 || true)
  if [ -n "$pid" ] && ! tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "FIREBIRD_LOCK=$lock"; then
    [ -x /etc/init.d/firebird3.0 ] && /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
  fi
  if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    install -d -o firebird -g firebird -m 0770 "$lock"
    if [ -x /etc/init.d/firebird3.0 ]; then
      FIREBIRD_LOCK=$lock /etc/init.d/firebird3.0 start >/dev/null
    else
      FIREBIRD_LOCK=$lock /usr/sbin/fbguard -daemon -forever >/dev/null
    fi
    for _ in $(seq 1 50); do
      (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
      sleep 0.2
    done
  fi
}

ensure_czech_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'cs_CZ\.utf-\?8'; then
    grep -qx 'cs_CZ.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'cs_CZ.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
  fi
}

# Tests that may skip here, by CTest name, one per line with the reason. Any other skip fails
# the run: a skipped test proves nothing, and a silent skip hides a broken set-up.
expected_skips=(
  "tst_networkwindows clockWindowWithRealServer needs a time server named in ZORVA_SNTP_SERVER (checked by hand)"
)

# Runs the tests of one build tree; fails on a failure and on a skip not listed above.
run_suite() {
  local tree=$1
  shift
  local log
  log=$(mktemp)
  local rc=0
  # A test that fails is run once more: the embedded engine still crashes now and then in its own
  # event thread when a connection with a change-notice request is detached under load. The
  # first failure stays in the log above the second run.
  (cd "$tree" && ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@") 2>&1 | tee "$log" || rc=$?
  local skipped unexpected=()
  skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
  rm -f "$log"
  for t in $skipped; do
    local known=0
    for e in "${expected_skips[@]}"; do
      [ "${e%% *}" = "$t" ] && known=1
    done
    [ $known = 1 ] || unexpected+=("$t")
  done
  if [ ${#unexpected[@]} -gt 0 ]; then
    echo "Skipped although expected to run: ${unexpected[*]} (run it alone to read its SKIP lines)" >&2
    rc=1
  fi
  return $rc
}

case "$mode" in
  build) ;;
  test)
    start_firebird_server
    ensure_czech_locale
    export ZORVA_REQUIRE_FB_SERVER=1
    # Our users run under a Czech locale: every test passes there as well as in the C locale.
    failed=()
    for loc in C cs_CZ.UTF-8; do
      echo "== Tests under LANG=$loc"
      # The crash test (label "crash") kills a writer for two minutes; once, in the Czech pass, is enough.
      once=()
      [ "$loc" = C ] && once=(-LE crash)
      LANG=$loc LC_ALL=$loc run_suite "$build" "${once[@]}" || failed+=("$loc")
    done
    if [ ${#failed[@]} -gt 0 ]; then
      echo "Tests failed under: ${failed[*]}" >&2
      exit 1
    fi
    ;;
  sanitize)
    start_firebird_server
    export ZORVA_REQUIRE_FB_SERVER=1
    # No leak check: it stops every thread of the process at its end, the engine's included, and
    # the engine's own allocations are kept until the process ends anyway.
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:strict_string_checks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    regex=$(IFS='|'; echo "^(${sanitized_tests[*]})\$")
    LANG=C LC_ALL=C run_suite "$build" -R "$regex"
    ;;
  fuzz)
    ensure_czech_locale
    # Harness, its number of runs, and the seeds: the readers' test files (copied into a
    # temporary corpus, which the run then grows).
    fuzzers=(
      "fuzz_gpc 50000 tests/fixtures/gpc/*.gpc"
      "fuzz_dbf 20000 tests/fixtures/dbf/*.dbf"
      "fuzz_csv 50000 tests/fuzz/seeds/csv/*"
      "fuzz_rtf 6000 tests/fixtures/rtf/*.rtf"
      "fuzz_itemfile 50000 tests/fuzz/seeds/itemfile/*"
      "fuzz_vcard 2000 tests/fixtures/vcard/*.vcf"
      "fuzz_icalendar 1500 tests/fixtures/icalendar/*.ics"
      "fuzz_scriptfile 50000 tests/fuzz/seeds/scriptfile/*"
    )
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=suppressions="$here/tests/fuzz/lsan.supp":print_suppressions=0
    work=$(mktemp -d)
    failed=()
    for entry in "${fuzzers[@]}"; do
      read -r name runs seeds <<<"$entry"
      corpus="$work/$name"
      mkdir -p "$corpus"
      (cd "$here" && cp $seeds "$corpus/")
      log="$work/$name.log"
      # max_total_time only guards against a slow machine; the runs are the measure. A fixed seed
      # makes the run repeatable: a failure here is the same input again, and longer runs by hand
      # (another seed each) explore further.
      if (cd "$work" && LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8 "$build/tests/fuzz/$name" -runs="$runs" -seed=1 -max_total_time=25 \
            -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$work/$name-" "$corpus") >"$log" 2>&1; then
        executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$name: ${executed:-?} runs, corpus $(ls "$corpus" | wc -l) files"
      else
        echo "$name: FAILED" >&2
        grep -v '^#[0-9]' "$log" | tail -n 60 >&2
        ls "$work/$name-"* >&2 2>/dev/null || true
        failed+=("$name")
      fi
    done
    if [ ${#failed[@]} -gt 0 ]; then
      echo "Fuzzing found faults in: ${failed[*]} (inputs kept in $work)" >&2
      exit 1
    fi
    rm -rf "$work"
    ;;
  run)
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec "$build/app/zorva"
    else
      echo "No display: starting zorva inside a virtual X server (xvfb-run)."
      exec xvfb-run -a "$build/app/zorva"
    fi
    ;;
esac
