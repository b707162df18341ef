<?php
// The original file of one log, as the receiver stored it. The file is
// found by the row's own name, never by a name or path in the request.

declare(strict_types=1);

namespace Orvex\Console;

require __DIR__ . '/DeskIndex.php';
require __DIR__ . '/StoredLog.php';

function download(string $storageFolder, array $query, string $desk): never
{
    $row = rowOf(openIndex($storageFolder), $query);
    $path = $row === null ? null : storedFile($storageFolder, $row);
    if ($path === null) {
        answerMessage(404, 'No such file', 'The index has no log with this number, or its file is gone.');
    }
    header('Content-Type: application/gzip');
    // The name is one of STORED_NAME's: nothing in it needs quoting.
    header('Content-Disposition: attachment; filename="' . $row['file'] . '"');
    header('Content-Length: ' . filesize($path));
    if ($_SERVER['REQUEST_METHOD'] !== 'HEAD') {
        readfile($path);
    }
    exit;
}
