<?php
// One log: the verdict, what it means and what the desk advises at the
// top, then the log with the deciding line and every error and warning
// marked.

declare(strict_types=1);

namespace Orvex\Console;

use Orvex\Desk\Diagnosis;
use Orvex\Desk\LogRecord;
use Orvex\Desk\LogText;

require __DIR__ . '/DeskIndex.php';
require __DIR__ . '/StoredLog.php';

// More lines than this are not put into one page; the download has them.
const SHOWN_LINES = 20000;

function logPage(string $storageFolder, array $query, string $desk): never
{
    $row = rowOf(openIndex($storageFolder), $query);
    if ($row === null) {
        answerMessage(404, 'No such log', 'The index has no log with this number.');
    }
    $path = storedFile($storageFolder, $row);
    // As much of the log as the index took in, so that a page fits in a
    // web request's memory.
    $limit = min(LogRecord::TEXT_LIMIT, LogText::receiverLimit());
    $bytes = $path === null ? '' : LogText::readGzip($path, $limit);
    $lines = LogText::lines(LogText::fromWindows1252($bytes));
    // The rules as they are now: the same verdict as the index's unless
    // the rules changed since the log was indexed.
    $diagnosis = $path === null ? null : Diagnosis::diagnose($lines);
    $shown = array_slice($lines, 0, SHOWN_LINES);
    answerPage('Log ' . $row['id'], render('log', [
        'row' => $row,
        'diagnosis' => $diagnosis,
        'lines' => $shown,
        'cut' => count($lines) > count($shown) || strlen($bytes) >= $limit,
        'marks' => Diagnosis::lineMarks($shown),
        'fileThere' => $path !== null,
    ]), $desk, 'log');
}
