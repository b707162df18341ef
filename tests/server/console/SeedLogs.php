<?php
// Stores the logs of fixture-logs.json in a storage folder as the receiver
// does (<time>_<name>_<ip>.log.gz, gzip of the Windows-1252 bytes) and
// indexes each with the receiver's own step, \Orvex\Desk\indexStoredLog,
// at its own time; then gives the folder and everything in it to $owner
// (the index's write-ahead log must be writable by whoever reads it).

require_once __DIR__ . '/../../../server/desk/Indexing.php';

function seedLogs(string $storage, string $owner, int $now): void
{
    $fixtures = json_decode(file_get_contents(__DIR__ . '/fixture-logs.json'), true, 512, JSON_THROW_ON_ERROR);
    foreach ($fixtures['logs'] as $kind) {
        $lines = $kind['lines'];
        $lines = array_pad($lines, $kind['lines_total'] ?? count($lines), end($lines));
        $bytes = iconv('UTF-8', 'Windows-1252', implode("\r\n", $lines) . "\r\n");
        for ($copy = 0; $copy < ($kind['copies'] ?? 1); $copy++) {
            $time = $now - (int) round(($kind['days_ago'] + $copy * ($kind['days_apart'] ?? 0)) * 86400)
                - $kind['seconds_ago'];
            $name = sprintf('%s_%s_%s%s.log.gz', gmdate('Ymd\THis\Z', $time), safeName($kind['user']),
                safeName($kind['server']), $copy === 0 ? '' : "-$copy");
            file_put_contents("$storage/$name", gzencode($bytes));
            \Orvex\Desk\indexStoredLog($storage, $name, $kind['user'], $kind['server'], $kind['sender'], $time);
        }
    }
    foreach (array_diff(scandir($storage), ['..']) as $name) {
        chown("$storage/$name", $owner);
    }
}

// As store() of submitlog.php names files.
function safeName(string $value): string
{
    return preg_replace('/[^A-Za-z0-9._@-]/', '_', substr($value, 0, 64));
}
