<?php
// Checks server/submitlog.php through PHP's built-in server on 127.0.0.1:
// each request of a table gets its status, a good log is stored whole
// under a new name in the storage folder, and nothing is ever written
// anywhere else. Run: php tests/server/SubmitLogReceiverTest.php
// Exit code 0 when every check passed.

require __DIR__ . '/ReceiverKit.php';

const LIMIT = 65536;
// The largest decompressed log, small here so that a bomb is cheap to make.
const INFLATED_LIMIT = 1024 * 1024;

// Starts the receiver as the router script of PHP's built-in server, with
// its storage folder and limit set through the environment, and waits for
// the server's own report that it listens.
function startServer(string $webRoot, string $storage): array
{
    $port = freePort();
    $command = [PHP_BINARY, '-d', 'display_errors=stderr', '-d', 'post_max_size=1M', '-d', 'upload_max_filesize=1M',
        '-S', "127.0.0.1:$port", '-t', $webRoot, "$webRoot/submitlog.php"];
    $environment = getenv() + [];
    $environment['ORVEX_LOG_FOLDER'] = $storage;
    $environment['ORVEX_LOG_MAX_BYTES'] = (string) LIMIT;
    $environment['ORVEX_LOG_MAX_INFLATED_BYTES'] = (string) INFLATED_LIMIT;
    $environment['ORVEX_LOG_MIN_FREE_BYTES'] = '0';
    $process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['pipe', 'w'], 2 => ['pipe', 'w']],
        $pipes, $webRoot, $environment);
    $deadline = time() + PATIENCE_SECONDS;
    $said = '';
    while (time() < $deadline && !str_contains($said, 'started')) {
        $read = [$pipes[1], $pipes[2]];
        $none = null;
        if (stream_select($read, $none, $none, 1) > 0) {
            foreach ($read as $pipe) {
                $chunk = fread($pipe, 4096);
                if ($chunk === '' || $chunk === false) {
                    break 2;
                }
                $said .= $chunk;
            }
        }
    }
    if (!str_contains($said, 'started')) {
        fwrite(STDERR, "the built-in server did not start: $said\n");
        exit(1);
    }
    stream_set_blocking($pipes[1], false);
    stream_set_blocking($pipes[2], false);
    return [$process, $pipes, $port];
}

function stopServer(array $server): void
{
    [$process, $pipes] = $server;
    proc_terminate($process);
    foreach ($pipes as $pipe) {
        fclose($pipe);
    }
    proc_close($process);
}

$root = sys_get_temp_dir() . '/orvex-receiver-' . bin2hex(random_bytes(6));
// Two levels down, so that a file sent up "../../" would land in $root.
$webRoot = "$root/site/www";
$storage = "$root/site/logs";
mkdir($webRoot, 0700, true);
mkdir($storage, 0700, true);
copy(__DIR__ . '/../../server/submitlog.php', "$webRoot/submitlog.php");
$server = startServer($webRoot, $storage);
$port = $server[2];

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

// A storage folder that is gone: the log is not stored, and the answer says so.
removeTree($storage);
$got = send($port, post($target, form($member)));
check($got === 500, "missing storage folder: status $got, wanted 500");

stopServer($server);
removeTree($root);
finish('submitlog.php under php -S');
