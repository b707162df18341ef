<?php
// The receiver's file name for a stored log, <UTC time>_<name>_<ip>.log.gz
// (a second log of the same second adds -1, -2, ... before .log.gz), read
// back for a log the index has no row for. The two values were cut and
// reduced to letters, digits and . - _ @ with everything else as _, so
// the name splits at its first _ after the time: a user name that holds
// a _ lends the rest to the server.

namespace Orvex\Desk;

final class StoredName
{
    // An empty value was stored as a lone _.
    public const PATTERN = '/^(\d{8}T\d{6}Z)_([A-Za-z0-9.@-]+|_)_(.*?)(-\d+)?\.log\.gz$/';

    // [received_at, user, server], or null for a name the receiver never
    // gives.
    public static function parse(string $file): ?array
    {
        if (preg_match(self::PATTERN, $file, $m) !== 1) {
            return null;
        }
        $time = \DateTimeImmutable::createFromFormat('!Ymd\THis\Z', $m[1], new \DateTimeZone('UTC'));
        return $time === false ? null : [$time->getTimestamp(), $m[2], $m[3]];
    }
}
