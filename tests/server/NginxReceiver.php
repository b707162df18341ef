<?php
// nginx with php-fpm serving server/submitlog.php through a server block
// made from the shipped server/nginx-submitlog.conf, on a free 127.0.0.1
// port with a private prefix, pool and socket, so that the system's nginx
// and php-fpm are never touched. As root the pool runs as www-data, as a
// site does.

const NGINX = '/usr/sbin/nginx';
const SHIPPED_NGINX_RECEIVER_FOLDER = '/usr/local/share/orvex-receiver';
const SHIPPED_STORAGE = '/var/lib/orvex/logs';
const SHIPPED_FPM_SOCKET = 'unix:/run/php/php8.2-fpm.sock';
// What the shipped block names and a private run replaces.
const SHIPPED_NGINX_TEXTS = [SHIPPED_NGINX_RECEIVER_FOLDER, SHIPPED_STORAGE, SHIPPED_FPM_SOCKET, 'listen 80;',
    'listen [::]:80;'];

final class NginxReceiver
{
    public int $port;
    // The user the receiver runs as, who owns the storage folder.
    public readonly string $user;
    public readonly string $storage;
    private array $processes = [];
    private string $fpmBinary;

    // Makes $root (made empty beforehand) with the receiver's folder and
    // a storage folder; nothing runs yet.
    public function __construct(public readonly string $root)
    {
        $fpmBinary = glob('/usr/sbin/php-fpm*')[0] ?? null;
        if (!is_executable(NGINX) || $fpmBinary === null) {
            fwrite(STDERR, "nginx or php-fpm is missing: run tools/setup.sh (nginx, php-fpm)\n");
            exit(1);
        }
        $this->fpmBinary = $fpmBinary;
        $this->user = posix_geteuid() === 0 ? 'www-data' : posix_getpwuid(posix_geteuid())['name'];
        $this->storage = "$root/logs";
        foreach (['tmp', 'receiver', 'logs', 'php'] as $folder) {
            mkdir("$root/$folder", 0755, true);
        }
        chmod($root, 0755);
        chmod($this->storage, 0700);
        chown($this->storage, $this->user);
        copy(__DIR__ . '/../../server/submitlog.php', "$root/receiver/submitlog.php");
        copy(__DIR__ . '/../../server/submitlog-php.ini', "$root/php/90-orvex-submitlog.ini");
    }

    public static function shippedBlock(): string
    {
        return file_get_contents(__DIR__ . '/../../server/nginx-submitlog.conf');
    }

    // A private nginx.conf around a server block; Debian's fastcgi_params
    // beside it, where the block's relative include finds it.
    public function config(string $block): string
    {
        $root = $this->root;
        file_put_contents("$root/site.conf", $block);
        copy('/etc/nginx/fastcgi_params', "$root/fastcgi_params");
        $user = posix_geteuid() === 0 ? 'user www-data;' : '';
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

    // `nginx -t` on a server block: its exit code and what it said.
    public function check(string $block): array
    {
        exec(implode(' ', array_map('escapeshellarg', [NGINX, '-t', '-p', "{$this->root}/", '-e',
            "{$this->root}/nginx-error.log", '-c', $this->config($block)])) . ' 2>&1', $said, $code);
        return [$code, implode("\n", $said)];
    }

    // Starts php-fpm and nginx with $block, the shipped block as given
    // with only the port, the socket and the two folders made private,
    // and waits until the port accepts.
    public function start(string $block): void
    {
        $root = $this->root;
        $private = str_replace(SHIPPED_NGINX_TEXTS,
            ["$root/receiver", $this->storage, "unix:$root/fpm.sock", 'listen 127.0.0.1:@PORT@;', ''], $block);
        file_put_contents("$root/fpm.conf", <<<CONF
            [global]
            pid = $root/fpm.pid
            error_log = $root/fpm-error.log
            daemonize = no
            [receiver]
            user = {$this->user}
            listen = $root/fpm.sock
            listen.owner = {$this->user}
            listen.mode = 0600
            pm = static
            pm.max_children = 2
            catch_workers_output = yes
            CONF);
        $fpm = $this->startProcess(['env', "PHP_INI_SCAN_DIR=:$root/php", $this->fpmBinary, '--nodaemonize',
            '--fpm-config', "$root/fpm.conf"], "$root/fpm.out");
        // A free port can be taken by another program before nginx binds
        // it: then another one.
        for ($attempt = 0, $started = false; $attempt < 3 && !$started; $attempt++) {
            $this->port = freePort();
            @unlink("$root/nginx.out");
            $nginx = $this->startProcess([NGINX, '-p', "$root/", '-e', "$root/nginx-error.log", '-c',
                $this->config(str_replace('@PORT@', (string) $this->port, $private))], "$root/nginx.out");
            $started = waitFor(fn () => accepts($this->port), $nginx);
        }
        if (!waitFor(fn () => file_exists("$root/fpm.sock"), $fpm) || !$started) {
            fwrite(STDERR, "php-fpm or nginx did not start:\n" . @file_get_contents("$root/fpm.out")
                . @file_get_contents("$root/fpm-error.log") . @file_get_contents("$root/nginx.out")
                . @file_get_contents("$root/nginx-error.log") . "\n");
            exit(1);
        }
    }

    public function stop(): void
    {
        foreach ($this->processes as $process) {
            proc_terminate($process, 15);
            proc_close($process);
        }
        $this->processes = [];
    }

    private function startProcess(array $command, string $output)
    {
        $process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['file', $output, 'a'],
            2 => ['file', $output, 'a']], $pipes, $this->root);
        $this->processes[] = $process;
        return $process;
    }
}
