<?php
// Checks the receiver with the support desk installed beside it
// (server/desk/), under PHP's built-in server with several workers: every
// one of many concurrent uploads gets its row in the index; an index that
// cannot be used still lets every log be stored and answered 200;
// `orvex-logs.php reindex` gives the same rows again, from an emptied
// index too, and prunes rows of removed files; the webhook is told of each
// log after the upload was answered, and one that is slow, silent, failing
// or absent never fails the upload. Then as a site runs it: Debian's
// Apache with mod_php and the shipped block, the desk installed beside the
// receiver, the index made and written by the receiver's user.
// Run: php tests/server/DeskReceiverTest.php (exit code 0: all passed).

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/BuiltInServer.php';
require __DIR__ . '/ApacheReceiver.php';
require __DIR__ . '/../../server/desk/autoload.php';

use Orvex\Desk\LogIndex;

const CLIENTS = 20;
const CONSOLE_URL = 'https://desk.example/console/';

$root = sys_get_temp_dir() . '/orvex-desk-receiver-' . bin2hex(random_bytes(6));
$webRoot = "$root/www";
$storage = "$root/logs";
mkdir("$webRoot/desk", 0700, true);
mkdir($storage, 0700);
copy(__DIR__ . '/../../server/submitlog.php', "$webRoot/submitlog.php");
foreach (glob(__DIR__ . '/../../server/desk/*') as $file) {
    copy($file, "$webRoot/desk/" . basename($file));
}
$servers = [];
register_shutdown_function(function () use (&$servers, $root) {
    foreach ($servers as $server) {
        $server->stop();
    }
    removeTree($root);
});
function startReceiver(array $settings): BuiltInServer
{
    global $servers, $webRoot, $storage;
    return $servers[] = new BuiltInServer($webRoot, $settings + ['ORVEX_LOG_FOLDER' => $storage,
        'ORVEX_LOG_MIN_FREE_BYTES' => 0], '127.0.0.1', 8);
}

// A log in the PC's code page: the connected ones end by the user's
// SIGTERM, the others with one failure; each with a word of its own.
function logOf(int $i): array
{
    $kinds = [
        ['connected', "Initialization Sequence Completed\r\n2026-12-16 09:40:00 SIGTERM[hard,] received, process exiting"],
        ['wrong-credentials', 'AUTH: Received control message: AUTH_FAILED'],
        ['server-not-answering', 'TLS Error: TLS key negotiation failed to occur within 60 seconds (check your network connectivity)'],
        ['unknown', 'UDPv4 link remote: [AF_INET]192.0.2.10:1194'],
    ];
    [$verdict, $line] = $kinds[$i % count($kinds)];
    $text = "2026-12-16 09:00:00 OpenVPN 2.6.12 x86_64-w64-mingw32 [SSL (OpenSSL)]\r\n"
        . "2026-12-16 09:00:00 Caf\xE9 word$i\r\n2026-12-16 09:00:04 $line\r\n";
    return [$verdict, gzencode($text)];
}

// The rows of the index by file, without the columns given.
function rowsByFile(array $without = ['id']): array
{
    global $storage;
    $rows = [];
    foreach (LogIndex::open($storage)->find([], 0, 100000) as $row) {
        $rows[$row['file']] = array_diff_key($row, array_flip($without));
    }
    ksort($rows);
    return $rows;
}

function orvexLogs(string ...$arguments): array
{
    exec(implode(' ', array_map('escapeshellarg', [PHP_BINARY, __DIR__ . '/../../server/orvex-logs.php', ...$arguments]))
        . ' 2>&1', $out, $code);
    return [$code, implode("\n", $out)];
}

// Waits until the index holds $rows rows (indexing follows the answer).
function waitForRows(int $rows): bool
{
    global $storage;
    $deadline = time() + PATIENCE_SECONDS;
    do {
        try {
            if (LogIndex::open($storage)->count([]) >= $rows) {
                return true;
            }
        } catch (\PDOException) {
            // Not made yet.
        }
        usleep(50000);
    } while (time() < $deadline);
    return false;
}

// ---- Concurrent uploads, every one indexed. ----
$receiver = startReceiver([]);
$requests = [];
$verdicts = [];
for ($i = 0; $i < CLIENTS; $i++) {
    [$verdicts["word$i"], $member] = logOf($i);
    $requests[] = post("/submitlog.php?name=user$i&ip=vpn" . ($i % 3) . '.example.com', form($member));
}
$statuses = sendAll($receiver->port, $requests);
check(array_unique($statuses) === [200], 'concurrent uploads: statuses ' . implode(' ', $statuses));
check(count(glob("$storage/*.log.gz")) === CLIENTS, 'concurrent uploads: ' . count(glob("$storage/*.log.gz")) . ' stored');
check(waitForRows(CLIENTS), 'concurrent uploads: ' . LogIndex::open($storage)->count([]) . ' indexed, wanted ' . CLIENTS);
$index = LogIndex::open($storage);
for ($i = 0; $i < CLIENTS; $i++) {
    $found = $index->find(['text' => "word$i"], 0, 10);
    check(count($found) === 1, "word$i found in " . count($found) . ' logs');
    $row = $found[0] ?? [];
    $file = $row['file'] ?? '';
    check(preg_match("/^(\\d{8}T\\d{6}Z)_user{$i}_vpn" . ($i % 3) . '\.example\.com(-\d+)?\.log\.gz$/', $file, $m) === 1,
        "word$i is in $file");
    check(($row['user'] ?? '') === "user$i" && ($row['server'] ?? '') === 'vpn' . ($i % 3) . '.example.com'
        && ($row['sender'] ?? '') === '127.0.0.1', "word$i: names " . json_encode($row));
    check(isset($m[1]) && gmdate('Ymd\THis\Z', $row['received_at']) === $m[1], "word$i: received_at against $file");
    check(($row['bytes'] ?? 0) === @filesize("$storage/$file") && ($row['lines'] ?? 0) === ($verdicts["word$i"] === 'connected' ? 4 : 3),
        "word$i: bytes or lines " . json_encode($row));
    check(($row['verdict'] ?? '') === $verdicts["word$i"], "word$i: verdict {$row['verdict']}, wanted {$verdicts["word$i"]}");
    $connected = $verdicts["word$i"] === 'connected';
    check(($row['connected'] ?? -1) === (int) $connected
        && ($row['connected_at'] ?? null) === ($connected ? '2026-12-16 09:00:04' : null)
        && ($row['last_state'] ?? '') === ($connected ? 'exiting' : ($verdicts["word$i"] === 'unknown' ? 'connecting'
            : ($verdicts["word$i"] === 'wrong-credentials' ? 'authenticating' : 'tls'))),
        "word$i: connection facts " . json_encode($row));
    check(str_starts_with($row['openvpn_version'] ?? '', '2026-12-16 09:00:00 OpenVPN 2.6.12 '), "word$i: version line");
}
check(count($index->find(['text' => "caf\u{E9}"], 0, 100)) === CLIENTS, 'the Windows-1252 é is not searchable as é');

// ---- reindex: the same rows again, from an emptied index too. ----
$before = rowsByFile([]);
[$code, $said] = orvexLogs('reindex', $storage);
check($code === 0 && str_contains($said, '0 added, ' . CLIENTS . ' updated'), "reindex: $code $said");
check(rowsByFile([]) === $before, 'reindex changed rows');
foreach (glob("$storage/.index.sqlite*") as $file) {
    unlink($file);
}
[$code, $said] = orvexLogs('reindex', $storage);
check($code === 0 && str_contains($said, CLIENTS . ' added, 0 updated'), "reindex of an emptied index: $code $said");
$withoutSender = fn (array $rows) => array_map(fn ($row) => array_diff_key($row, ['id' => 0, 'sender' => 0]), $rows);
check(rowsByFile(['id']) !== [] && $withoutSender(rowsByFile(['id'])) === $withoutSender($before),
    'reindex of an emptied index gave other rows');
check(array_unique(array_column(rowsByFile(), 'sender')) === [''], 'a rebuilt row has a sender');
// Rows of removed files go; the others stay as they were.
$removed = array_slice(array_keys($before), 0, 3);
foreach ($removed as $file) {
    unlink("$storage/$file");
}
$kept = rowsByFile([]);
[$code, $said] = orvexLogs('reindex', $storage);
check($code === 0 && str_contains($said, '3 rows of removed files pruned'), "reindex after removing 3: $said");
check(rowsByFile([]) === array_diff_key($kept, array_flip($removed)), 'reindex after removing 3 logs');
unlink("$storage/" . array_keys($kept)[5]);
[$code, $said] = orvexLogs('prune', $storage);
check($code === 0 && str_contains($said, '1 rows of removed files pruned') && count(rowsByFile()) === CLIENTS - 4, "prune: $said");
[$code, $said] = orvexLogs('reindex', "$root/none");
check($code === 1 && str_contains($said, "$root/none"), "reindex of no folder: $code $said");

// ---- An index that cannot be used: the log is still stored, answered 200. ----
$rules = "$root/broken-rules.json";
file_put_contents($rules, '{"rules": [');
$broken = [
    'a corrupt database file' => [fn () => file_put_contents("$storage/.index.sqlite", str_repeat('not SQLite ', 1000)), []],
    'a folder where the database goes' => [fn () => mkdir("$storage/.index.sqlite"), []],
    'a site rules file that is not JSON' => [fn () => null, ['ORVEX_DESK_RULES' => $rules]],
];
foreach ($broken as $name => [$breakIt, $settings]) {
    foreach (glob("$storage/.index.sqlite*") as $file) {
        is_dir($file) ? rmdir($file) : unlink($file);
    }
    $breakIt();
    $receiver = startReceiver($settings);
    $storedBefore = glob("$storage/*.log.gz");
    [, $member] = logOf(1);
    $got = send($receiver->port, post('/submitlog.php?name=alice&ip=10.0.0.1', form($member)));
    check($got === 200, "$name: status $got");
    $new = array_values(array_diff(glob("$storage/*.log.gz"), $storedBefore));
    check(count($new) === 1 && file_get_contents($new[0] ?? '/dev/null') === $member, "$name: not stored whole");
    check($receiver->waitToSay('is stored but not indexed'), "$name: the error log does not say so: " . $receiver->said());
}
foreach (glob("$storage/.index.sqlite*") as $file) {
    is_dir($file) ? rmdir($file) : unlink($file);
}

// ---- The webhook: told after the upload was answered, never in its way. ----
// The hook listens only after the receiver started, so that the
// receiver's process does not inherit its socket.
$hookPort = freePort();
$receiver = startReceiver(['ORVEX_LOG_NOTIFY_URL' => "http://127.0.0.1:$hookPort/desk/hook?from=orvex",
    'ORVEX_DESK_CONSOLE_URL' => CONSOLE_URL]);
$hook = stream_socket_server("tcp://127.0.0.1:$hookPort");

// Sends an upload and gives its status as soon as the answer's head came,
// with the connection (still open while the receiver goes on).
function uploadHead(int $port, string $request): array
{
    $socket = stream_socket_client("tcp://127.0.0.1:$port", $errno, $error, PATIENCE_SECONDS);
    fwrite($socket, $request);
    stream_set_timeout($socket, PATIENCE_SECONDS);
    $head = '';
    while (!str_contains($head, "\r\n\r\n") && ($line = fgets($socket)) !== false) {
        $head .= $line;
    }
    return [statusOf($head), $socket];
}

// Takes the hook's next request: its head and its JSON body.
function hookRequest($hook): array
{
    $peer = stream_socket_accept($hook, PATIENCE_SECONDS);
    if ($peer === false) {
        return [null, '', null];
    }
    stream_set_timeout($peer, PATIENCE_SECONDS);
    $head = '';
    while (!str_contains($head, "\r\n\r\n") && ($line = fgets($peer)) !== false) {
        $head .= $line;
    }
    $length = preg_match('/^Content-Length: (\d+)/mi', $head, $m) === 1 ? (int) $m[1] : 0;
    $body = $length > 0 ? (string) stream_get_contents($peer, $length) : '';
    return [$peer, $head, json_decode($body, true)];
}

// [how the hook answers (null: never), what the error log must then say
// (null: nothing of the hook)].
$hooks = [
    'a hook that answers 204 once the upload was answered' => ["HTTP/1.1 204 No Content\r\n\r\n", null],
    'a hook that answers 500' => ["HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n", 'answered 500'],
    'a hook that never answers' => [null, 'gave no answer'],
];
foreach ($hooks as $name => [$reply, $logSays]) {
    $saidBefore = strlen($receiver->said());
    [$status, $upload] = uploadHead($receiver->port, post('/submitlog.php?name=alice&ip=10.0.0.1', form(logOf(1)[1])));
    check($status === 200, "$name: the upload got $status before the hook was answered");
    [$peer, $head, $message] = hookRequest($hook);
    check($peer !== null && str_starts_with($head, "POST /desk/hook?from=orvex HTTP/1.1\r\n"), "$name: the hook got $head");
    $row = LogIndex::open($storage)->find(['user' => 'alice'], 0, 1)[0] ?? ['id' => 0, 'received_at' => 0];
    $wanted = ['time' => gmdate('Y-m-d\TH:i:s\Z', $row['received_at']), 'user' => 'alice', 'server' => '10.0.0.1',
        'verdict' => 'wrong-credentials', 'title' => 'Wrong credentials', 'link' => CONSOLE_URL . "log?id={$row['id']}"];
    check($message === $wanted, "$name: the hook was told " . json_encode($message) . ', wanted ' . json_encode($wanted));
    if ($peer !== null) {
        if ($reply !== null) {
            fwrite($peer, $reply);
        }
        // The receiver ends the exchange itself, answered or not.
        stream_get_contents($peer);
        check(feof($peer), "$name: the receiver kept the hook's connection open");
        fclose($peer);
    }
    stream_get_contents($upload);
    fclose($upload);
    $logText = substr($receiver->said(), $saidBefore);
    if ($logSays !== null) {
        check($receiver->waitToSay($logSays), "$name: the error log does not say \"$logSays\": $logText");
    } else {
        check(!str_contains($logText, 'not told'), "$name: the error log says $logText");
    }
}
fclose($hook);
// Nobody listens: the upload is answered, the reason logged.
$saidBefore = strlen($receiver->said());
check(send($receiver->port, post('/submitlog.php?name=alice&ip=10.0.0.1', form(logOf(2)[1]))) === 200,
    'a hook nobody listens on: the upload failed');
check($receiver->waitToSay('cannot reach tcp://127.0.0.1:' . $hookPort), 'a hook nobody listens on: the error log says '
    . substr($receiver->said(), $saidBefore));

// ---- Under Apache with mod_php, as the receiver's user. ----
// Apache's own root, which the receiver's user may enter.
$apacheRoot = sys_get_temp_dir() . '/orvex-desk-apache-' . bin2hex(random_bytes(6));
mkdir($apacheRoot, 0755);
$apache = null;
register_shutdown_function(function () use (&$apache, $apacheRoot) {
    $apache?->stop();
    removeTree($apacheRoot);
});
$apache = new ApacheReceiver($apacheRoot, "<Directory \"$apacheRoot/receiver\">\n    SetEnv ORVEX_LOG_FOLDER \"$apacheRoot/logs\"\n"
    . "    SetEnv ORVEX_LOG_MIN_FREE_BYTES 0\n</Directory>\n");
$apache->installDesk();
$apacheStorage = $apache->storageFolder("$apacheRoot/logs");
$statuses = sendAll($apache->port, array_map(fn ($i) => post("/submitlog.php?name=user$i&ip=10.0.0.1", form(logOf($i)[1])),
    range(0, CLIENTS - 1)));
check(array_unique($statuses) === [200], 'Apache: statuses ' . implode(' ', $statuses));
// Apache ends each request, indexing included, before it stops.
$apacheErrors = (string) @file_get_contents($apache->errorLog);
$apache->stop();
$apache = null;
$apacheIndex = LogIndex::open($apacheStorage);
check($apacheIndex->count([]) === CLIENTS && count(array_diff(array_map('basename', glob("$apacheStorage/*.log.gz")),
    $apacheIndex->files())) === 0, 'Apache: ' . $apacheIndex->count([]) . ' of ' . CLIENTS . ' logs indexed');
check(fileowner("$apacheStorage/.index.sqlite") === fileowner($apacheStorage), 'Apache: the index is not the receiver user\'s');
check(!str_contains($apacheErrors, 'submitlog:'), "Apache: the error log says $apacheErrors");

finish('the receiver with the support desk');
