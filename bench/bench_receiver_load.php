<?php
// The log receiver under load as a site serves it: Debian's Apache with
// mod_php and the shipped block (tests/server/ApacheReceiver.php) on a
// free 127.0.0.1 port. CLIENTS connections at once send UPLOADS logs in
// all, each a different incompressible gzip member of KIB KiB, each
// connection its next log as soon as the last one was answered. Prints
// uploads per second and the answer times, then checks every stored file
// against what was sent: none missing, none changed, none extra.
//   php bench/bench_receiver_load.php [CLIENTS [UPLOADS [KIB]]]   (50 2000 100)
// As root (Apache then runs the receiver as www-data). Exit code 0 when
// every upload was stored whole.

require __DIR__ . '/../tests/server/ReceiverKit.php';
require __DIR__ . '/../tests/server/ApacheReceiver.php';

$clients = (int) ($argv[1] ?? 50);
$uploads = (int) ($argv[2] ?? 2000);
$kib = (int) ($argv[3] ?? 100);

$root = sys_get_temp_dir() . '/orvex-receiver-load-' . bin2hex(random_bytes(6));
mkdir($root, 0755);
$apache = null;
register_shutdown_function(function () use (&$apache, $root) {
    $apache?->stop();
    removeTree($root);
});
$apache = new ApacheReceiver($root, "<Directory \"$root/receiver\">\n    SetEnv ORVEX_LOG_FOLDER \"$root/logs\"\n</Directory>\n");
$storage = $apache->storageFolder("$root/logs");

// Every request made beforehand, so that the clients' own work is not
// timed; what each should store is kept as its hash, by the user name.
$requests = [];
$sent = [];
for ($i = 0; $i < $uploads; $i++) {
    $member = gzencode(random_bytes($kib * 1024), 1);
    $name = sprintf('load%05d', $i);
    $sent[$name] = hash('sha256', $member);
    $requests[] = post("/submitlog.php?name=$name&ip=127.0.0.1", form($member));
}

$start = microtime(true);
[$statuses, $times] = exchange($apache->port, $requests, $clients);
$elapsed = microtime(true) - $start;
$apache->stop();
$apache = null;

sort($times);
$percentile = fn (float $p) => $times === [] ? 0 : 1000 * $times[min(count($times) - 1, (int) floor($p * count($times)))];
printf("%d clients, %d uploads of %d KiB to Apache with mod_php: %.1f s, %.0f uploads/s, %.1f MiB/s\n",
    $clients, $uploads, $kib, $elapsed, $uploads / $elapsed, $uploads * $kib / 1024 / $elapsed);
printf("answer time: median %.0f ms, 99th percentile %.0f ms, longest %.0f ms\n",
    $percentile(0.5), $percentile(0.99), $times === [] ? 0 : 1000 * end($times));

$ok = count(array_filter($statuses, fn ($s) => $s === 200));
$stored = [];
foreach (listFiles($storage) as $file) {
    $stored[preg_match('/_(load\d{5})_/', $file, $m) ? $m[1] : $file][] = hash_file('sha256', "$storage/$file");
}
$missing = array_diff_key($sent, $stored);
$changed = array_filter(array_keys($sent), fn ($name) => isset($stored[$name]) && $stored[$name] !== [$sent[$name]]);
$extra = array_diff_key($stored, $sent);
printf("answered 200: %d of %d; stored: %d files; missing %d, differing or doubled %d, extra %d\n",
    $ok, $uploads, count(listFiles($storage)), count($missing), count($changed), count($extra));
exit($ok === $uploads && $missing === [] && $changed === [] && $extra === [] ? 0 : 1);
