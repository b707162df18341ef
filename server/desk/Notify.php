<?php
// The word to the desk (ORVEX_LOG_NOTIFY_URL): after a log is stored and
// indexed, a small JSON message is posted to the site's webhook. The whole
// exchange (connecting, sending, the answer's status line) gets
// SECONDS_ALLOWED; a slow, silent or failing hook costs the upload at
// most that and is only written to the error log.

namespace Orvex\Desk;

final class Notify
{
    public const SECONDS_ALLOWED = 3.0;

    // The message for one indexed log.
    public static function message(array $row, ?string $consoleUrl): array
    {
        $link = null;
        if ($consoleUrl !== null && $consoleUrl !== '') {
            $link = $consoleUrl . 'log?id=' . $row['id'];
        }
        return ['time' => gmdate('Y-m-d\TH:i:s\Z', $row['received_at']), 'user' => $row['user'],
            'server' => $row['server'], 'verdict' => $row['verdict'], 'title' => $row['verdict_title'], 'link' => $link];
    }

    // Posts $message to $url (http or https). Gives null when the hook
    // answered 2xx, else why not.
    public static function post(string $url, array $message, float $seconds = self::SECONDS_ALLOWED): ?string
    {
        $parts = parse_url($url);
        $scheme = strtolower($parts['scheme'] ?? '');
        if (!in_array($scheme, ['http', 'https'], true) || !isset($parts['host'])) {
            return "the notify address $url is not an http or https URL";
        }
        $deadline = microtime(true) + $seconds;
        $host = $parts['host'];
        $port = $parts['port'] ?? ($scheme === 'https' ? 443 : 80);
        $transport = ($scheme === 'https' ? 'tls' : 'tcp') . "://$host:$port";
        $context = stream_context_create(['ssl' => ['peer_name' => trim($host, '[]'), 'SNI_enabled' => true]]);
        $socket = @stream_socket_client($transport, $errno, $error, $seconds, STREAM_CLIENT_CONNECT, $context);
        if ($socket === false) {
            return "cannot reach $transport: $error";
        }
        try {
            $body = json_encode($message, JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);
            $target = ($parts['path'] ?? '/') . (isset($parts['query']) ? '?' . $parts['query'] : '');
            $hostHeader = $host . (isset($parts['port']) ? ":$port" : '');
            $request = "POST $target HTTP/1.1\r\nHost: $hostHeader\r\nContent-Type: application/json\r\n"
                . 'Content-Length: ' . strlen($body) . "\r\nConnection: close\r\nUser-Agent: orvex-desk\r\n\r\n" . $body;
            stream_set_blocking($socket, false);
            $answer = '';
            while (!str_contains($answer, "\r\n") && ($left = $deadline - microtime(true)) > 0) {
                $read = $request === '' ? [$socket] : [];
                $write = $request === '' ? [] : [$socket];
                $none = null;
                if (@stream_select($read, $write, $none, 0, (int) ($left * 1e6)) === false) {
                    return "the exchange with $transport failed";
                }
                if ($write !== []) {
                    $sent = @fwrite($socket, $request);
                    if ($sent === false) {
                        return "$transport closed while the message was sent";
                    }
                    $request = substr($request, $sent);
                }
                if ($read !== []) {
                    $chunk = fread($socket, 1024);
                    if ($chunk === '' || $chunk === false) {
                        break;
                    }
                    $answer .= $chunk;
                }
            }
            if (preg_match('#^HTTP/1\.[01] (\d{3})#', $answer, $m) !== 1) {
                return "$transport gave no answer within {$seconds} s";
            }
            return $m[1][0] === '2' ? null : "$transport answered {$m[1]}";
        } finally {
            fclose($socket);
        }
    }
}
