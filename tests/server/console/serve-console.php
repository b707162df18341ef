<?php
// Serves the receiver and the desk's console with Apache and mod_php as a
// site deploys them (ApacheConsole.php) on 127.0.0.1:PORT (0: a free one),
// the console at /orvex-desk/ for USER with PASSWORD, until it gets
// SIGTERM or SIGINT. With --seed the storage folder first gets the logs of
// fixture-logs.json; with --open-copy the console is also served at
// /open-desk by its block without the auth lines. Says "listening on
// 127.0.0.1:PORT" once the port accepts. For the console's tests, the demo
// and the screenshots.
//   php tests/server/console/serve-console.php ROOT PORT USER PASSWORD [--seed] [--open-copy]

require __DIR__ . '/ApacheConsole.php';
require __DIR__ . '/SeedLogs.php';

[, $root, $port, $user, $password] = $argv + [null, null, null, null, null];
if ($password === null || !ctype_digit((string) $port)) {
    fwrite(STDERR, "usage: php serve-console.php ROOT PORT USER PASSWORD [--seed] [--open-copy]\n");
    exit(2);
}
$console = new ApacheConsole($root, [$user => $password], (int) $port, in_array('--open-copy', $argv, true));
if (in_array('--seed', $argv, true)) {
    seedLogs($console->storage, $console->apache->user, time());
}
echo "listening on 127.0.0.1:{$console->apache->port}\n";
// Blocked only now: Apache must not inherit the blocked signals.
pcntl_sigprocmask(SIG_BLOCK, [SIGTERM, SIGINT]);
pcntl_sigwaitinfo([SIGTERM, SIGINT]);
$console->stop();
