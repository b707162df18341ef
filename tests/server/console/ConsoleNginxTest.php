<?php
// Checks the console's shipped nginx snippet server/nginx-console.conf,
// included in the receiver's shipped server block as the README has a
// site do it: `nginx -t` on both, then nginx and php-fpm with them
// (NginxReceiver.php) and a password file made with htpasswd: the console
// answers 401 without or with wrong credentials and shows its pages with
// them, nothing else below its path answers, and the upload beside it
// stays anonymous.
// Run: php tests/server/console/ConsoleNginxTest.php (exit code 0: all passed).

require __DIR__ . '/../ReceiverKit.php';
require __DIR__ . '/../NginxReceiver.php';
require __DIR__ . '/DeskFiles.php';
require __DIR__ . '/SeedLogs.php';

const DESK_USER = 'desk';
// Where the receiver's block takes the console's lines in.
const CONSOLE_INCLUDE_BEFORE = "    location / {\n";

$root = sys_get_temp_dir() . '/orvex-console-nginx-' . bin2hex(random_bytes(6));
$nginx = new NginxReceiver($root);
register_shutdown_function(function () use ($nginx, $root) {
    $nginx->stop();
    removeTree($root);
});

$receiverBlock = NginxReceiver::shippedBlock();
$snippet = file_get_contents(__DIR__ . '/../../../server/nginx-console.conf');
check(str_contains($receiverBlock, CONSOLE_INCLUDE_BEFORE), 'the receiver\'s block has no "location /" to include before');
$withConsole = fn (string $included) => str_replace(CONSOLE_INCLUDE_BEFORE,
    "    include $included;\n\n" . CONSOLE_INCLUDE_BEFORE, $receiverBlock);
file_put_contents("$root/orvex-console.conf", $snippet);
[$code, $said] = $nginx->check($withConsole("$root/orvex-console.conf"));
check($code === 0, "nginx -t refuses the shipped blocks: $said");

foreach ([SHIPPED_NGINX_RECEIVER_FOLDER, SHIPPED_STORAGE, SHIPPED_FPM_SOCKET] as $shippedText) {
    check(str_contains($snippet, $shippedText), "the console's snippet no longer has $shippedText");
}
file_put_contents("$root/orvex-console.conf", str_replace([SHIPPED_NGINX_RECEIVER_FOLDER, SHIPPED_STORAGE, SHIPPED_FPM_SOCKET],
    ["$root/receiver", $nginx->storage, "unix:$root/fpm.sock"], $snippet));
installDesk("$root/receiver");
// Beside nginx.conf, where the snippet's relative auth_basic_user_file
// finds it (/etc/nginx/ on a site).
$password = bin2hex(random_bytes(8));
exec(implode(' ', array_map('escapeshellarg', ['htpasswd', '-cbB', "$root/orvex-desk.htpasswd", DESK_USER, $password]))
    . ' 2>&1', $out, $code);
check($code === 0, 'htpasswd failed: ' . implode("\n", $out));
$nginx->start($withConsole("$root/orvex-console.conf"));

// One GET: [status, headers (lower-case names), body].
function fetch(string $path, ?string $credentials = null): array
{
    global $nginx;
    $headers = $credentials === null ? '' : 'Authorization: Basic ' . base64_encode($credentials) . "\r\n";
    $body = @file_get_contents("http://127.0.0.1:{$nginx->port}$path", false, stream_context_create(['http' => [
        'header' => $headers, 'ignore_errors' => true, 'follow_location' => 0, 'timeout' => PATIENCE_SECONDS]]));
    $status = statusOf($http_response_header[0] ?? '');
    $named = [];
    foreach (array_slice($http_response_header ?? [], 1) as $line) {
        [$name, $value] = explode(':', $line, 2) + [1 => ''];
        $named[strtolower($name)] = trim($value);
    }
    return [$status, $named, (string) $body];
}

$desk = DESK_USER . ":$password";
// Before any log: the console says so and makes no index (a GET changes
// nothing).
[$status, , $body] = fetch('/orvex-desk/', $desk);
check($status === 503 && str_contains($body, 'no index of logs yet'), "the console without an index: status $status");
check(!file_exists("{$nginx->storage}/" . \Orvex\Desk\LogIndex::FILE_NAME), 'the console made an index');
seedLogs($nginx->storage, $nginx->user, time());
$rows = [
    // path, credentials, status, a text the body must hold
    ['/orvex-desk/', null, 401, ''],
    ['/orvex-desk/', DESK_USER . ':wrong', 401, ''],
    ['/orvex-desk/summary', 'nobody:' . $password, 401, ''],
    ['/orvex-desk/', $desk, 200, 'Signed in as desk'],
    ['/orvex-desk/?user=alice', $desk, 200, '>alice</a>'],
    ['/orvex-desk/?q=zebracrossing', $desk, 200, '1 log (times in UTC)'],
    ['/orvex-desk/log?id=1', $desk, 200, 'data-verdict="wrong-credentials"'],
    ['/orvex-desk/summary', $desk, 200, '<svg class="chart"'],
    ['/orvex-desk/console.css', $desk, 200, '.verdict-box'],
    ['/orvex-desk/download?id=1', $desk, 200, "\x1f\x8b"],
    ['/orvex-desk', null, 301, ''],
    ['/orvex-desk/index.php', $desk, 404, ''],
    ['/orvex-desk/templates/list.php', $desk, 404, ''],
    ['/orvex-desk/log/1', $desk, 404, ''],
    ['/submitlog.php/../orvex-desk/index.php', $desk, 404, ''],
];
foreach ($rows as [$path, $credentials, $status, $holds]) {
    $who = $credentials === null ? 'no credentials' : explode(':', $credentials)[0];
    [$got, $headers, $body] = fetch($path, $credentials);
    check($got === $status, "$path ($who): status $got, wanted $status");
    check(str_contains($body, $holds), "$path ($who): the answer does not hold " . json_encode($holds));
    if ($status === 401) {
        check(($headers['www-authenticate'] ?? '') === 'Basic realm="Orvex support desk"', "$path: no Basic challenge");
    }
    if ($status === 200) {
        check(str_starts_with($headers['content-security-policy'] ?? '', "default-src 'none';"), "$path: no CSP");
    }
}
check(send($nginx->port, post('/submitlog.php?name=erin&ip=10.0.0.2', form(gzencode("Options error: x\r\n")))) === 200,
    'the upload beside the console is not anonymous');
finish('the console behind nginx with php-fpm');
