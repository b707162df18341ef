<?php
// Serves server/submitlog.php with Apache and mod_php as the receiver's
// tests do (ApacheReceiver.php), on 127.0.0.1:PORT, storing the logs in
// ROOT/logs, until it gets SIGTERM or SIGINT; says "listening" once the
// port accepts. For the end-to-end session with the real program.
//   php tests/server/serve-apache-receiver.php ROOT PORT

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/ApacheReceiver.php';

[, $root, $port] = $argv + [null, null, null];
if ($root === null || !ctype_digit((string) $port)) {
    fwrite(STDERR, "usage: php serve-apache-receiver.php ROOT PORT\n");
    exit(2);
}
mkdir($root, 0755, true);
$apache = new ApacheReceiver($root, "<Directory \"$root/receiver\">\n    SetEnv ORVEX_LOG_FOLDER \"$root/logs\"\n</Directory>\n",
    (int) $port);
$apache->storageFolder("$root/logs");
echo "listening on 127.0.0.1:$port\n";
// Blocked only now: Apache must not inherit the blocked signals.
pcntl_sigprocmask(SIG_BLOCK, [SIGTERM, SIGINT]);
pcntl_sigwaitinfo([SIGTERM, SIGINT]);
$apache->stop();
