<?php
// The summary: how many logs of each verdict came in each day of the last
// 30 days, as a chart and as a table.

declare(strict_types=1);

namespace Orvex\Console;

require __DIR__ . '/DeskIndex.php';
require __DIR__ . '/VerdictChart.php';

const SUMMARY_DAYS = 30;

function summaryPage(string $storageFolder, array $query, string $desk): never
{
    $perDay = openIndex($storageFolder)->verdictsPerDay(SUMMARY_DAYS, time());
    ksort($perDay);
    answerPage('Summary', render('summary', ['perDay' => $perDay, 'chart' => new VerdictChart($perDay)]), $desk,
        'summary');
}
