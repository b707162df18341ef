<?php
// Checks the shipped nginx server block server/nginx-submitlog.conf: first
// `nginx -t` on it as shipped, then nginx with it and php-fpm running
// server/submitlog.php, on a free 127.0.0.1 port with a private prefix,
// pool and socket (the system's nginx and php-fpm are never touched):
// the settings reach the script through fastcgi_param, a log is stored,
// and the limits answer 413.
// Run: php tests/server/SubmitLogNginxTest.php (exit code 0: all passed).

require __DIR__ . '/ReceiverKit.php';

const NGINX = '/usr/sbin/nginx';
const SHIPPED_RECEIVER_FOLDER = '/usr/local/share/orvex-receiver';
const SHIPPED_STORAGE = '/var/lib/orvex/logs';
const SHIPPED_FPM_SOCKET = 'unix:/run/php/php8.2-fpm.sock';

$fpmBinary = glob('/usr/sbin/php-fpm*')[0] ?? null;
if (!is_executable(NGINX) || $fpmBinary === null) {
    fwrite(STDERR, "nginx or php-fpm is missing: run tools/setup.sh (nginx, php-fpm)\n");
    exit(1);
}
$isRoot = posix_geteuid() === 0;
$user = $isRoot ? 'www-data' : posix_getpwuid(posix_geteuid())['name'];
$root = sys_get_temp_dir() . '/orvex-nginx-' . bin2hex(random_bytes(6));
foreach (['tmp', 'receiver', 'logs'] as $folder) {
    mkdir("$root/$folder", 0755, true);
}
chmod($root, 0755);
chmod("$root/logs", 0700);
chown("$root/logs", $user);
$processes = [];
register_shutdown_function(function () use (&$processes, $root) {
    foreach ($processes as $process) {
        proc_terminate($process, 15);
        proc_close($process);
    }
    removeTree($root);
});

function startProcess(array $command, string $output)
{
    global $processes, $root;
    $process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['file', $output, 'a'],
        2 => ['file', $output, 'a']], $pipes, $root);
    $processes[] = $process;
    return $process;
}

// A private nginx.conf around a server block; Debian's fastcgi_params
// beside it, where the block's relative include finds it.
function nginxConfig(string $block): string
{
    global $root, $isRoot;
    file_put_contents("$root/site.conf", $block);
    copy('/etc/nginx/fastcgi_params', "$root/fastcgi_params");
    $user = $isRoot ? 'user www-data;' : '';
    $temporary = '';
    foreach (['client_body', 'fastcgi', 'proxy', 'uwsgi', 'scgi'] as $kind) {
        $temporary .= "    {$kind}_temp_path $root/tmp/$kind;\n";
    }
    file_put_contents("$root/nginx.conf", <<<CONF
        daemon off;
        worker_processes 1;
        $user
        pid $root/nginx.pid;
        error_log $root/nginx-error.log warn;
        events { worker_connections 64; }
        http {
            access_log off;
        $temporary
            include $root/site.conf;
        }
        CONF);
    return "$root/nginx.conf";
}

$shipped = file_get_contents(__DIR__ . '/../../server/nginx-submitlog.conf');
exec(implode(' ', array_map('escapeshellarg', [NGINX, '-t', '-p', "$root/", '-e', "$root/nginx-error.log", '-c',
    nginxConfig($shipped)])) . ' 2>&1', $said, $code);
check($code === 0, 'nginx -t refuses the shipped server block: ' . implode("\n", $said));

// The block for a real run: only the port, the socket and the two folders
// differ from what ships.
foreach ([SHIPPED_RECEIVER_FOLDER, SHIPPED_STORAGE, SHIPPED_FPM_SOCKET, 'listen 80;', 'listen [::]:80;'] as $shippedText) {
    check(str_contains($shipped, $shippedText), "the shipped server block no longer has $shippedText");
}
$block = str_replace(
    [SHIPPED_RECEIVER_FOLDER, SHIPPED_STORAGE, SHIPPED_FPM_SOCKET, 'listen 80;', 'listen [::]:80;'],
    ["$root/receiver", "$root/logs", "unix:$root/fpm.sock", 'listen 127.0.0.1:@PORT@;', ''],
    $shipped);
copy(__DIR__ . '/../../server/submitlog.php', "$root/receiver/submitlog.php");
file_put_contents("$root/fpm.conf", <<<CONF
    [global]
    pid = $root/fpm.pid
    error_log = $root/fpm-error.log
    daemonize = no
    [receiver]
    user = $user
    listen = $root/fpm.sock
    listen.owner = $user
    listen.mode = 0600
    pm = static
    pm.max_children = 2
    catch_workers_output = yes
    CONF);
mkdir("$root/php", 0755);
copy(__DIR__ . '/../../server/submitlog-php.ini', "$root/php/90-orvex-submitlog.ini");
$fpm = startProcess(['env', "PHP_INI_SCAN_DIR=:$root/php", $fpmBinary, '--nodaemonize', '--fpm-config', "$root/fpm.conf"],
    "$root/fpm.out");
// A free port can be taken by another program before nginx binds it:
// then another one.
for ($attempt = 0, $started = false; $attempt < 3 && !$started; $attempt++) {
    $port = freePort();
    @unlink("$root/nginx.out");
    $nginx = startProcess([NGINX, '-p', "$root/", '-e', "$root/nginx-error.log", '-c',
        nginxConfig(str_replace('@PORT@', (string) $port, $block))], "$root/nginx.out");
    $started = waitFor(fn () => accepts($port), $nginx);
}
if (!waitFor(fn () => file_exists("$root/fpm.sock"), $fpm) || !$started) {
    fwrite(STDERR, "php-fpm or nginx did not start:\n" . @file_get_contents("$root/fpm.out")
        . @file_get_contents("$root/fpm-error.log") . @file_get_contents("$root/nginx.out")
        . @file_get_contents("$root/nginx-error.log") . "\n");
    exit(1);
}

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
