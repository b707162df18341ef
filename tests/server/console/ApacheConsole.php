<?php
// The receiver and the desk's console on Debian's Apache with mod_php, as
// a site deploys them: the shipped blocks server/apache-submitlog.conf
// (ApacheReceiver.php) and server/apache-console.conf, server/desk/ and
// server/console/ beside submitlog.php, and a password file made with
// htpasswd, on a free 127.0.0.1 port with a private ServerRoot.
//
// With $openCopy, the same block with its authentication lines taken out
// also serves a second copy of the console at /open-desk: a site whose
// auth block went missing.

require_once __DIR__ . '/../ReceiverKit.php';
require_once __DIR__ . '/../ApacheReceiver.php';
require_once __DIR__ . '/DeskFiles.php';

const SHIPPED_CONSOLE_PATH = '/orvex-desk';
const SHIPPED_PASSWORD_FILE = '/etc/apache2/orvex-desk.htpasswd';
const SHIPPED_STORAGE_FOLDER = '/var/lib/orvex/logs';
const OPEN_CONSOLE_PATH = '/open-desk';
// What the console's block needs beyond the receiver's modules.
const CONSOLE_MODULES = ['auth_basic', 'authn_core', 'authn_file', 'authz_user'];

final class ApacheConsole
{
    public readonly ApacheReceiver $apache;
    public readonly string $storage;

    // $users: name => password, each put into the password file with
    // htpasswd as the README has the site do it.
    public function __construct(public readonly string $root, array $users, int $port = 0, bool $openCopy = false)
    {
        $shipped = file_get_contents(__DIR__ . '/../../../server/apache-console.conf');
        foreach ([SHIPPED_RECEIVER_FOLDER, SHIPPED_CONSOLE_PATH, SHIPPED_PASSWORD_FILE, SHIPPED_STORAGE_FOLDER] as $text) {
            if (!str_contains($shipped, $text)) {
                fwrite(STDERR, "server/apache-console.conf no longer names $text\n");
                exit(1);
            }
        }
        $this->storage = "$root/logs";
        $receiver = "$root/receiver";
        mkdir($root, 0755, true);
        $block = str_replace([SHIPPED_RECEIVER_FOLDER, SHIPPED_PASSWORD_FILE, SHIPPED_STORAGE_FOLDER],
            [$receiver, "$root/desk.htpasswd", $this->storage], $shipped);
        file_put_contents("$root/orvex-console.conf", $block);
        file_put_contents("$root/open-console.conf", $openCopy ? self::withoutAuthentication(
            str_replace(["$receiver/console", SHIPPED_CONSOLE_PATH], ["$receiver/open-console", OPEN_CONSOLE_PATH], $block)) : '');
        $modules = implode('', array_map(fn ($m) => "LoadModule {$m}_module " . APACHE_MODULES . "/mod_$m.so\n",
            CONSOLE_MODULES));
        $this->apache = new ApacheReceiver($root, $modules
            . "<Directory \"$receiver\">\n    SetEnv ORVEX_LOG_FOLDER \"{$this->storage}\"\n</Directory>\n"
            . "Include \"$root/orvex-console.conf\"\nInclude \"$root/open-console.conf\"\n", $port);
        $this->apache->storageFolder($this->storage);
        installDesk($receiver, $openCopy ? ['console', 'open-console'] : ['console']);
        $flag = '-cbB';
        foreach ($users as $name => $password) {
            exec(implode(' ', array_map('escapeshellarg', ['htpasswd', $flag, "$root/desk.htpasswd", $name, $password]))
                . ' 2>&1', $said, $code);
            if ($code !== 0) {
                fwrite(STDERR, 'htpasswd failed (apache2-utils: run tools/setup.sh): ' . implode("\n", $said) . "\n");
                exit(1);
            }
            $flag = '-bB';
        }
    }

    public function stop(): void
    {
        $this->apache->stop();
    }

    // The block as a site might break it: no Auth lines, and the Require
    // that needed them granting everyone.
    private static function withoutAuthentication(string $block): string
    {
        $open = preg_replace('/^\s*Auth\w+ .*\n/m', '', $block);
        return str_replace('Require valid-user', 'Require all granted', $open);
    }
}
