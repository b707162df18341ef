<?php
// What the receiver calls once a log is stored: the log's row in the
// index, then the optional word to the desk. The receiver catches every
// failure of it (the log stays stored and the upload is answered 200).

namespace Orvex\Desk;

require_once __DIR__ . '/autoload.php';

function indexStoredLog(string $storageFolder, string $fileName, string $user, string $server, string $sender,
    int $receivedAt): void
{
    [$row, $text] = LogRecord::read($storageFolder, $fileName, $user, $server, $sender, $receivedAt);
    $row['id'] = LogIndex::open($storageFolder)->add($row, $text);
    $hook = getenv('ORVEX_LOG_NOTIFY_URL');
    if (is_string($hook) && $hook !== '') {
        $console = getenv('ORVEX_DESK_CONSOLE_URL');
        $failed = Notify::post($hook, Notify::message($row, is_string($console) ? $console : null));
        if ($failed !== null) {
            error_log("submitlog: the desk was not told of $fileName: $failed");
        }
    }
}
