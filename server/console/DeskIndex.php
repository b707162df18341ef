<?php
// The desk's library (server/desk/) as the console reaches it: the index
// in the storage folder, opened once a request.

declare(strict_types=1);

namespace Orvex\Console;

use Orvex\Desk\LogIndex;

require_once __DIR__ . '/../desk/autoload.php';

function openIndex(string $storageFolder): LogIndex
{
    return LogIndex::open($storageFolder);
}
