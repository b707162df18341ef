<?php
// One indexed log as its page and its download need it: the index row,
// and the stored file's path once the row's file name is known to be a
// plain name the receiver makes (never a path from the request).

declare(strict_types=1);

namespace Orvex\Console;

use Orvex\Desk\LogIndex;

// The names store() of submitlog.php gives: <time>_<name>_<ip>[-n].log.gz
// over letters, digits, '.', '-', '_' and '@'; one name, never a path.
const STORED_NAME = '/^[0-9A-Za-z][0-9A-Za-z._@-]*\.log\.gz$/';

// The row of the request's id, or null when the id is no number or has no
// row.
function rowOf(LogIndex $index, array $query): ?array
{
    $id = $query['id'] ?? '';
    if (!is_string($id) || !ctype_digit($id) || strlen($id) > 18) {
        return null;
    }
    return $index->byId((int) $id);
}

// The stored file of a row, or null when the name is not one the receiver
// makes or the file is gone (retention removes old logs before the index
// is pruned).
function storedFile(string $storageFolder, array $row): ?string
{
    $name = (string) $row['file'];
    if (preg_match(STORED_NAME, $name) !== 1) {
        return null;
    }
    $path = "$storageFolder/$name";
    return is_file($path) ? $path : null;
}
