<?php
// console.css, served by this script like every page, so that the web
// server needs to map one file only and the stylesheet sits behind the
// same authentication.

declare(strict_types=1);

namespace Orvex\Console;

function stylesheet(string $storageFolder, array $query, string $desk): never
{
    header('Content-Type: text/css; charset=utf-8');
    // The pages are no-store; the stylesheet holds nothing private.
    header('Cache-Control: private, max-age=3600');
    readfile(__DIR__ . '/console.css');
    exit;
}
