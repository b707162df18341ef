<?php
// The receiver as the router script of PHP's built-in server, with its
// settings in the environment, for the tests that run it under php -S.

final class BuiltInServer
{
    public readonly int $port;
    private $process;
    private array $pipes = [];
    // What the server printed: its start report and the receiver's
    // error_log lines.
    private string $said = '';

    // $settings: environment variables (ORVEX_LOG_*); $listen: the address
    // to listen on ("127.0.0.1", "[::]" for a dual-stack listener);
    // $workers: requests served at once (PHP_CLI_SERVER_WORKERS).
    public function __construct(string $webRoot, array $settings, string $listen = '127.0.0.1', int $workers = 1)
    {
        $this->port = freePort();
        $command = [PHP_BINARY, '-d', 'display_errors=stderr', '-d', 'post_max_size=1M', '-d', 'upload_max_filesize=1M',
            '-S', "$listen:{$this->port}", '-t', $webRoot, "$webRoot/submitlog.php"];
        $environment = getenv();
        unset($environment['ORVEX_LOG_NOTIFY_URL'], $environment['ORVEX_DESK_RULES'], $environment['ORVEX_DESK_CONSOLE_URL']);
        $environment = array_merge($environment, array_map('strval', $settings));
        if ($workers > 1) {
            $environment['PHP_CLI_SERVER_WORKERS'] = (string) $workers;
        }
        $this->process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['pipe', 'w'], 2 => ['pipe', 'w']],
            $this->pipes, $webRoot, $environment);
        stream_set_blocking($this->pipes[1], false);
        stream_set_blocking($this->pipes[2], false);
        if (!$this->waitToSay('started')) {
            fwrite(STDERR, "the built-in server did not start: {$this->said}\n");
            exit(1);
        }
    }

    // Waits until the server's output holds $text, within PATIENCE_SECONDS.
    public function waitToSay(string $text): bool
    {
        $deadline = time() + PATIENCE_SECONDS;
        while (!str_contains($this->said, $text) && time() < $deadline) {
            $read = [$this->pipes[1], $this->pipes[2]];
            $none = null;
            if (stream_select($read, $none, $none, 1) > 0) {
                foreach ($read as $pipe) {
                    $this->said .= (string) fread($pipe, 65536);
                }
            }
        }
        return str_contains($this->said, $text);
    }

    // Everything the server printed so far.
    public function said(): string
    {
        foreach ([1, 2] as $pipe) {
            $this->said .= (string) stream_get_contents($this->pipes[$pipe]);
        }
        return $this->said;
    }

    public function stop(): void
    {
        proc_terminate($this->process);
        foreach ($this->pipes as $pipe) {
            fclose($pipe);
        }
        proc_close($this->process);
    }
}
