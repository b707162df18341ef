<?php
// The desk's index at the size of a large site: ROWS synthetic logs (each
// about 40 lines of OpenVPN-like text, one of the verdicts, one of 500
// users and 20 servers, spread over 30 days) added through LogIndex::add,
// then the console's queries timed: the list's page (find) and its total
// (count), first and last page, each filter, and full-text search with a
// word most logs hold and one a few hold. Prints the fill rate and, per
// query, the median and the longest of REPEAT runs.
//   php bench/bench_desk_index.php [ROWS [REPEAT]]   (100000 20)

require __DIR__ . '/../tests/server/ReceiverKit.php';
require __DIR__ . '/../server/desk/autoload.php';

use Orvex\Desk\LogIndex;

$rows = (int) ($argv[1] ?? 100000);
$repeat = (int) ($argv[2] ?? 20);
const NOW = 1797379200;
const VERDICTS = ['connected' => 'Initialization Sequence Completed',
    'wrong-credentials' => 'AUTH: Received control message: AUTH_FAILED',
    'server-not-answering' => 'TLS Error: TLS key negotiation failed to occur within 60 seconds (check your network connectivity)',
    'keepalive-lost' => 'Inactivity timeout (--ping-restart), restarting',
    'name-not-resolved' => 'RESOLVE: Cannot resolve host address: vpn.example.com:1194 (No such host is known.)',
    'unknown' => 'UDPv4 link remote: [AF_INET]192.0.2.10:1194'];

$root = sys_get_temp_dir() . '/orvex-desk-index-' . bin2hex(random_bytes(6));
mkdir($root, 0700);
register_shutdown_function(fn () => removeTree($root));
$index = LogIndex::open($root);
$verdicts = array_keys(VERDICTS);
mt_srand(1);
$start = microtime(true);
for ($i = 0; $i < $rows; $i++) {
    $verdict = $verdicts[mt_rand(0, count($verdicts) - 1)];
    $at = NOW - mt_rand(0, 30 * 86400);
    $lines = [gmdate('Y-m-d H:i:s', $at) . ' OpenVPN 2.6.12 x86_64-w64-mingw32 [SSL (OpenSSL)] [LZO] [LZ4] [AEAD]'];
    for ($l = 0; $l < 38; $l++) {
        $lines[] = gmdate('Y-m-d H:i:s', $at + $l) . ' Data Channel: peer-id ' . mt_rand(0, 9999) . ' session ' . dechex(mt_rand());
    }
    // A word one log in ten thousand holds.
    $lines[] = gmdate('Y-m-d H:i:s', $at + 40) . ' ' . VERDICTS[$verdict] . ($i % 10000 === 0 ? ' rareword' : '');
    $text = implode("\n", $lines);
    $index->add(['file' => sprintf('%s_user%03d_vpn%02d.example.com-%d.log.gz', gmdate('Ymd\THis\Z', $at), $i % 500, $i % 20, $i),
        'received_at' => $at, 'user' => sprintf('user%03d', $i % 500), 'server' => sprintf('vpn%02d.example.com', $i % 20),
        'sender' => '192.0.2.' . ($i % 250), 'bytes' => 1500, 'lines' => count($lines), 'openvpn_version' => $lines[0],
        'connected' => $verdict === 'connected', 'connected_at' => null, 'last_state' => 'exiting', 'verdict' => $verdict,
        'verdict_title' => $verdict, 'verdict_line' => count($lines), 'verdict_text' => end($lines)], $text);
}
$filled = microtime(true) - $start;
clearstatcache();
printf("%d rows added in %.1f s (%.0f rows/s); index file %.0f MiB\n", $rows, $filled, $rows / $filled,
    (filesize("$root/.index.sqlite") + (int) @filesize("$root/.index.sqlite-wal")) / 1048576);

$index = LogIndex::open($root);
$queries = [
    'first page, no filter' => [[], 0],
    'last page, no filter' => [[], max(0, $rows - 50)],
    'user' => [['user' => 'user042'], 0],
    'server and verdict' => [['server' => 'vpn07.example.com', 'verdict' => 'wrong-credentials'], 0],
    'the last 24 hours' => [['from' => NOW - 86400, 'to' => NOW], 0],
    'text most logs hold ("Data Channel")' => [['text' => 'Data Channel'], 0],
    'text a few logs hold (rareword)' => [['text' => 'rareword'], 0],
    'text and verdict' => [['text' => 'AUTH_FAILED', 'verdict' => 'wrong-credentials'], 0],
];
foreach ($queries as $name => [$filter, $offset]) {
    foreach (['find' => fn () => $index->find($filter, $offset, 50), 'count' => fn () => $index->count($filter)] as $what => $query) {
        $times = [];
        for ($r = 0; $r < $repeat; $r++) {
            $t = microtime(true);
            $result = $query();
            $times[] = 1000 * (microtime(true) - $t);
        }
        sort($times);
        printf("%-40s %-5s %8.2f ms median, %8.2f ms longest (%s)\n", $name, $what, $times[intdiv(count($times), 2)], end($times),
            is_int($result) ? "$result rows" : count($result) . ' on the page');
    }
}
