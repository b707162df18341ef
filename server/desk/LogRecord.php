<?php
// One stored log made into its index row: the file read (at most
// TEXT_LIMIT bytes of it, so that the row is made within the memory a web
// request has), its facts and its diagnosis.

namespace Orvex\Desk;

final class LogRecord
{
    // The text indexed per log; a longer log is diagnosed and searched on
    // its first 16 MiB.
    public const TEXT_LIMIT = 16 * 1024 * 1024;

    // [row for LogIndex::add, text].
    public static function read(string $storageFolder, string $file, string $user, string $server, string $sender,
        int $receivedAt): array
    {
        $path = "$storageFolder/$file";
        $text = LogText::fromWindows1252(LogText::readGzip($path, min(self::TEXT_LIMIT, LogText::receiverLimit())));
        $lines = LogText::lines($text);
        $facts = LogFacts::of($lines);
        $verdict = Diagnosis::diagnose($lines);
        clearstatcache(true, $path);
        $row = ['file' => $file, 'received_at' => $receivedAt, 'user' => $user, 'server' => $server,
            'sender' => $sender, 'bytes' => (int) filesize($path), 'lines' => $facts['lines'],
            'openvpn_version' => $facts['openvpn_version'], 'connected' => $facts['connected'],
            'connected_at' => $facts['connected_at'], 'last_state' => $facts['last_state'],
            'verdict' => $verdict['verdict'], 'verdict_title' => $verdict['title'], 'verdict_line' => $verdict['line'],
            'verdict_text' => $verdict['text']];
        return [$row, $text];
    }
}
