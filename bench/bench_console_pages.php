<?php
// The desk's console with a large index, as a site serves it: Apache with
// mod_php and the shipped blocks (tests/server/console/ApacheConsole.php)
// on a free 127.0.0.1 port, and an index of LOGS logs (from a few kinds of
// log, each with its own user, server, time over the last 60 days and a
// word of its own). Times the list and search pages as the desk opens
// them, one request at a time, each ROUNDS times: median and slowest.
//   php bench/bench_console_pages.php [LOGS [ROUNDS]]   (100000 20)
// As root (Apache then runs the console as www-data). Exit code 0 when
// every page answered 200 with the logs it should list.

require __DIR__ . '/../tests/server/console/ApacheConsole.php';
require_once __DIR__ . '/../server/desk/autoload.php';

use Orvex\Desk\Diagnosis;
use Orvex\Desk\LogFacts;
use Orvex\Desk\LogIndex;

$logs = (int) ($argv[1] ?? 100000);
$rounds = (int) ($argv[2] ?? 20);
const USERS = 2000;
const SERVERS = 20;
const DAYS = 60;

$root = sys_get_temp_dir() . '/orvex-console-bench-' . bin2hex(random_bytes(6));
$password = bin2hex(random_bytes(8));
$console = null;
register_shutdown_function(function () use (&$console, $root) {
    $console?->stop();
    removeTree($root);
});
$console = new ApacheConsole($root, ['desk' => $password]);

// The kinds of log: their lines, diagnosed once.
$kinds = [
    ['OpenVPN 2.6.3 x86_64-w64-mingw32 [SSL (OpenSSL)] [LZO] [LZ4]', 'TCP/UDP: Preserving recently used remote address: [AF_INET]198.51.100.7:1194',
        'UDP link remote: [AF_INET]198.51.100.7:1194', 'TLS: Initial packet from [AF_INET]198.51.100.7:1194',
        'VERIFY OK: depth=0, CN=server', 'Peer Connection Initiated with [AF_INET]198.51.100.7:1194',
        'Initialization Sequence Completed', 'SIGTERM[hard,] received, process exiting'],
    ['OpenVPN 2.6.3 x86_64-w64-mingw32 [SSL (OpenSSL)] [LZO] [LZ4]', 'UDP link remote: [AF_INET]192.0.2.44:1194',
        'TLS Error: TLS key negotiation failed to occur within 60 seconds (check your network connectivity)',
        'TLS Error: TLS handshake failed', 'SIGUSR1[soft,tls-error] received, process restarting'],
    ['OpenVPN 2.5.9 x86_64-w64-mingw32 [SSL (OpenSSL)] [LZO] [LZ4]', 'Peer Connection Initiated with [AF_INET]198.51.100.7:1194',
        'AUTH: Received control message: AUTH_FAILED', 'SIGTERM[soft,auth-failure] received, process exiting'],
    ['OpenVPN 2.6.3 x86_64-w64-mingw32', 'RESOLVE: Cannot resolve host address: vpn.example.invalid:1194 (No such host is known.)',
        'SIGUSR1[soft,init_instance] received, process restarting'],
];
foreach ($kinds as $i => $lines) {
    $stamped = array_map(fn ($line) => "Sun Jan 03 09:00:00 2027 $line", $lines);
    $kinds[$i] = ['lines' => $stamped, 'facts' => LogFacts::of($stamped), 'verdict' => Diagnosis::diagnose($stamped)];
}

$start = microtime(true);
$index = LogIndex::open($console->storage);
$now = time();
mt_srand(7);
for ($i = 0; $i < $logs; $i++) {
    $kind = $kinds[mt_rand(0, count($kinds) - 1)];
    $time = $now - mt_rand(0, DAYS * 86400);
    $user = sprintf('user%04d', mt_rand(0, USERS - 1));
    $row = ['file' => sprintf('%s_%s_vpn%02d.example.com-%d.log.gz', gmdate('Ymd\THis\Z', $time), $user, $i % SERVERS, $i),
        'received_at' => $time, 'user' => $user, 'server' => sprintf('vpn%02d.example.com', $i % SERVERS),
        'sender' => '203.0.113.' . ($i % 250), 'bytes' => 600, 'lines' => $kind['facts']['lines'],
        'openvpn_version' => $kind['facts']['openvpn_version'], 'connected' => $kind['facts']['connected'],
        'connected_at' => $kind['facts']['connected_at'], 'last_state' => $kind['facts']['last_state'],
        'verdict' => $kind['verdict']['verdict'], 'verdict_title' => $kind['verdict']['title'],
        'verdict_line' => $kind['verdict']['line'], 'verdict_text' => $kind['verdict']['text']];
    $index->add($row, implode("\n", $kind['lines']) . "\nmarker" . sprintf('%06d', $i) . "\n");
}
unset($index);
printf("indexed %d logs in %.1f s (%.1f MiB of index)\n", $logs, microtime(true) - $start,
    array_sum(array_map('filesize', glob("{$console->storage}/.index.sqlite*"))) / 1048576);
foreach (array_diff(scandir($console->storage), ['..']) as $name) {
    chown("{$console->storage}/$name", $console->apache->user);
}

$from = gmdate('Y-m-d', $now - 6 * 86400);
$pages = [
    'list, newest 50' => ['/orvex-desk/', null],
    'list, page 1000' => ['/orvex-desk/?page=1000', null],
    'list, one user' => ['/orvex-desk/?user=user0042', 'user0042'],
    'list, one server' => ['/orvex-desk/?server=vpn07.example.com', 'vpn07.example.com'],
    'list, a verdict in the last 7 days' => ["/orvex-desk/?verdict=wrong-credentials&from=$from", 'Wrong credentials'],
    'search, a word in every fourth log' => ['/orvex-desk/?q=AUTH_FAILED', 'Wrong credentials'],
    'search, a word in every log' => ['/orvex-desk/?q=OpenVPN', null],
    'search, a word of one log' => ['/orvex-desk/?q=marker' . sprintf('%06d', intdiv($logs, 2)), '1 log'],
    'search and a user' => ['/orvex-desk/?q=TLS+handshake&user=user0042', 'user0042'],
    'summary, 30 days' => ['/orvex-desk/summary', '<svg'],
];
$authorization = 'Authorization: Basic ' . base64_encode("desk:$password");
$failed = 0;
foreach ($pages as $name => [$target, $holds]) {
    $request = "GET $target HTTP/1.0\r\nHost: 127.0.0.1\r\n$authorization\r\n\r\n";
    $body = fetchBody($console->apache->port, $request);
    if (!str_starts_with($body, 'HTTP/1.1 200') || ($holds !== null && !str_contains($body, $holds))) {
        fwrite(STDERR, "FAILED: $name: " . strtok($body, "\r") . ($holds === null ? '' : ", wanted \"$holds\"") . "\n");
        $failed++;
        continue;
    }
    [$statuses, $seconds] = exchange($console->apache->port, array_fill(0, $rounds, $request), 1);
    $failed += count(array_filter($statuses, fn ($status) => $status !== 200));
    sort($seconds);
    printf("%-36s median %6.1f ms, slowest %6.1f ms\n", $name, 1000 * $seconds[intdiv(count($seconds), 2)],
        1000 * end($seconds));
}
exit($failed === 0 ? 0 : 1);

// The whole answer to one request.
function fetchBody(int $port, string $request): string
{
    $socket = stream_socket_client("tcp://127.0.0.1:$port", $errno, $error, PATIENCE_SECONDS);
    fwrite($socket, $request);
    $answer = stream_get_contents($socket);
    fclose($socket);
    return (string) $answer;
}
