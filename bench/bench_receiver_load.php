<?php
// The log receiver under load as a site serves it: Debian's Apache with
// mod_php and the shipped block (tests/server/ApacheReceiver.php) on a
// free 127.0.0.1 port, first the receiver alone (index off), then with
// the support desk installed beside it (index on: every log read,
// diagnosed and added to the SQLite index). Each run: CLIENTS connections
// at once send UPLOADS logs in all, each a different log of KIB KiB of
// OpenVPN-like text as one gzip member, each connection its next log as
// soon as the last one was answered. Prints uploads per second and the
// answer times, then checks every stored file against what was sent (none
// missing, none changed, none extra) and, with the index on, that every
// stored file has its row.
//   php bench/bench_receiver_load.php [CLIENTS [UPLOADS [KIB]]]   (50 2000 100)
// As root (Apache then runs the receiver as www-data). Exit code 0 when
// every upload was stored whole and indexed.

require __DIR__ . '/../tests/server/ReceiverKit.php';
require __DIR__ . '/../tests/server/ApacheReceiver.php';
require __DIR__ . '/../server/desk/autoload.php';

use Orvex\Desk\LogIndex;

$clients = (int) ($argv[1] ?? 50);
$uploads = (int) ($argv[2] ?? 2000);
$kib = (int) ($argv[3] ?? 100);

// A log of about $kib KiB: OpenVPN's lines with a session id of their own
// each, so that no two logs are alike and the index has words to take.
function logText(int $kib, int $n): string
{
    $lines = ["2026-12-16 09:00:00 OpenVPN 2.6.12 x86_64-w64-mingw32 [SSL (OpenSSL)] [LZO] [LZ4] [AEAD] built on Jul 18 2024"];
    $size = strlen($lines[0]);
    for ($i = 0; $size < $kib * 1024; $i++) {
        $line = sprintf('2026-12-16 09:%02d:%02d Data Channel: using negotiated cipher \'AES-256-GCM\' peer-id %d session %s',
            intdiv($i, 60) % 60, $i % 60, $n, bin2hex(random_bytes(8)));
        $lines[] = $line;
        $size += strlen($line) + 2;
    }
    return implode("\r\n", $lines) . "\r\n";
}

// One run; gives whether every upload was stored whole (and indexed).
function run(bool $withIndex, int $clients, int $uploads, int $kib, array $requests, array $sent): bool
{
    $root = sys_get_temp_dir() . '/orvex-receiver-load-' . bin2hex(random_bytes(6));
    mkdir($root, 0755);
    $apache = new ApacheReceiver($root, "<Directory \"$root/receiver\">\n    SetEnv ORVEX_LOG_FOLDER \"$root/logs\"\n</Directory>\n");
    if ($withIndex) {
        $apache->installDesk();
    }
    $storage = $apache->storageFolder("$root/logs");

    $start = microtime(true);
    [$statuses, $times] = exchange($apache->port, $requests, $clients);
    $elapsed = microtime(true) - $start;
    // Apache ends each request, indexing included, before it stops.
    $apache->stop();

    sort($times);
    $percentile = fn (float $p) => $times === [] ? 0 : 1000 * $times[min(count($times) - 1, (int) floor($p * count($times)))];
    $wire = array_sum(array_map('strlen', $requests));
    printf("index %s: %d clients, %d uploads of %d KiB (%.0f KiB gzip) to Apache with mod_php: %.1f s, %.0f uploads/s, %.1f MiB/s sent\n",
        $withIndex ? 'on ' : 'off', $clients, $uploads, $kib, $wire / $uploads / 1024, $elapsed, $uploads / $elapsed,
        $wire / 1048576 / $elapsed);
    printf("  answer time: median %.0f ms, 99th percentile %.0f ms, longest %.0f ms\n",
        $percentile(0.5), $percentile(0.99), $times === [] ? 0 : 1000 * end($times));

    $ok = count(array_filter($statuses, fn ($s) => $s === 200));
    $stored = [];
    foreach (glob("$storage/*.log.gz") as $path) {
        $stored[preg_match('/_(load\d{5})_/', basename($path), $m) ? $m[1] : basename($path)][] = hash_file('sha256', $path);
    }
    $missing = array_diff_key($sent, $stored);
    $changed = array_filter(array_keys($sent), fn ($name) => isset($stored[$name]) && $stored[$name] !== [$sent[$name]]);
    $extra = array_diff_key($stored, $sent);
    printf("  answered 200: %d of %d; stored: %d files; missing %d, differing or doubled %d, extra %d\n",
        $ok, $uploads, count($stored), count($missing), count($changed), count($extra));
    $indexed = true;
    if ($withIndex) {
        $index = LogIndex::open($storage);
        $files = array_map('basename', glob("$storage/*.log.gz"));
        $unindexed = array_diff($files, $index->files());
        printf("  indexed: %d rows; stored files without a row: %d\n", $index->count([]), count($unindexed));
        $indexed = $unindexed === [] && $index->count([]) === count($files);
    }
    removeTree($root);
    return $ok === $uploads && $missing === [] && $changed === [] && $extra === [] && $indexed;
}

// Every request made beforehand, so that the clients' own work is not
// timed; what each should store is kept as its hash, by the user name.
$requests = [];
$sent = [];
for ($i = 0; $i < $uploads; $i++) {
    $member = gzencode(logText($kib, $i), 6);
    $name = sprintf('load%05d', $i);
    $sent[$name] = hash('sha256', $member);
    $requests[] = post("/submitlog.php?name=$name&ip=127.0.0.1", form($member));
}
$off = run(false, $clients, $uploads, $kib, $requests, $sent);
$on = run(true, $clients, $uploads, $kib, $requests, $sent);
exit($off && $on ? 0 : 1);
