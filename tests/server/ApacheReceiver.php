<?php
// Debian's Apache with mod_php serving server/submitlog.php through the
// shipped block server/apache-submitlog.conf, on a free 127.0.0.1 port,
// with a private ServerRoot, configuration, pid file and logs, so that
// the system's own Apache is never touched. As root it runs the receiver
// as www-data, as a site does.

// Where the shipped block expects the script; replaced by a private copy.
const SHIPPED_RECEIVER_FOLDER = '/usr/local/share/orvex-receiver';
const APACHE_BINARY = '/usr/sbin/apache2';
const APACHE_MODULES = '/usr/lib/apache2/modules';

final class ApacheReceiver
{
    public int $port;
    public readonly string $errorLog;
    // The user the receiver runs as, who owns the storage folder.
    public readonly string $user;
    private $process;

    // Starts Apache in $root (made empty beforehand) with the shipped block
    // and $extraConfig after it, on $port (0: a free one), and waits until
    // the port accepts.
    public function __construct(public readonly string $root, string $extraConfig, int $port = 0)
    {
        if (!is_executable(APACHE_BINARY)) {
            fwrite(STDERR, 'Apache is missing: run tools/setup.sh (apache2, libapache2-mod-php)' . "\n");
            exit(1);
        }
        $this->user = posix_geteuid() === 0 ? 'www-data' : posix_getpwuid(posix_geteuid())['name'];
        $this->errorLog = "$root/error.log";
        $receiver = "$root/receiver";
        foreach (['run', 'php', 'www', $receiver] as $folder) {
            mkdir(str_starts_with($folder, '/') ? $folder : "$root/$folder", 0755, true);
        }
        chmod($root, 0755);
        copy(__DIR__ . '/../../server/submitlog.php', "$receiver/submitlog.php");
        copy(__DIR__ . '/../../server/submitlog-php.ini', "$root/php/90-orvex-submitlog.ini");
        $block = file_get_contents(__DIR__ . '/../../server/apache-submitlog.conf');
        if (!str_contains($block, SHIPPED_RECEIVER_FOLDER)) {
            fwrite(STDERR, 'server/apache-submitlog.conf no longer names ' . SHIPPED_RECEIVER_FOLDER . "\n");
            exit(1);
        }
        file_put_contents("$root/orvex-submitlog.conf", str_replace(SHIPPED_RECEIVER_FOLDER, $receiver, $block));
        $php = glob(APACHE_MODULES . '/libphp*.so')[0] ?? APACHE_MODULES . '/libphp.so';
        $modules = '';
        foreach (['mpm_prefork', 'authz_core', 'alias', 'env'] as $module) {
            $modules .= "LoadModule {$module}_module " . APACHE_MODULES . "/mod_$module.so\n";
        }
        $user = posix_geteuid() === 0 ? "User www-data\nGroup www-data\n" : '';
        $config = <<<CONF
            ServerRoot "$root"
            ServerName 127.0.0.1
            Listen 127.0.0.1:@PORT@
            PidFile "$root/run/apache2.pid"
            DefaultRuntimeDir "$root/run"
            ErrorLog "{$this->errorLog}"
            LogLevel warn
            $modules
            LoadModule php_module $php
            $user
            # Enough workers for the concurrent uploads of the tests and
            # the load run.
            StartServers 4
            MaxRequestWorkers 64
            DocumentRoot "$root/www"
            <Directory />
                Require all denied
                AllowOverride None
            </Directory>
            Include "$root/orvex-submitlog.conf"
            $extraConfig
            CONF;
        $environment = getenv();
        // PHP reads Debian's conf.d (the extensions) and then the shipped
        // limits, as from /etc/php/8.2/apache2/conf.d/.
        $environment['PHP_INI_SCAN_DIR'] = ":$root/php";
        // A free port can be taken by another program before Apache binds
        // it: then another one.
        for ($attempt = 0; $attempt < 3; $attempt++) {
            $this->port = $port ?: freePort();
            file_put_contents("$root/apache2.conf", str_replace('@PORT@', (string) $this->port, $config));
            @unlink("$root/apache.out");
            // In a session of its own: on SIGTERM Apache signals its whole
            // process group, which would otherwise be the caller's.
            $this->process = proc_open(['setsid', APACHE_BINARY, '-f', "$root/apache2.conf", '-DFOREGROUND'],
                [0 => ['file', '/dev/null', 'r'], 1 => ['file', "$root/apache.out", 'a'], 2 => ['file', "$root/apache.out", 'a']],
                $pipes, $root, $environment);
            if (waitFor(fn () => accepts($this->port), $this->process)) {
                return;
            }
            $this->stop();
            $said = @file_get_contents("$root/apache.out") . @file_get_contents($this->errorLog);
            if ($port !== 0 || !str_contains($said, 'Address already in use')) {
                break;
            }
        }
        fwrite(STDERR, "Apache did not start on 127.0.0.1:{$this->port}:\n$said\n");
        exit(1);
    }

    // Installs the support desk (server/desk/) beside the receiver, as the
    // README has a site do it, so that every stored log is indexed.
    public function installDesk(): void
    {
        mkdir("{$this->root}/receiver/desk", 0755);
        foreach (glob(__DIR__ . '/../../server/desk/*') as $file) {
            copy($file, "{$this->root}/receiver/desk/" . basename($file));
        }
    }

    // A folder for logs, owned by the receiver's user with mode 0700, as
    // the README has the site make it.
    public function storageFolder(string $path): string
    {
        mkdir($path, 0700, true);
        chown($path, $this->user);
        return $path;
    }

    public function stop(): void
    {
        if ($this->process === null) {
            return;
        }
        // SIGTERM: the parent stops its children and removes its pid file.
        proc_terminate($this->process, 15);
        proc_close($this->process);
        $this->process = null;
    }
}
