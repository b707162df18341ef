<?php
// Checks server/submitlog.php through PHP's built-in server on 127.0.0.1:
// each request of a table gets its status, a good log is stored whole
// under a new name in the storage folder, and nothing is ever written
// anywhere else. Run: php tests/server/SubmitLogReceiverTest.php
// Exit code 0 when every check passed.

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/BuiltInServer.php';

const LIMIT = 65536;
// The largest decompressed log, small here so that a bomb is cheap to make.
const INFLATED_LIMIT = 1024 * 1024;

$root = sys_get_temp_dir() . '/orvex-receiver-' . bin2hex(random_bytes(6));
// Two levels down, so that a file sent up "../../" would land in $root.
$webRoot = "$root/site/www";
$storage = "$root/site/logs";
mkdir($webRoot, 0700, true);
mkdir($storage, 0700, true);
copy(__DIR__ . '/../../server/submitlog.php', "$webRoot/submitlog.php");
$settings = ['ORVEX_LOG_FOLDER' => $storage, 'ORVEX_LOG_MAX_BYTES' => LIMIT, 'ORVEX_LOG_MAX_INFLATED_BYTES' => INFLATED_LIMIT,
    'ORVEX_LOG_MIN_FREE_BYTES' => 0];
$server = new BuiltInServer($webRoot, $settings);
$port = $server->port;

$log = "CLICK connect button with name=Office proto=UDP ip=10.0.0.1 user=alice\r\nCaf\xE9\r\n";
$member = gzencode($log);
$target = '/submitlog.php?name=alice&ip=10.0.0.1';

$refused = [
    'GET' => ["GET $target HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 405],
    'PUT of the form' => [str_replace('POST ', 'PUT ', post($target, form($member))), 405],
    'no boundary' => [post($target, form($member), 'multipart/form-data'), 400],
    'not a form' => [post($target, 'log=' . urlencode($member), 'application/x-www-form-urlencoded'), 400],
    'another field name' => [post($target, str_replace('name="log"', 'name="file"', form($member))), 400],
    'file part that is not gzip' => [post($target, form($log)), 400],
    'member cut short' => [post($target, form(substr($member, 0, -4))), 400],
    'bytes after the member' => [post($target, form($member . 'tail')), 400],
    'two members' => [post($target, form($member . $member)), 400],
    'wrong CRC' => [post($target, form(substr($member, 0, -8) . "\0\0\0\0" . substr($member, -4))), 400],
    'over the limit' => [post($target, form(gzencode(random_bytes(LIMIT), 0))), 413],
    'over the limit, not even read' => [post($target, form(gzencode(random_bytes(2 * 1024 * 1024), 0))), 413],
    'bomb: inflates past its limit' => [post($target, form(gzencode(str_repeat("\0", INFLATED_LIMIT + 1), 9))), 413],
];
foreach ($refused as $name => [$request, $status]) {
    $got = send($port, $request);
    check($got === $status, "$name: status $got, wanted $status");
    check(listFiles($storage) === [], "$name: something was stored: " . implode(' ', listFiles($storage)));
}

// Good logs: stored under a new name each, whole, inside the storage folder.
$stored = [];
$accepted = [
    'plain' => ['/submitlog.php?name=alice&ip=10.0.0.1', '_alice_10.0.0.1.log.gz'],
    'the same again' => ['/submitlog.php?name=alice&ip=10.0.0.1', '_alice_10.0.0.1'],
    'path in the name' => ['/submitlog.php?name=../../x&ip=..%2F..%2Fy', '_.._.._x_.._.._y'],
    'encoded values' => ['/submitlog.php?name=J%C3%BCrgen%20%26&ip=10.0.0.1%3A1194', '_J__rgen___10.0.0.1_1194'],
    'no query' => ['/submitlog.php', '___.log.gz'],
];
foreach ($accepted as $name => [$path, $nameEnd]) {
    $before = listFiles($storage);
    $got = send($port, post($path, form($member)));
    check($got === 200, "$name: status $got, wanted 200");
    $new = array_values(array_diff(listFiles($storage), $before));
    check(count($new) === 1, "$name: " . count($new) . ' new files');
    if (count($new) === 1) {
        check(preg_match('/^\d{8}T\d{6}Z_/', $new[0]) === 1, "$name: stored as $new[0]");
        check(str_contains($new[0], $nameEnd), "$name: stored as $new[0], wanted a name with $nameEnd");
        check(!str_contains($new[0], '/'), "$name: stored in a subfolder: $new[0]");
        check(gzdecode(file_get_contents("$storage/$new[0]")) === $log, "$name: stored log differs");
        check((fileperms("$storage/$new[0]") & 0777) === 0600, "$name: stored with mode "
            . decoct(fileperms("$storage/$new[0]") & 0777) . ', wanted 600');
    }
}
check(count(listFiles($storage)) === count($accepted), 'one file per good log: ' . implode(' ', listFiles($storage)));
check(listFiles($webRoot) === ['submitlog.php'], 'files appeared beside the script: ' . implode(' ', listFiles($webRoot)));
$everything = ['site', 'site/logs', ...array_map(fn ($f) => "site/logs/$f", listFiles($storage)), 'site/www',
    'site/www/submitlog.php'];
check(listFiles($root) === $everything, 'files appeared elsewhere: ' . implode(' ', listFiles($root)));

// ---- The hourly allowance counts stored logs only. ----
// Two receivers on one storage folder and its counts: one refuses every
// log for want of space (507, the site's fault), the other takes them.
$limited = "$root/site/limited";
mkdir($limited, 0700);
$allowance = ['ORVEX_LOG_FOLDER' => $limited, 'ORVEX_LOG_UPLOADS_PER_HOUR' => 2] + $settings;
$taking = new BuiltInServer($webRoot, $allowance);
$short = new BuiltInServer($webRoot, ['ORVEX_LOG_MIN_FREE_BYTES' => PHP_INT_MAX] + $allowance);
$refusals = [[$short->port, form($member), 507], [$short->port, form($member), 507], [$short->port, form($member), 507],
    [$taking->port, form($log), 400], [$taking->port, form(substr($member, 0, -4)), 400], [$taking->port, form($log), 400]];
foreach ($refusals as $i => [$to, $body, $status]) {
    $got = send($to, post($target, $body));
    check($got === $status, "refusal $i: status $got, wanted $status");
}
foreach ([200, 200, 429, 429] as $i => $status) {
    $got = send($taking->port, post($target, form($member)));
    check($got === $status, "allowance of 2 after six refusals, upload " . ($i + 1) . ": status $got, wanted $status");
}
check(count(glob("$limited/*.log.gz")) === 2, 'allowance of 2: ' . count(glob("$limited/*.log.gz")) . ' logs stored');
$taking->stop();
$short->stop();

// ---- IPv4 clients of a dual-stack listener count apart. ----
// They arrive as ::ffff:127.0.0.x; each counts as its IPv4 address, not
// all as the one /64 network ::ffff:0:0/64.
$dualFolder = "$root/site/dual";
mkdir($dualFolder, 0700);
$dual = new BuiltInServer($webRoot, ['ORVEX_LOG_FOLDER' => $dualFolder, 'ORVEX_LOG_UPLOADS_PER_HOUR' => 1] + $settings, '[::]');
$clients = [['127.0.0.1', '127.0.0.1', 200], ['127.0.0.2', '127.0.0.1', 200], ['127.0.0.3', '127.0.0.1', 200],
    ['127.0.0.1', '127.0.0.1', 429], ['127.0.0.2', '127.0.0.1', 429], ['::1', '[::1]', 200], ['::1', '[::1]', 429]];
foreach ($clients as [$source, $host, $status]) {
    $got = sendFrom(str_contains($source, ':') ? "[$source]" : $source, $host, $dual->port, post($target, form($member)));
    check($got === $status, "dual-stack listener, allowance of 1, from $source: status $got, wanted $status");
}
$dual->stop();

// A storage folder that is gone: the log is not stored, and the answer says so.
removeTree($storage);
$got = send($port, post($target, form($member)));
check($got === 500, "missing storage folder: status $got, wanted 500");

$server->stop();
removeTree($root);
finish('submitlog.php under php -S');
