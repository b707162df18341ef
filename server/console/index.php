<?php
// The support desk's console: the submitted logs, newest first, with
// filters and full-text search (/), one log with its verdict (/log?id=N),
// its original file (/download?id=N), and the verdicts of the last 30 days
// (/summary). The web server serves this one script under the console's
// own path (server/apache-console.conf, server/nginx-console.conf) behind
// its authentication; every page sits directly below that path, so the
// pages link to each other with relative links.
//
// Read only: nothing here changes the logs or the index, and every page
// answers GET and HEAD alone.

declare(strict_types=1);

namespace Orvex\Console;

require __DIR__ . '/Html.php';
require __DIR__ . '/Answer.php';
require __DIR__ . '/Verdicts.php';

// Stated once for every answer, errors included: no script, no inline
// style, nothing from elsewhere, not in a frame.
header("Content-Security-Policy: default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
    . "frame-ancestors 'none'; base-uri 'none'");
header('X-Content-Type-Options: nosniff');
header('Referrer-Policy: no-referrer');
// Logs name users and servers: no copy in a shared cache or the browser's.
header('Cache-Control: no-store');

// Only the web server says who is logged in: REMOTE_USER is set by its
// authentication (Apache's AuthType, nginx's auth_basic). PHP_AUTH_USER
// is not asked: PHP fills it from any Authorization header the browser
// sends, checked or not, so a configuration without its auth block would
// let anyone in who sends one.
$desk = $_SERVER['REMOTE_USER'] ?? '';
if (!is_string($desk) || $desk === '') {
    error_log('orvex console: refused a request without an authenticated user; is the auth block in place?');
    answerMessage(403, 'Forbidden', 'The console opens only for a user whom the web server has authenticated.');
}
$method = $_SERVER['REQUEST_METHOD'] ?? '';
if ($method !== 'GET' && $method !== 'HEAD') {
    answerMessage(405, 'Method not allowed', 'The console only shows; it takes GET and HEAD.', ['Allow: GET, HEAD']);
}

// Each page is a name directly below the console's path, which the web
// server maps to this script: the path's last segment names the page.
$path = (string) parse_url((string) ($_SERVER['REQUEST_URI'] ?? ''), PHP_URL_PATH);
$routes = [
    '' => 'ListPage',
    'log' => 'LogPage',
    'download' => 'Download',
    'summary' => 'SummaryPage',
    'console.css' => 'Stylesheet',
];
$page = rawurldecode(substr($path, strrpos($path, '/') + 1));
if (!isset($routes[$page])) {
    answerMessage(404, 'Not found', 'The console has no such page.');
}
$storageFolder = getenv('ORVEX_LOG_FOLDER') ?: '/var/lib/orvex/logs';
try {
    require __DIR__ . "/{$routes[$page]}.php";
    $handler = __NAMESPACE__ . '\\' . lcfirst($routes[$page]);
    $handler($storageFolder, $_GET, $desk);
} catch (\Throwable $fault) {
    error_log("orvex console: {$fault->getMessage()} at {$fault->getFile()}:{$fault->getLine()}");
    answerMessage(500, 'The console failed', 'The page cannot be shown; the reason is in the web server\'s error log.');
}
