<?php
// The desk's library (server/desk/) as the console reaches it: the index
// in the storage folder, opened once a request. The console never makes
// one: opening a missing index would create it, and a GET changes nothing.

declare(strict_types=1);

namespace Orvex\Console;

use Orvex\Desk\LogIndex;

require_once __DIR__ . '/../desk/autoload.php';

function openIndex(string $storageFolder): LogIndex
{
    if (!is_file($storageFolder . '/' . LogIndex::FILE_NAME)) {
        answerMessage(503, 'No index yet', 'The storage folder has no index of logs yet: the receiver makes it with '
            . 'the first log it stores once the desk is installed, or orvex-logs.php reindex makes it from the stored logs.');
    }
    return LogIndex::open($storageFolder);
}
