<?php
// Checks server/submitlog.php as a site runs it: Debian's Apache with
// mod_php and the shipped block server/apache-submitlog.conf
// (ApacheReceiver.php), on a free 127.0.0.1 port. Every bad input of the
// README's table, the good ones, a full storage file system (a small
// tmpfs, as root), a full upload folder of PHP's, an unwritable storage
// folder and the per-address limit. Each row: the status, exactly what
// was stored, and that nothing stored before changed.
// Run: php tests/server/SubmitLogApacheTest.php (exit code 0: all passed).

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/ApacheReceiver.php';

const LIMIT = 65536;
const INFLATED_LIMIT = 1024 * 1024;
// Apache's own limit in the shipped block.
const APACHE_LIMIT = 33554432;
const KIB = 1024;

$isRoot = posix_geteuid() === 0;
$root = sys_get_temp_dir() . '/orvex-apache-' . bin2hex(random_bytes(6));
mkdir($root, 0755);
$receiver = "$root/receiver";
$mounts = [];
$apache = null;
register_shutdown_function(function () use (&$apache, &$mounts, $root) {
    $apache?->stop();
    foreach ($mounts as $mount) {
        exec('umount ' . escapeshellarg($mount));
    }
    removeTree($root);
});

// A small tmpfs owned by the receiver's user (root only), or null.
function smallFileSystem(string $path, string $size, string $owner, int $mode): ?string
{
    global $mounts;
    mkdir($path, 0755, true);
    exec('mount -t tmpfs -o ' . escapeshellarg("size=$size,mode=" . decoct($mode)) . " tmpfs " . escapeshellarg($path),
        $out, $code);
    if ($code !== 0) {
        fwrite(STDERR, "cannot mount a tmpfs on $path\n");
        exit(1);
    }
    $mounts[] = $path;
    chown($path, $owner);
    return $path;
}

// Settings per path: /submitlog.php as the program reaches it, and the
// same script under other paths for the rows that need other settings.
$variants = [
    'full' => ['ORVEX_LOG_FOLDER' => "$root/full/logs", 'ORVEX_LOG_MAX_BYTES' => 1024 * KIB],
    'floor' => ['ORVEX_LOG_FOLDER' => "$root/full/logs", 'ORVEX_LOG_MAX_BYTES' => 1024 * KIB,
        'ORVEX_LOG_MIN_FREE_BYTES' => 64 * 1024 * KIB],
    'limited' => ['ORVEX_LOG_FOLDER' => "$root/limited", 'ORVEX_LOG_UPLOADS_PER_HOUR' => 3],
    'missing' => ['ORVEX_LOG_FOLDER' => "$root/gone"],
    'tmpfull' => ['php_admin_value upload_tmp_dir' => "$root/uploads"],
];
$extra = "<Directory \"$receiver\">\n    SetEnv ORVEX_LOG_FOLDER \"$root/logs\"\n    SetEnv ORVEX_LOG_MAX_BYTES " . LIMIT
    . "\n    SetEnv ORVEX_LOG_MAX_INFLATED_BYTES " . INFLATED_LIMIT . "\n    SetEnv ORVEX_LOG_MIN_FREE_BYTES 0\n</Directory>\n";
foreach ($variants as $prefix => $settings) {
    $extra .= "Alias /$prefix/submitlog.php \"$receiver/submitlog.php\"\n<Location \"/$prefix/submitlog.php\">\n";
    foreach ($settings as $name => $value) {
        $extra .= str_starts_with($name, 'php_') ? "    $name \"$value\"\n" : "    SetEnv $name \"$value\"\n";
    }
    $extra .= "</Location>\n";
}
$apache = new ApacheReceiver($root, $extra);
$port = $apache->port;
$storage = $apache->storageFolder("$root/logs");
$apache->storageFolder("$root/limited");

$log = "CLICK connect button with name=Office proto=UDP ip=10.0.0.1 user=alice\r\nCaf\xE9\r\n";
$member = gzencode($log);
$target = '/submitlog.php?name=alice&ip=10.0.0.1';
// Incompressible logs of a given size, each different.
function noise(int $bytes): string
{
    return gzencode(random_bytes($bytes), 0);
}

// One row: sends the requests at once, wants each answer's status, and
// wants the storage folder to gain exactly the files $stored (their
// bytes; null: whatever the rows before left, nothing more), each under
// a name that matches $namePattern, private to the receiver's user, with
// nothing of the attempt left behind and every earlier file unchanged.
// $logSays: a text the error log must gain.
function row(string $name, array $requests, int $status, string $folder, array $stored = [],
    string $namePattern = '/^\d{8}T\d{6}Z_alice_10\.0\.0\.1(-\d+)?\.log\.gz$/', ?string $logSays = null): array
{
    global $port, $apache;
    clearstatcache();
    $before = snapshot($folder);
    $logBefore = (int) @filesize($apache->errorLog);
    $statuses = sendAll($port, $requests);
    check(array_unique($statuses) === [$status], "$name: status " . implode(' ', array_unique($statuses))
        . ", wanted $status");
    $after = snapshot($folder);
    foreach ($before as $file => $state) {
        check(($after[$file] ?? null) === $state, "$name: the earlier file $file changed or went");
    }
    $new = array_diff_key($after, $before);
    $contents = [];
    foreach (array_keys($new) as $file) {
        check(preg_match($namePattern, $file) === 1, "$name: stored as $file");
        check($new[$file][1] === 0600, "$name: $file has mode " . decoct($new[$file][1]) . ', wanted 600');
        $contents[] = file_get_contents("$folder/$file");
    }
    sort($contents);
    sort($stored);
    check($contents === $stored, "$name: stored " . count($contents) . ' files, wanted ' . count($stored)
        . ' with the bytes sent: ' . implode(' ', array_keys($new)));
    if ($logSays !== null) {
        clearstatcache();
        $logText = (string) @file_get_contents($apache->errorLog, false, null, $logBefore);
        check(str_contains($logText, $logSays), "$name: the error log does not say \"$logSays\": $logText");
    }
    return array_keys($new);
}

// ---- The README's table, each bad input refused and nothing stored. ----
$bad = [
    'GET' => ["GET $target HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 405],
    'PUT of the form' => [str_replace('POST ', 'PUT ', post($target, form($member))), 405],
    'no length' => [preg_replace('/Content-Length: \d+\r\n/', '', post($target, form($member))), 411],
    'no boundary' => [post($target, form($member), 'multipart/form-data'), 400],
    'not a form' => [post($target, 'log=' . urlencode($member), 'application/x-www-form-urlencoded'), 400],
    'another field name' => [post($target, str_replace('name="log"', 'name="file"', form($member))), 400],
    'not gzip' => [post($target, form($log)), 400],
    'member cut short' => [post($target, form(substr($member, 0, -4))), 400],
    'bytes after the member' => [post($target, form($member . 'tail')), 400],
    'two members' => [post($target, form($member . $member)), 400],
    'wrong CRC' => [post($target, form(substr($member, 0, -8) . "\0\0\0\0" . substr($member, -4))), 400],
    'bomb' => [post($target, form(gzencode(str_repeat("\0", 64 * INFLATED_LIMIT), 9))), 413],
    'over the limit' => [post($target, form(noise(LIMIT))), 413],
    'over Apache\'s limit' => [post($target, form(noise(APACHE_LIMIT))), 413],
];
foreach ($bad as $name => [$request, $status]) {
    row($name, [$request], $status, $storage);
}

// ---- Good logs. ----
row('normal upload', [post($target, form($member))], 200, $storage, [$member]);
row('../ in name and ip', [post('/submitlog.php?name=../../x&ip=..%2F..%2Fy', form($member))], 200, $storage,
    [$member], '/^\d{8}T\d{6}Z_\.\._\.\._x_\.\._\.\._y\.log\.gz$/');
$same = [];
for ($i = 0; $i < 40; $i++) {
    $same[] = gzencode("upload $i\r\n" . $log);
}
$names = row('40 uploads with the same name at once', array_map(fn ($m) => post($target, form($m)), $same), 200,
    $storage, $same);
// The names of one second are the stem, then -1, -2, ...: none replaced.
$stems = [];
foreach ($names as $file) {
    $stems[substr($file, 0, 16)][] = $file;
}
foreach ($stems as $stem => $files) {
    check(count(array_unique($files)) === count($files), "the same name twice in $stem");
}
check(listFiles($receiver) === ['submitlog.php'], 'files appeared beside the script: ' . implode(' ', listFiles($receiver)));

// ---- The storage folder the receiver cannot write, or that is gone. ----
chmod($storage, 0500);
row('unwritable folder', [post($target, form($member))], 500, $storage, [], '//', 'is missing or not writable');
chmod($storage, 0700);
row('missing folder', [post('/missing/submitlog.php', form($member))], 500, $storage, [], '//', "$root/gone");

// ---- The per-address limit: 3 an hour. ----
$limitedFolder = "$root/limited";
$three = [gzencode("1\r\n"), gzencode("2\r\n"), gzencode("3\r\n")];
foreach ($three as $i => $m) {
    row("limited upload " . ($i + 1), [post('/limited/submitlog.php?name=alice&ip=10.0.0.1', form($m))], 200,
        $limitedFolder, [$m]);
}
row('limited upload 4', [post('/limited/submitlog.php?name=alice&ip=10.0.0.1', form($member))], 429,
    $limitedFolder);
row('other paths meanwhile', [post($target, form($member))], 200, $storage, [$member]);

// ---- Full file systems (tmpfs: root only). ----
if (!$isRoot) {
    echo "SKIPPED: the full file system rows need root (they mount a tmpfs)\n";
} else {
    // Storage on 1 MiB while PHP's uploads arrive on another file system:
    // the move copies, and a copy runs out of space.
    $full = smallFileSystem("$root/full", '1m', $apache->user, 0700);
    $fullStorage = $apache->storageFolder("$full/logs");
    $first = [noise(400 * KIB)];
    $second = [noise(400 * KIB)];
    row('full disk: first', [post('/full/submitlog.php?name=alice&ip=10.0.0.1', form($first[0]))], 200,
        $fullStorage, $first);
    row('full disk: second', [post('/full/submitlog.php?name=alice&ip=10.0.0.1', form($second[0]))], 200,
        $fullStorage, $second);
    row('full disk: no room', [post('/full/submitlog.php?name=alice&ip=10.0.0.1', form(noise(400 * KIB)))], 500,
        $fullStorage, [], '//', 'could not store a log');
    row('full disk: no room again', [post('/full/submitlog.php?name=alice&ip=10.0.0.1', form(noise(400 * KIB)))],
        500, $fullStorage);
    row('full disk: a small log still fits', [post('/full/submitlog.php?name=alice&ip=10.0.0.1', form($member))],
        200, $fullStorage, [$member]);
    row('free space under the floor', [post('/floor/submitlog.php?name=alice&ip=10.0.0.1', form($member))], 507,
        $fullStorage, [], '//', 'under the floor');

    // PHP's own upload folder full: the server's fault, not the sender's.
    smallFileSystem("$root/uploads", '16k', $apache->user, 0700);
    row('upload folder full', [post('/tmpfull/submitlog.php?name=alice&ip=10.0.0.1', form(noise(40 * KIB)))], 500,
        $storage, [], '//', 'upload error ' . UPLOAD_ERR_CANT_WRITE);
    check(listFiles("$root/uploads") === [], 'PHP left files in its upload folder: ' . implode(' ', listFiles("$root/uploads")));
}

finish('submitlog.php under Apache with mod_php');
