<?php
// Checks the shipped nginx server block server/nginx-submitlog.conf: first
// `nginx -t` on it as shipped, then nginx with it and php-fpm running
// server/submitlog.php, on a free 127.0.0.1 port with a private prefix,
// pool and socket (NginxReceiver.php; the system's nginx and php-fpm are
// never touched): the settings reach the script through fastcgi_param, a
// log is stored, and the limits answer 413.
// Run: php tests/server/SubmitLogNginxTest.php (exit code 0: all passed).

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/NginxReceiver.php';

$root = sys_get_temp_dir() . '/orvex-nginx-' . bin2hex(random_bytes(6));
$nginx = new NginxReceiver($root);
register_shutdown_function(function () use ($nginx, $root) {
    $nginx->stop();
    removeTree($root);
});

$shipped = NginxReceiver::shippedBlock();
[$code, $said] = $nginx->check($shipped);
check($code === 0, "nginx -t refuses the shipped server block: $said");

// The block for a real run: only the port, the socket and the two folders
// differ from what ships.
foreach (SHIPPED_NGINX_TEXTS as $shippedText) {
    check(str_contains($shipped, $shippedText), "the shipped server block no longer has $shippedText");
}
$nginx->start($shipped);
$port = $nginx->port;

$log = "CLICK connect button with name=Office proto=UDP ip=10.0.0.1 user=alice\r\n";
$member = gzencode($log);
$target = '/submitlog.php?name=alice&ip=10.0.0.1';
$rows = [
    'GET of the receiver' => ["GET $target HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 405],
    'another path' => ["GET /submitlog.php.bak HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 404],
    'not gzip' => [post($target, form($log)), 400],
    'bomb past 256 MiB' => [post($target, form(gzencode(str_repeat("\0", 257 * 1024 * 1024), 9))), 413],
    'over client_max_body_size' => [post($target, form(gzencode(random_bytes(32 * 1024 * 1024), 0))), 413],
    'a log' => [post($target, form($member)), 200],
];
foreach ($rows as $name => [$request, $status]) {
    $got = send($port, $request);
    check($got === $status, "$name: status $got, wanted $status");
}
$stored = listFiles("$root/logs");
check(count($stored) === 1 && preg_match('/^\d{8}T\d{6}Z_alice_10\.0\.0\.1\.log\.gz$/', $stored[0]) === 1,
    'stored: ' . implode(' ', $stored));
check($stored !== [] && file_get_contents("$root/logs/$stored[0]") === $member, 'the stored log differs');
finish('submitlog.php behind nginx with php-fpm');
